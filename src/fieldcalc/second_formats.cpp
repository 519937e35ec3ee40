#include "fieldcalc/second_formats.h"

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

constexpr const char* kEol = "\r\n";

// The registry's row of a format, looked up once (the writers ask for it section by section).
const LayoutUse& Use(SecondFormat f) {
  static const std::array<const LayoutUse*, 9> rows = [] {
    std::array<const LayoutUse*, 9> found{};
    for (const SectionLayoutInfo& i : SectionLayouts()) {
      if (i.secondFormat) found[static_cast<size_t>(*i.secondFormat)] = UseOf(LayoutTool::SecondFormat, i.layout);
    }
    return found;
  }();
  return *rows[static_cast<size_t>(f)];
}

void Mask(QByteArray& out, float value, std::string_view mask) { AppendMask(out, value, mask, Precision::Single); }

std::string_view MaskView(const QByteArray& mask) { return {mask.constData(), static_cast<size_t>(mask.size())}; }

// A distance rounded through "####0.0#" (or "####0.00": the same two decimals) and taken back as a
// single-precision number, printed as a bare number.
void RoundedBare(QByteArray& out, float value) {
  AppendBareNumber(out, ToSingle(RoundHalfAwayFromZero(value, 2, Precision::Single)), Precision::Single);
}

// The points of a section seen from its centre.
struct CentreView {
  const std::vector<SectionPoint>& p;
  int k;  // 0-based centre position
  float offset(int i) const { return p[static_cast<size_t>(i)].distance - p[static_cast<size_t>(k)].distance; }
  float rise(int i) const { return p[static_cast<size_t>(i)].elevation - p[static_cast<size_t>(k)].elevation; }
  float elevation(int i) const { return p[static_cast<size_t>(i)].elevation; }
  int n() const { return static_cast<int>(p.size()); }
};

// The side lines of cgl and czj: the left side nearest point first, then the right side, each line
// only when its side has points; the pairs of a line separated by `between`.
template <class Pair>
void AppendSides(QByteArray& out, const CentreView& c, char between, Pair pair) {
  const auto side = [&](int from, int to, int step) {
    for (int i = from; i != to; i += step) {
      if (i != from) AppendByte(out, between);
      pair(i);
    }
    out += kEol;
  };
  if (c.k > 0) side(c.k - 1, -1, -1);
  if (c.k < c.n() - 1) side(c.k + 1, c.n(), 1);
}

}  // namespace

QString SecondFormatCode(SecondFormat format) { return LayoutCode(Use(format)); }

std::optional<SecondFormat> SecondFormatForCode(QStringView code) {
  const LayoutUse* use = FindLayout(LayoutTool::SecondFormat, code);
  return use ? LayoutInfo(use->layout).secondFormat : std::nullopt;
}

namespace {
void AppendReclamationStation(QByteArray& out, const QString& station, int digits) {
  const std::optional<double> v = StationValueReduced(station);
  // A prefix the field cannot hold is left out ("ZK2+000" -> "02000"); a number part that is no
  // number has no value to write, so the station stays as it is.
  if (!v || !StationMetresFitText(*v)) {
    AppendText(out, station);
    return;
  }
  // "#" and the digits' zeros, ".000" for a station with a fraction.
  const size_t zeros = static_cast<size_t>(std::min(digits < 1 ? 1 : digits, 32));
  char mask[40];
  mask[0] = '#';
  std::memset(mask + 1, '0', zeros);
  size_t size = zeros + 1;
  if (*v != std::floor(*v)) {
    std::memcpy(mask + size, ".000", 4);
    size += 4;
  }
  AppendMask(out, *v, std::string_view(mask, size));
}
}  // namespace

QString ReclamationStationNumber(const QString& station, int digits) {
  QByteArray out;
  AppendReclamationStation(out, station, digits);
  return DecodeGbk(out);
}

QStringList ResultNameExtensions() {
  return {QStringLiteral(".bak"), QStringLiteral(".txt"), QStringLiteral(".ccl"), QStringLiteral(".csv")};
}

SecondFormatWriter::SecondFormatWriter(SecondFormat format, SecondFormatOptions options)
    : format_(format),
      options_(std::move(options)),
      distanceMask_(options_.distanceMask.toLatin1()),
      shuHdmOffsetMask_(options_.shuHdmOffsetMask.toLatin1()) {}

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
  if (section.isMarker() || section.centreIndex < 1 || section.centreIndex > n) return;
  const CentreView c{section.points, section.centreIndex - 1};
  const int k = c.k;
  const std::string_view distMask = MaskView(distanceMask_);

  // "x,e,x,e..." for cgh, hsy and tyxhd.
  const auto pairs = [&](bool fromCentre) {
    for (int i = 0; i < n; ++i) {
      if (i > 0) AppendByte(out, ',');
      Mask(out, fromCentre ? c.offset(i) : section.points[static_cast<size_t>(i)].distance, distMask);
      AppendByte(out, ',');
      Mask(out, c.elevation(i), "###0.00");
    }
    out += kEol;
  };

  switch (format_) {
    case SecondFormat::Cgh:
    case SecondFormat::Hsy:
      AppendText(out, station);
      AppendByte(out, ',');
      AppendCount(out, n, options_.counts);
      AppendByte(out, ',');
      AppendCount(out, section.centreIndex, options_.counts);
      AppendByte(out, ',');
      pairs(format_ == SecondFormat::Hsy);
      break;

    case SecondFormat::Tyxhd:
      AppendText(out, station);
      AppendByte(out, ',');
      pairs(true);
      break;

    case SecondFormat::Cgl:
      AppendText(out, station);
      Mask(out, c.elevation(k), "###0.00");
      out += kEol;
      AppendSides(out, c, ' ', [&](int i) {
        Mask(out, c.offset(i), distMask);
        AppendByte(out, ' ');
        Mask(out, c.elevation(i), "###0.00");
      });
      break;

    case SecondFormat::Czj:
      AppendText(out, station);
      out += kEol;
      AppendSides(out, c, ',', [&](int i) {
        RoundedBare(out, std::fabs(c.offset(i)));
        AppendByte(out, ',');
        Mask(out, c.rise(i), "###0.00");
      });
      break;

    case SecondFormat::Kss:
      AppendText(out, station);
      out += kEol;
      for (int i = 0; i < n; ++i) {
        const float o = c.offset(i);
        RoundedBare(out, i < k ? std::fabs(o) : o);
        AppendByte(out, ' ');
        Mask(out, c.rise(i), "###0.00");
        out += kEol;
      }
      break;

    case SecondFormat::Nky: {
      const bool plus = station.contains(QLatin1Char('+'));
      AppendReclamationStation(out, station, options_.nkyStationDigits);
      if (plus) out += ", ";
      else AppendText(out, options_.nkyPlainStationSeparator);
      Mask(out, c.elevation(k), "####0.00");
      out += ", ";
      AppendBareNumber(out, n);
      out += kEol;
      for (int i = 0; i < n; ++i) {
        AppendText(out, options_.nkyPointIndent);
        Mask(out, c.offset(i), "####0.0#");
        out += ", ";
        Mask(out, c.elevation(i), "####0.00");
        out += kEol;
      }
      break;
    }

    case SecondFormat::ShuHdm: {
      // The vertical pairs: offsets from the centre, no terminator.
      const std::string_view offsetMask = MaskView(shuHdmOffsetMask_);
      AppendText(out, station);
      out += kEol;
      for (int i = 0; i < n; ++i) {
        Mask(out, c.offset(i), offsetMask);
        AppendByte(out, ',');
        Mask(out, c.elevation(i), "###0.00");
        out += kEol;
      }
      if (options_.shuHdmBlankLine) out += kEol;
      break;
    }

    case SecondFormat::Nkl: {
      AppendReclamationStation(out, station, 5);
      out += kEol;
      // Each side: its count, then the pairs nearest the centre first, every pair followed by ", "
      // except the last, which is followed by ",". A side without points is its count alone; its line
      // ends like every other line so that the next line stays a line of its own.
      const auto side = [&](int from, int to, int step) {
        if (options_.nklCountBlank) AppendByte(out, ' ');
        AppendInteger(out, step < 0 ? from + 1 : to - from);
        out += ", ";
        for (int i = from; i != to; i += step) {
          const float o = c.offset(i);
          Mask(out, step < 0 ? std::fabs(o) : o, "####0.00");
          out += ", ";
          Mask(out, c.rise(i), "####0.00");
          out += (i + step == to) ? "," : ", ";
        }
        out += kEol;
      };
      side(k - 1, -1, -1);
      side(k + 1, n, 1);
      break;
    }
  }
}

void SecondFormatWriter::appendProfile(QByteArray& out, const QString& station, const SectionRecord& section) const {
  if (!hasProfile() || section.isMarker() || section.centreIndex < 1 || section.centreIndex > section.pointCount()) {
    return;
  }
  AppendReclamationStation(out, station, 5);
  out += ", 0, ";
  Mask(out, section.points[static_cast<size_t>(section.centreIndex - 1)].elevation, "####0.00");
  AppendByte(out, ',');
  out += kEol;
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
  discard();  // what is left of them
  return ok;
}

void SecondFormatWriter::discard() {
  for (auto* w : {&profile_, &second_}) {
    if (*w) (*w)->discard();
    w->reset();
  }
}

}  // namespace velmora
