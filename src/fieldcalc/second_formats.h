#pragma once
// The second section formats: every field-data computation writes each measured section once more in
// one layout the user picks, selected by a code word: "cgh" (design section file), "hsy"
// (centre-relative), "tyxhd" (county one-line csv), "cgl" (road section file), "czj" (user file
// czj), "KSS" (regional blank-separated text), "nky" (reclamation section file, with a profile file
// .ZD), "NKL" (reclamation road section file, with a profile file .ZD) and "shuHDM" (vertical
// distance/elevation text: the station line, then one "offset,elevation" line per point).
//
// The computations call these writers slightly differently (distance masks, how N and K are
// printed, file suffixes, the nky header); those differences are SecondFormatOptions, whose defaults
// are the levelling computation's.
//
// Values a writer works from: S the station text it is given, the record's points d1..dN (d1 = 0)
// and e1..eN, K its centre index; o_k = d_k - d_K and h_k = e_k - e_K, at single precision from the
// values held (not from the rounded texts).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/section_text.h"

namespace velmora {

class TextWriter;

// The code word of a format, and the format of a code word (exact letter case); nullopt for any
// other word. Both are the rows of LayoutTool::SecondFormat in the layout registry.
QString SecondFormatCode(SecondFormat format);
std::optional<SecondFormat> SecondFormatForCode(QStringView code);

struct SecondFormatOptions {
  // cgh, hsy, tyxhd, cgl: the mask of distances and offsets ("####0.00" gives 26.00).
  QString distanceMask = QStringLiteral("####0.0#");
  // cgh, hsy: N and K as bare numbers (" 6 ") or digits ("6").
  CountForm counts = CountForm::Bare;
  // nky: file suffix (".HDM" or "(NK).HDM"); integer digits of the header's station number (5:
  // "01250", 6: "001250"); what follows a station without "+" in the header (", " or ","); the
  // blanks before each point line ("  " or "").
  QString nkySuffix = QStringLiteral(".HDM");
  int nkyStationDigits = 5;
  QString nkyPlainStationSeparator = QStringLiteral(", ");
  QString nkyPointIndent = QStringLiteral("  ");
  // shuHDM: the mask of the offsets, and whether an empty line follows each section.
  QString shuHdmOffsetMask = QStringLiteral("####0.00");
  bool shuHdmBlankLine = false;
  // NKL: file suffix (".HD" or "(HD).HD"); a blank before the side counts (" 3, " or "3, ").
  QString nklSuffix = QStringLiteral(".HD");
  bool nklCountBlank = true;
};

// The station field of the reclamation layouts: with a "+" the reduced station value written with
// "#00000" when whole and "#00000.000" otherwise (digits = 5; 6 adds one more leading zero); without a
// "+" (or with a number part that is no number) the station itself. A prefix is not written:
// "1+250" -> "01250", "1+250.5" -> "01250.500", "ZK2+000" -> "02000", "闸上0+100" -> "00100",
// "cs1" -> "cs1".
QString ReclamationStationNumber(const QString& station, int digits = 5);

// Extensions that a result name loses before the second file's extension is put on: ".bak", ".txt",
// ".ccl", ".csv" (letter case ignored). Callers that cut more pass their own list.
QStringList ResultNameExtensions();

struct SecondFormatNames {
  QString second;   // the second file
  QString profile;  // the profile file .ZD; empty for formats without one
};

class SecondFormatWriter {
 public:
  explicit SecondFormatWriter(SecondFormat format, SecondFormatOptions options = {});
  ~SecondFormatWriter();
  SecondFormatWriter(const SecondFormatWriter&) = delete;
  SecondFormatWriter& operator=(const SecondFormatWriter&) = delete;

  SecondFormat format() const { return format_; }
  const SecondFormatOptions& options() const { return options_; }
  bool hasProfile() const;
  QString extension() const;  // ".cgh", ".hsy", ".csv", ".cgl", ".czj", ".txt", nky/NKL suffix, ".txt"

  // Output names for a result name: the base name (the result name less the first of `cut` that ends
  // it; the whole name when none does) followed by the extension, trimmed; the profile file likewise
  // with ".ZD".
  SecondFormatNames names(const QString& resultName, const QStringList& cut = ResultNameExtensions()) const;

  // The lines of one section with their CR LF. Empty for a marker record and for a record whose
  // centre index is not within 1..N (nothing of it can be placed).
  QString sectionText(const QString& station, const SectionRecord& section) const;
  // The profile line (nky, NKL); empty for the other formats and where sectionText is empty.
  QString profileText(const QString& station, const SectionRecord& section) const;
  // The same two as GBK bytes appended to out.
  void appendSection(QByteArray& out, const QString& station, const SectionRecord& section) const;
  void appendProfile(QByteArray& out, const QString& station, const SectionRecord& section) const;

  // Creates the files whole or nothing (an existing file of the name is replaced only when the run
  // commits them): the profile file first, then the second file. False, with the files closed, when
  // one cannot be created; failedName() names it.
  bool open(const SecondFormatNames& names);
  // Writes one section (and its profile line).
  void write(const QString& station, const SectionRecord& section);
  // The same with the two formatted beforehand (appendSection, appendProfile), on another thread.
  void writeFormatted(const QByteArray& section, const QByteArray& profile);
  // The open files (the profile file, then the second file; null where none), for the run to put in
  // place together with its other outputs (CommitAll).
  std::array<TextWriter*, 2> files() const { return {profile_.get(), second_.get()}; }
  // Puts both files in place together; false when one could not be stored whole (then neither is).
  bool commit();
  // Closes both files without keeping them: every earlier file of their names stays as it was.
  void discard();
  const QString& failedName() const { return failedName_; }

 private:
  SecondFormat format_;
  SecondFormatOptions options_;
  QByteArray distanceMask_;      // the masks of the options as bytes
  QByteArray shuHdmOffsetMask_;
  NumberMask distanceNumbers_;   // distanceMask_ read once, not once a section
  std::unique_ptr<TextWriter> second_;
  std::unique_ptr<TextWriter> profile_;
  QString failedName_;
};

}  // namespace velmora
