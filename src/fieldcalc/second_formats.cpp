/*
 * Turns one measured section into the bytes of a chosen second format and keeps the one or two
 * files that receive them. Format differences come from the layout registry: a row gives code
 * word, ending and companion file, and the layout's own writer function produces the lines.
 * Formatting is const and only appends to the caller's buffer, while open, write and commit or
 * discard manage the files. Sections reach the files in the order of the write calls, and nothing
 * is kept without a commit.
 */
#include "fieldcalc/second_formats.h"

#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/station_value.h"
#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace velmora {
namespace {

// The registry's row of a format, looked up once (the writers ask for it section by section).
const LayoutUse& Use(SecondFormat f) {
  // Filled on the first call and indexed by the enumerator's value, so values must stay within
  // 0..8 and each format used needs a registry row, because the lookup dereferences its entry
  // unchecked.
  static const std::array<const LayoutUse*, 9> rows = [] {
    std::array<const LayoutUse*, 9> found{};
    for (const SectionLayoutInfo& i : SectionLayouts()) {
      if (i.secondFormat) found[static_cast<size_t>(*i.secondFormat)] = UseOf(LayoutTool::SecondFormat, i.layout);
    }
    return found;
  }();
  return *rows[static_cast<size_t>(f)];
}

std::string_view MaskView(const QByteArray& mask) { return {mask.constData(), static_cast<size_t>(mask.size())}; }

}  // namespace

QString SecondFormatCode(SecondFormat format) { return LayoutCode(Use(format)); }

std::optional<SecondFormat> SecondFormatForCode(QStringView code) {
  const LayoutUse* use = FindLayout(LayoutTool::SecondFormat, code);
  return use ? LayoutInfo(use->layout).secondFormat : std::nullopt;
}

QString ReclamationStationNumber(const QString& station, int digits) {
  QByteArray out;
  layout_text::AppendReclamationStation(out, station, digits);
  return DecodeGbk(out);
}

QStringList ResultNameExtensions() {
  return {QStringLiteral(".bak"), QStringLiteral(".txt"), QStringLiteral(".ccl"), QStringLiteral(".csv")};
}

// Members initialise in their declared order: the masks are made from options_ after the move into
// it, and distanceNumbers_ reads distanceMask_. Reordering the declarations would break this.
SecondFormatWriter::SecondFormatWriter(SecondFormat format, SecondFormatOptions options)
    : format_(format),
      options_(std::move(options)),
      distanceMask_(options_.distanceMask.toLatin1()),
      shuHdmOffsetMask_(options_.shuHdmOffsetMask.toLatin1()),
      distanceNumbers_(MaskView(distanceMask_)) {}

SecondFormatWriter::~SecondFormatWriter() { discard(); }

bool SecondFormatWriter::hasProfile() const { return Use(format_).companion != nullptr; }

QString SecondFormatWriter::extension() const {
  if (format_ == SecondFormat::Nky) return options_.nkySuffix;
  if (format_ == SecondFormat::Nkl) return options_.nklSuffix;
  return LayoutEnding(Use(format_));
}

SecondFormatNames SecondFormatWriter::names(const QString& resultName, const QStringList& cut) const {
  const QString base = CutExtension(resultName, cut);
  SecondFormatNames n;
  // With the default cut list and the format "cgh", "a.txt" becomes "a.cgh", while "a.dat" keeps
  // its ending and becomes "a.dat.cgh".
  n.second = TrimBlanks(base + extension());
  if (hasProfile()) n.profile = TrimBlanks(base + LayoutCompanion(Use(format_)));
  return n;
}

QString SecondFormatWriter::sectionText(const QString& station, const SectionRecord& section) const {
  QByteArray out;
  appendSection(out, station, section);
  return DecodeGbk(out);
}

QString SecondFormatWriter::profileText(const QString& station, const SectionRecord& section) const {
  QByteArray out;
  appendProfile(out, station, section);
  return DecodeGbk(out);
}

void SecondFormatWriter::appendSection(QByteArray& out, const QString& station, const SectionRecord& section) const {
  const int n = section.pointCount();
  // K is 1-based, so with N = 6 both 0 and 7 append nothing; a record without points has no valid
  // K and is skipped too.
  if (section.isMarker() || section.centreIndex < 1 || section.centreIndex > n) return;
  // The layout's own writer (fieldcalc/layouts/).
  LayoutInfo(Use(format_).layout).writers->secondFormat(
      {out, station, section, options_, MaskView(distanceMask_), MaskView(shuHdmOffsetMask_), distanceNumbers_});
}

void SecondFormatWriter::appendProfile(QByteArray& out, const QString& station, const SectionRecord& section) const {
  if (!hasProfile() || section.isMarker() || section.centreIndex < 1 || section.centreIndex > section.pointCount()) {
    return;
  }
  // The layout's own line (fieldcalc/layouts/).
  if (const auto profile = LayoutInfo(Use(format_).layout).writers->secondFormatProfile) {
    profile({out, station, section, options_, MaskView(distanceMask_), MaskView(shuHdmOffsetMask_), distanceNumbers_});
  }
}

bool SecondFormatWriter::open(const SecondFormatNames& names) {
  discard();
  failedName_.clear();
  const auto create = [&](std::unique_ptr<TextWriter>& w, const QString& name) {
    w = std::make_unique<TextWriter>();
    if (w->open(name, TextWriter::Mode::WholeOrNothing)) return true;
    failedName_ = name;
    return false;
  };
  // If the second file fails after the profile was created, discard drops both. It leaves
  // failedName_ alone, so the caller can still read the name.
  if (hasProfile() && !create(profile_, names.profile)) {
    discard();
    return false;
  }
  if (!create(second_, names.second)) {
    discard();
    return false;
  }
  return true;
}

void SecondFormatWriter::write(const QString& station, const SectionRecord& section) {
  if (second_ && second_->isOpen()) second_->writeWith([&](QByteArray& out) { appendSection(out, station, section); });
  if (profile_ && profile_->isOpen()) profile_->writeWith([&](QByteArray& out) { appendProfile(out, station, section); });
}

void SecondFormatWriter::writeFormatted(const QByteArray& section, const QByteArray& profile) {
  if (second_ && second_->isOpen()) second_->writeBytes(section);
  if (profile_ && profile_->isOpen()) profile_->writeBytes(profile);
}

bool SecondFormatWriter::commit() {
  const bool ok = CommitAll({profile_.get(), second_.get()});
  // Resets both pointers whatever the outcome, so later writes do nothing until the next open.
  discard();  // what is left of them
  return ok;
}

void SecondFormatWriter::discard() {
  for (auto* w : {&profile_, &second_}) {
    // Null pointers are skipped, which makes repeated calls harmless, as when the destructor runs
    // after a commit.
    if (*w) (*w)->discard();
    w->reset();
  }
}

}  // namespace velmora
