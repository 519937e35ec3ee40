#pragma once
// The section reader of the profile drawn from sections: one record at a time from a standard
// section file ("ccl"), a general section file ("tongyongtxt") or a reclamation hd section file
// ("nkyhd"), with the messages of the pass it reads for. Storage is sized by the section.
#include <QString>

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "fieldcalc/level_sections.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/section_reader_state.h"
#include "platform/text_reader.h"

namespace velmora {

class Ui;

enum class ProfilePass { PreScan, Pass1, Pass2 };
enum class ProfileRecordKind { Section, AddedPoint, Structure };

struct ProfilePoint {
  double distance = 0;
  double elevation = 0;
  QString code;  // upper case; empty for a point without one
};

struct ProfileRecord {
  QString station;                // without a leading "k" and without its feature code
  double value = 0;               // metres
  QString featureCode;            // the station's code ("shuzi" when none; standard layout only)
  ProfileRecordKind kind = ProfileRecordKind::Section;
  int centre = 0;                 // K, 1-based
  std::vector<ProfilePoint> points;
  double addedElevation = 0;      // "P" record: elevation rounded to two decimals
  double addedLeading = 0;        // "P" record: the elevation its second token starts with, read whole
  QString addedName;              // "P"/"PP" record: the name ("0" when a "P" record has none)
};

enum class ProfileRead { Record, End, Stop };

// The ten row values taken from a section, by value index (see ProfileValueIndex).
using ProfileValues = std::array<double, 10>;
// The value index shown by a row code: "DX" 0, "D" 1, "M"/"MM" 2, "S" 3, "ZDM" 4, "YDM" 5, "ZDX" 6,
// "YDX" 7, "ZPJ" 8, "YPJ" 9; -1 for any other code.
int ProfileValueIndex(const QString& rowCode);
// The values of an ordinary section. Pass 1 seeks the left and right ground only on their side of
// the centre, also for their own codes. A value of a code the section lacks (the water level "S" of
// a dry section, "M", "ZDX", "YDX", "ZPJ", "YPJ") is NaN: the drawing breaks that row's line there
// and leaves its cell empty, where elevation 0 would run the line far below the sheet.
// The ground ("D") by `groundSide` (zdcad's 地面点位置, DrawingOptions::GroundPointSide).
ProfileValues PickProfileValues(const ProfileRecord& record, SideBasisKind groundSide, bool pass1);
// Whether a row value stands for a code the section lacks.
inline bool MissingProfileValue(double value) { return std::isnan(value); }

// The layout of the profile window's word 数据格式 in the registry; any other word is read as the
// standard file.
SectionLayout ProfileSourceLayout(QStringView word);

class ProfileSectionReader {
 public:
  // Reads JobParameters::SourceLayoutCodeP, the drawing option AddedPointsFlag (the splitters' label
  // flag) and JobParameters::SheetParameterCount (further values per general-layout section); writes
  // the current-section fields as it reads.
  ProfileSectionReader(SectionReaderState state, Ui& ui, ProfilePass pass);
  bool open(const QString& path);
  // The next record into `record` (every field refilled). End: no further record; Stop: a message
  // has ended the run.
  ProfileRead next(ProfileRecord& record);
  // The station text of the last record read (empty before the first).
  const QString& lastStation() const { return lastStation_; }
  // False once a record was read that another pass reads otherwise: a standard station without a
  // value (the drawing pass stops there) or a distance below 0 (the drawing pass sorts the points).
  bool readAlikeInEveryPass() const { return alike_; }

  // The rest of a record after its station (a leading "k" cut), one function a layout; the layout's
  // readers name it (LayoutReaders::profile). plain: the station's bytes end in a digit (it has no
  // code to cut).
  ProfileRead readStandard(ProfileRecord& r, QString station, bool plain);
  ProfileRead readGeneral(ProfileRecord& r, QString station, bool plain);
  ProfileRead readHd(ProfileRecord& r, QString station, bool plain);

 private:
  bool token(QString& out);
  bool token(std::string_view& out);  // the bytes, valid until the next read
  ProfileRead stop(const QString& text, const QString& title, int icon);
  ProfileRead cutShort();
  // A value past the reader's bound (TextReader::overlong): refused with OverlongLineMessage.
  ProfileRead overlong();
  ProfileRead badStation(const QString& station);
  std::optional<double> number(const QString& station, QStringView token, const QString& what);
  std::optional<double> number(const QString& station, std::string_view token, const QString& what);
  // A count or centre index: number() that is also whole (below 1e9); otherwise nothing, after the
  // message naming the station and the field as written ("2.5" was rounded, "1e300" clamped).
  std::optional<double> wholeNumber(const QString& station, QStringView token, const QString& what);
  std::optional<double> wholeNumber(const QString& station, std::string_view token, const QString& what);
  // `point` counts from 1; 0 is the station's own code.
  bool checkCode(const QString& asRead, const QString& code, const QString& station, int point, ProfileRead& result);
  // The question for a code outside the vocabulary, naming the section and the point; false (with
  // `result` Stop) when the run ends.
  bool goOnWithUndefined(const QString& asRead, const QString& code, const QString& station, int point, ProfileRead& result);
  ProfileRead centreCheck(const ProfileRecord& r);

  SectionReaderState state_;
  Ui& ui_;
  ProfilePass pass_;
  // The layout's reading, from its descriptor (the standard file's for a word the registry lacks).
  ProfileRead (ProfileSectionReader::*read_)(ProfileRecord&, QString, bool) = &ProfileSectionReader::readStandard;
  TextReader in_;
  QString lastStation_;
  double lastValue_ = 0;
  AsciiCodeLookups codes_;   // the points' ASCII codes met so far
  std::string trailerBytes_;  // the last trailer keyword as read, and its number of values (-1: not one)
  bool trailerKnown_ = false;
  bool alike_ = true;
  int trailerValues_ = -1;
};

}  // namespace velmora
