#include "fieldcalc/second_formats.h"

#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"

#include <cmath>

namespace velmora {
namespace {

constexpr QLatin1StringView kEol("\r\n");

struct FormatInfo {
  SecondFormat format;
  const char* code;
  const char* extension;  // nky and NKL take theirs from the options
};

constexpr FormatInfo kFormats[] = {
    {SecondFormat::Cgh, "cgh", ".cgh"},   {SecondFormat::Hsy, "hsy", ".hsy"}, {SecondFormat::Tyxhd, "tyxhd", ".csv"},
    {SecondFormat::Cgl, "cgl", ".cgl"},   {SecondFormat::Czj, "czj", ".czj"}, {SecondFormat::Kss, "KSS", ".txt"},
    {SecondFormat::Nky, "nky", nullptr},  {SecondFormat::Nkl, "NKL", nullptr}, {SecondFormat::ShuHdm, "shuHDM", ".txt"},
};

const FormatInfo& Info(SecondFormat f) {
  for (const FormatInfo& i : kFormats) {
    if (i.format == f) return i;
  }
  return kFormats[0];
}

QString Mask(float value, QStringView mask) { return FormatMask(value, mask, Precision::Single); }

// A distance rounded through "####0.0#" (or "####0.00": the same two decimals) and taken back as a
// single-precision number, printed as a bare number.
QString RoundedBare(float value) {
  return BareNumber(ToSingle(RoundHalfAwayFromZero(value, 2, Precision::Single)), Precision::Single);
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
void AppendSides(QString& out, const CentreView& c, QChar between, Pair pair) {
  const auto side = [&](int from, int to, int step) {
    for (int i = from; i != to; i += step) {
      if (i != from) out += between;
      out += pair(i);
    }
    out += kEol;
  };
  if (c.k > 0) side(c.k - 1, -1, -1);
  if (c.k < c.n() - 1) side(c.k + 1, c.n(), 1);
}

}  // namespace

QString SecondFormatCode(SecondFormat format) { return QString::fromLatin1(Info(format).code); }

std::optional<SecondFormat> SecondFormatForCode(QStringView code) {
  for (const FormatInfo& i : kFormats) {
    if (code == QLatin1StringView(i.code)) return i.format;
  }
  return std::nullopt;
}

QString ReclamationStationNumber(const QString& station, int digits) {
  const std::optional<double> v = StationValueReduced(station);
  if (!v) return station;
  QString mask = QStringLiteral("#") + QString(digits < 1 ? 1 : digits, QLatin1Char('0'));
  if (*v != std::floor(*v)) mask += QStringLiteral(".000");
  return FormatMask(*v, mask);
}

QStringList ResultNameExtensions() {
  return {QStringLiteral(".bak"), QStringLiteral(".txt"), QStringLiteral(".ccl"), QStringLiteral(".csv")};
}

SecondFormatWriter::SecondFormatWriter(SecondFormat format, SecondFormatOptions options)
    : format_(format), options_(std::move(options)) {}

SecondFormatWriter::~SecondFormatWriter() { close(); }

bool SecondFormatWriter::hasProfile() const { return format_ == SecondFormat::Nky || format_ == SecondFormat::Nkl; }

QString SecondFormatWriter::extension() const {
  if (format_ == SecondFormat::Nky) return options_.nkySuffix;
  if (format_ == SecondFormat::Nkl) return options_.nklSuffix;
  return QString::fromLatin1(Info(format_).extension);
}

SecondFormatNames SecondFormatWriter::names(const QString& resultName, const QStringList& cut) const {
  const QString base = CutExtension(resultName, cut);
  SecondFormatNames n;
  n.second = TrimBlanks(base + extension());
  if (hasProfile()) n.profile = TrimBlanks(base + QStringLiteral(".ZD"));
  return n;
}

QString SecondFormatWriter::sectionText(const QString& station, const SectionRecord& section) const {
  const int n = section.pointCount();
  if (section.isMarker() || section.centreIndex < 1 || section.centreIndex > n) return {};
  const CentreView c{section.points, section.centreIndex - 1};
  const int k = c.k;
  const QString& distMask = options_.distanceMask;
  QString out;
  out.reserve(32 + 24 * n);

  // "x,e,x,e..." for cgh, hsy and tyxhd.
  const auto pairs = [&](bool fromCentre) {
    for (int i = 0; i < n; ++i) {
      if (i > 0) out += QLatin1Char(',');
      out += Mask(fromCentre ? c.offset(i) : section.points[static_cast<size_t>(i)].distance, distMask);
      out += QLatin1Char(',');
      out += Mask(c.elevation(i), u"###0.00");
    }
    out += kEol;
  };

  switch (format_) {
    case SecondFormat::Cgh:
    case SecondFormat::Hsy:
      out += station;
      out += QLatin1Char(',');
      out += CountText(n, options_.counts);
      out += QLatin1Char(',');
      out += CountText(section.centreIndex, options_.counts);
      out += QLatin1Char(',');
      pairs(format_ == SecondFormat::Hsy);
      break;

    case SecondFormat::Tyxhd:
      out += station;
      out += QLatin1Char(',');
      pairs(true);
      break;

    case SecondFormat::Cgl:
      out += station;
      out += Mask(c.elevation(k), u"###0.00");
      out += kEol;
      AppendSides(out, c, QLatin1Char(' '), [&](int i) {
        return Mask(c.offset(i), distMask) + QLatin1Char(' ') + Mask(c.elevation(i), u"###0.00");
      });
      break;

    case SecondFormat::Czj:
      out += station;
      out += kEol;
      AppendSides(out, c, QLatin1Char(','), [&](int i) {
        return RoundedBare(std::fabs(c.offset(i))) + QLatin1Char(',') + Mask(c.rise(i), u"###0.00");
      });
      break;

    case SecondFormat::Kss:
      out += station;
      out += kEol;
      for (int i = 0; i < n; ++i) {
        const float o = c.offset(i);
        out += RoundedBare(i < k ? std::fabs(o) : o);
        out += QLatin1Char(' ');
        out += Mask(c.rise(i), u"###0.00");
        out += kEol;
      }
      break;

    case SecondFormat::Nky: {
      const bool plus = station.contains(QLatin1Char('+'));
      out += ReclamationStationNumber(station, options_.nkyStationDigits);
      out += plus ? QStringLiteral(", ") : options_.nkyPlainStationSeparator;
      out += Mask(c.elevation(k), u"####0.00");
      out += QStringLiteral(", ");
      out += BareNumber(n);
      out += kEol;
      for (int i = 0; i < n; ++i) {
        out += options_.nkyPointIndent;
        out += Mask(c.offset(i), u"####0.0#");
        out += QStringLiteral(", ");
        out += Mask(c.elevation(i), u"####0.00");
        out += kEol;
      }
      break;
    }

    case SecondFormat::ShuHdm:
      // The vertical pairs: offsets from the centre, no terminator.
      out += station;
      out += kEol;
      for (int i = 0; i < n; ++i) {
        out += Mask(c.offset(i), options_.shuHdmOffsetMask);
        out += QLatin1Char(',');
        out += Mask(c.elevation(i), u"###0.00");
        out += kEol;
      }
      if (options_.shuHdmBlankLine) out += kEol;
      break;

    case SecondFormat::Nkl: {
      out += ReclamationStationNumber(station);
      out += kEol;
      // Each side: its count, then the pairs nearest the centre first, every pair followed by ", "
      // except the last, which is followed by ",". A side without points is its count alone; its line
      // ends like every other line so that the next line stays a line of its own.
      const auto side = [&](int from, int to, int step) {
        if (options_.nklCountBlank) out += QLatin1Char(' ');
        out += IntegerDigits(step < 0 ? from + 1 : to - from);
        out += QStringLiteral(", ");
        for (int i = from; i != to; i += step) {
          const float o = c.offset(i);
          out += Mask(step < 0 ? std::fabs(o) : o, u"####0.00");
          out += QStringLiteral(", ");
          out += Mask(c.rise(i), u"####0.00");
          out += (i + step == to) ? QStringLiteral(",") : QStringLiteral(", ");
        }
        out += kEol;
      };
      side(k - 1, -1, -1);
      side(k + 1, n, 1);
      break;
    }
  }
  return out;
}

QString SecondFormatWriter::profileText(const QString& station, const SectionRecord& section) const {
  if (!hasProfile() || section.isMarker() || section.centreIndex < 1 || section.centreIndex > section.pointCount()) {
    return {};
  }
  QString out = ReclamationStationNumber(station);
  out += QStringLiteral(", 0, ");
  out += Mask(section.points[static_cast<size_t>(section.centreIndex - 1)].elevation, u"####0.00");
  out += QLatin1Char(',');
  out += kEol;
  return out;
}

bool SecondFormatWriter::open(const SecondFormatNames& names) {
  close();
  failedName_.clear();
  const auto create = [&](std::unique_ptr<TextWriter>& w, const QString& name) {
    w = std::make_unique<TextWriter>();
    if (w->open(name)) return true;
    failedName_ = name;
    return false;
  };
  if (hasProfile() && !create(profile_, names.profile)) {
    close();
    return false;
  }
  if (!create(second_, names.second)) {
    close();
    return false;
  }
  return true;
}

void SecondFormatWriter::write(const QString& station, const SectionRecord& section) {
  if (second_ && second_->isOpen()) second_->write(sectionText(station, section));
  if (profile_ && profile_->isOpen()) profile_->write(profileText(station, section));
}

bool SecondFormatWriter::close() {
  bool ok = true;
  for (auto* w : {&profile_, &second_}) {
    if (*w && (*w)->isOpen()) ok = (*w)->commit() && !(*w)->failed() && ok;
    w->reset();
  }
  return ok;
}

}  // namespace velmora
