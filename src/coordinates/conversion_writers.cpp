#include "coordinates/conversion_writers.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_passed.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

// The writer's bytes straight into a buffer: the very bytes TextWriter's methods of the same names
// put into its own.
struct BytesOut {
  QByteArray& bytes;
  void write(QStringView s) { AppendGbk(s, bytes); }
  void write(std::string_view ascii) { writeAscii(ascii); }
  void writeMask(double value, std::string_view mask) { AppendMask(bytes, value, mask); }
  void writePlain(double value) { AppendPlainNumber(bytes, value); }
  void writeNumberText(double value) { AppendNumberText(bytes, value); }
  void writeAscii(std::string_view ascii) { AppendBytes(bytes, ascii.data(), static_cast<qsizetype>(ascii.size())); }
  void endLine() { AppendBytes(bytes, "\r\n", 2); }
};

// The elevation field of the CASS family: H' masked for every measured elevation, a zero (or "-0.0")
// shifted like any other; an empty elevation stays empty. Testing the value for 0 took a measured
// elevation of 0 for a missing one and left it unshifted.
template <class Out, class Point>
void CassElevation(Out& out, const Point& p, const CoordinateConversionJob& r) {
  if (!IsBlankField(p.Height)) {
    out.writeMask(HeightShifted(p, r), "#####0.000");
  } else {
    out.write(p.Height);
  }
}

// The trimmed field a value of a point read in place came from; a decoded point keeps none at hand.
std::string_view EastField(const ConversionPoint&) { return {}; }
std::string_view NorthField(const ConversionPoint&) { return {}; }
std::string_view HeightField(const ConversionPoint&) { return {}; }
std::string_view EastField(const CassLinePoint& p) { return p.East; }
std::string_view NorthField(const CassLinePoint& p) { return p.North; }
std::string_view HeightField(const CassLinePoint& p) { return p.Height; }

// A value written back as it was read, nothing added to it: its plain text is the field's own bytes
// where PlainLengthInField finds it there, which spares formatting it (some 240 instructions a
// number); a number text leads with a blank where it has no sign. False: the value is to be
// formatted.
template <class Out>
bool WroteAsRead(Out& out, std::string_view field, double shift, bool blankLed) {
  const size_t n = shift == 0 ? PlainLengthInField(field) : 0;
  if (n == 0) return false;
  if (blankLed && field[0] != '-') out.writeAscii(" ");
  out.writeAscii(field.substr(0, n));
  return true;
}

// One point line: the fields separated by commas, CR LF. Point: a decoded ConversionPoint or a
// CassLinePoint read in place.
template <class Out, class Point>
void WritePointFields(Out& out, const Point& p, const CoordinateConversionJob& r, std::span<const PointField> fields) {
  bool first = true;
  for (const PointField f : fields) {
    if (!first) out.writeAscii(",");
    first = false;
    switch (f) {
      case PointField::Name: out.write(Trimmed(p.Name)); break;
      case PointField::Code: out.write(Trimmed(p.Code)); break;
      case PointField::CodeAsRead: out.write(p.Code); break;
      case PointField::EastMasked: out.writeMask(EastShifted(p, r), "#######0.000"); break;
      case PointField::NorthMasked: out.writeMask(NorthShifted(p, r), "########0.000"); break;
      case PointField::EastPlain:
        if (!WroteAsRead(out, EastField(p), r.ShiftE, false)) out.writePlain(EastShifted(p, r));
        break;
      case PointField::NorthPlain:
        if (!WroteAsRead(out, NorthField(p), r.ShiftN, false)) out.writePlain(NorthShifted(p, r));
        break;
      case PointField::HeightPlain:
        // An elevation left empty stays empty (the readers have refused a damaged one).
        if (!IsBlankField(p.Height) && !WroteAsRead(out, HeightField(p), r.ShiftH, false)) {
          out.writePlain(HeightShifted(p, r));
        }
        break;
      case PointField::EastLed:
        if (!WroteAsRead(out, EastField(p), r.ShiftE, true)) out.writeNumberText(EastShifted(p, r));
        break;
      case PointField::NorthLed:
        if (!WroteAsRead(out, NorthField(p), r.ShiftN, true)) out.writeNumberText(NorthShifted(p, r));
        break;
      case PointField::CassHeight: CassElevation(out, p, r); break;
    }
  }
  out.endLine();
}

void WritePointLine(ConversionRun& run, std::span<const PointField> fields) {
  WritePointFields(run.output, run.point, run.job, fields);
}
void WritePointLine(ConversionRun& run, std::initializer_list<PointField> fields) {
  WritePointLine(run, std::span(fields.begin(), fields.size()));
}

using Field = PointField;

constexpr PointField kCassFields[] = {Field::Name, Field::CodeAsRead, Field::EastMasked, Field::NorthMasked,
                                     Field::CassHeight};
constexpr PointField kCassStakeOutFields[] = {Field::Name, Field::NorthMasked, Field::EastMasked, Field::CassHeight,
                                              Field::CodeAsRead};
constexpr PointField kHuaceStakeOutFields[] = {Field::Name, Field::CodeAsRead, Field::NorthPlain, Field::EastPlain,
                                               Field::HeightPlain};
constexpr PointField kZhdFields[] = {Field::Name, Field::NorthLed, Field::EastLed, Field::HeightPlain, Field::Code};
constexpr PointField kCodeFirstFields[] = {Field::Code, Field::Name, Field::EastPlain, Field::NorthPlain,
                                           Field::HeightPlain};
constexpr PointField kPlaneFields[] = {Field::Name, Field::NorthMasked, Field::EastMasked};
// name, N' blank-led, E' blank-led, H' plain: the ZHD task and CASS adjustment point line.
constexpr PointField kTaskFields[] = {Field::Name, Field::NorthLed, Field::EastLed, Field::HeightPlain};

// name, code, E, N, elevation of the CASS family.
void WriteCassLine(ConversionRun& run) { WritePointLine(run, kCassFields); }

// The targets whose writer counts the point and writes one line of its fields, nothing else.
const PointLineLayout kPointLineLayouts[] = {
    {CoordinateTarget::Cass, kCassFields},
    {CoordinateTarget::CassStakeOut, kCassStakeOutFields},
    {CoordinateTarget::HuaceStakeOut, kHuaceStakeOutFields},
    {CoordinateTarget::Zhd, kZhdFields},
    {CoordinateTarget::CassCodeFirst, kCodeFirstFields},
    {CoordinateTarget::PlanePoints, kPlaneFields},
    {CoordinateTarget::ZhdTask, kTaskFields},
};

}  // namespace

const PointLineLayout* FindPointLineLayout(std::optional<CoordinateTarget> target) {
  for (const PointLineLayout& layout : kPointLineLayouts) {
    if (layout.target == target) return &layout;
  }
  return nullptr;
}

void WritePointLineBytes(QByteArray& bytes, ConversionPoint& point, const CoordinateConversionJob& request,
                         const PointLineLayout& layout) {
  BytesOut out{bytes};
  WritePointFields(out, point, request, layout.fields);
}

void WritePointLineBytes(QByteArray& bytes, const CassLinePoint& point, const CoordinateConversionJob& request,
                         const PointLineLayout& layout) {
  BytesOut out{bytes};
  WritePointFields(out, point, request, layout.fields);
}

double NorthShifted(const CassLinePoint& p, const CoordinateConversionJob& r) { return p.north + r.ShiftN; }
double EastShifted(const CassLinePoint& p, const CoordinateConversionJob& r) { return p.east + r.ShiftE; }
double HeightShifted(const CassLinePoint& p, const CoordinateConversionJob& r) { return p.height + r.ShiftH; }

namespace {

WriteStep WriteLayoutLine(ConversionRun& run) {
  const PointLineLayout* layout = FindPointLineLayout(run.job.OutputFormatCode);
  ++run.RecordCount;
  WritePointFields(run.output, run.point, run.job, layout->fields);
  return WriteStep::Continue;
}

}  // namespace

WriteStep WriteCassName(ConversionRun& run) {
  ++run.RecordCount;
  // The CASS readers have counted an undefined code already; the others have not.
  const std::optional<CoordinateSource> source = run.job.SourceLayoutCodeP;
  const bool readerCounted = source == CoordinateSource::Cass || source == CoordinateSource::CassUnnamed;
  if (run.codeIsUndefined(run.point.Code)) {
    run.point.Code.clear();
    if (!readerCounted) ++run.RunCounter;
  }
  WriteCassLine(run);
  return WriteStep::Continue;
}

namespace {

// The CASS point line of the extractions: first, second, E' N' H' plain.
void WriteExtractedLine(ConversionRun& run, const QString& first, const QString& second) {
  run.text(first);
  run.comma();
  run.text(second);
  run.comma();
  WritePointLine(run, {Field::EastPlain, Field::NorthPlain, Field::HeightPlain});
}

QString FilterCode(const ConversionRun& run) { return TrimBlanks(run.point.Code).toUpper(); }

// Writes the point when its code is one of `codes`, with its name and code.
WriteStep ExtractCodes(ConversionRun& run, std::initializer_list<QStringView> codes) {
  const QString t = FilterCode(run);
  if (std::find(codes.begin(), codes.end(), QStringView(t)) == codes.end()) return WriteStep::Continue;
  ++run.RecordCount;
  WriteExtractedLine(run, TrimBlanks(run.point.Name), TrimBlanks(run.point.Code));
  return WriteStep::Continue;
}

// Slope toes with the section's station in place of the point name; a second toe under one title
// is pointed out (the point is written all the same).
WriteStep ExtractToeByStation(ConversionRun& run, QStringView code, int& count, const QString& side,
                              const QString& title) {
  if (FilterCode(run) != code) return WriteStep::Continue;
  ++run.RecordCount;
  ++count;
  if (count > 1) {
    run.ui.message(run.SectionTitle + u" 横断面下出现了 "_qs + NumberText(count) + side + u"\r坐标数据是否存在问题。"_qs,
                   Buttons::Ok, Icon::Information, title);
  }
  WriteExtractedLine(run, TrimBlanks(run.SectionTitle), TrimBlanks(run.point.Code));
  return WriteStep::Continue;
}

}  // namespace

WriteStep WriteLeftToes(ConversionRun& run) { return ExtractCodes(run, {u"ZPJ"}); }
WriteStep WriteRightToes(ConversionRun& run) { return ExtractCodes(run, {u"YPJ"}); }
WriteStep WriteBothToes(ConversionRun& run) { return ExtractCodes(run, {u"ZPJ", u"YPJ"}); }
WriteStep WriteDitchBottoms(ConversionRun& run) { return ExtractCodes(run, {u"M"}); }
WriteStep WriteBoreHoles(ConversionRun& run) { return ExtractCodes(run, {u"ZK"}); }
WriteStep WriteTitles(ConversionRun& run) { return ExtractCodes(run, {u"N"}); }
WriteStep WriteCentresAndBends(ConversionRun& run) { return ExtractCodes(run, {u"W", u"DX", u"N"}); }

WriteStep WriteTitlesAndBends(ConversionRun& run) {
  const QString t = FilterCode(run);
  if (t != u"N" && t != u"W") return WriteStep::Continue;
  ++run.RecordCount;
  if (t == u"W") {
    WriteExtractedLine(run, u"w"_qs, TrimBlanks(run.point.Name));
  } else {
    WriteExtractedLine(run, TrimBlanks(run.point.Name), TrimBlanks(run.point.Code));
  }
  return WriteStep::Continue;
}

WriteStep WriteCustomCode(ConversionRun& run) {
  const QString wanted = TrimBlanks(run.job.CustomCodeText).toUpper();
  if (wanted == u"N") return WriteStep::Continue;
  return ExtractCodes(run, {QStringView(wanted)});
}

WriteStep WriteSectionEnds(ConversionRun& run) {
  const QString t = FilterCode(run);
  if (t != u"HZ" && t != u"HY") return WriteStep::Continue;
  ++run.RecordCount;
  const QString code = TrimBlanks(run.point.Code);
  WriteExtractedLine(run, TrimBlanks(run.point.Name) + code, run.SectionTitle.isEmpty() ? code : TrimBlanks(run.SectionTitle));
  return WriteStep::Continue;
}

WriteStep WriteLeftToesByStation(ConversionRun& run) {
  return ExtractToeByStation(run, u"ZPJ", run.LeftToeCount, u" 个左坡脚字符"_qs, u"提取左坡脚信息提示！"_qs);
}

WriteStep WriteRightToesByStation(ConversionRun& run) {
  return ExtractToeByStation(run, u"YPJ", run.RightToeCount, u" 个右坡脚字符"_qs, u"提取右坡脚信息提示！"_qs);
}

WriteStep WritePointRange(ConversionRun& run) {
  // The reader has counted the start point, so the range is open from it on.
  if (run.RecordCount > 0) {
      WriteExtractedLine(run, TrimBlanks(run.point.Name), TrimBlanks(run.point.Code));
    ++run.RecordCount;
  }
  if (TrimBlanks(run.point.Name).compare(run.job.EndStationText, Qt::CaseInsensitive) == 0 && run.RecordCount > 0) {
    run.RangeEndReached = true;
    return WriteStep::Finish;
  }
  return WriteStep::Continue;
}

namespace {


WriteStep WriteGps72(ConversionRun& run, bool swapped) {
  ++run.RecordCount;
  ConversionPoint& p = run.point;
  if (p.Height.isEmpty()) p.Height = u"99.99"_qs;
  if (swapped && p.Code.isEmpty()) p.Code = PlainNumber(run.RecordCount);
  run.output.writeBare(run.RecordCount);
  run.comma();
  run.text(TrimBlanks(swapped ? p.Code : p.Name));
  run.comma();
  run.output.writeMask(run.northShifted(), "########0.000");
  run.comma();
  run.output.writeMask(run.eastShifted(), "#######0.000");
  run.comma();
  CassElevation(run.output, run.point, run.job);
  run.output.writeAscii(",m");
  run.endLine();
  return WriteStep::Continue;
}

// station "," H' through "####0.00": the single longitudinal profile line.
void WriteProfileLine(ConversionRun& run, const QString& station) {
  run.text(station);
  run.comma();
  // A point without an elevation keeps an empty field: 0.00 would be a real-looking ground point.
  if (!TrimBlanks(run.point.Height).isEmpty()) run.output.writeMask(run.heightShifted(), "####0.00");
  run.endLine();
}

void WriteOffsetPairs(ConversionRun& run, int from, int to, int step) {
  const SectionPointArrays& a = run.state.points;
  for (int i = from;; i += step) {
    run.output.writeMask(a.PointDistances[i], "#####0.000", Precision::Single);
    run.comma();
    run.output.writeMask(a.PointElevations[i], "#####0.000", Precision::Single);
    if (i == to) break;
    run.comma();
  }
  run.endLine();
}

}  // namespace

WriteStep WriteAdjustmentPoint(ConversionRun& run) {
  // The ZHD task line (name, N' and E' blank-led, H' plain), not counted: the run ends without a report.
  WritePointLine(run, kTaskFields);
  return WriteStep::Continue;
}

WriteStep WriteEpw(ConversionRun& run) {
  ConversionPoint& p = run.point;
  if (p.North.isEmpty()) return WriteStep::Continue;
  // The layout separates its fields by blanks: a name holding one, or no name, would be read back a
  // field shifted, the point moved; a code holding one puts a field more into the group's header,
  // whose second field the readers take as its count of lines.
  const auto refuse = [&run](const QString& text) {
    run.ui.message(run.atLine(text), Buttons::Ok, Icon::Critical, u"坐标格式转换"_qs);
    return WriteStep::Stop;
  };
  const auto holdsBlank = [](const QString& text) { return text.contains(u' ') || text.contains(u'\t'); };
  if (p.Name.isEmpty()) return refuse(u"点名为空，EPWCAN2003 (*.cor) 格式以空格分隔各项，无法写入，请补上点名！"_qs);
  if (holdsBlank(p.Name)) {
    return refuse(u"点名“"_qs + ShortExcerpt(p.Name) + u"”中有空格，EPWCAN2003 (*.cor) 格式以空格分隔各项，无法写入，请改正点名！"_qs);
  }
  // Blanks around the code are none of it: kept, they made the header's second field empty.
  const QString code = TrimBlanks(p.Code);
  if (holdsBlank(code)) {
    return refuse(u"点"_qs + ShortExcerpt(p.Name) + u"的编码“"_qs + ShortExcerpt(code) +
                  u"”中有空格，EPWCAN2003 (*.cor) 格式以空格分隔各项，无法写入，请改正编码！"_qs);
  }
  ++run.RecordCount;
  if (!code.isEmpty()) {
    run.text(code);
    run.output.writeAscii(" 1 0 $");
  } else {
    run.output.writeAscii("879 1 0 $");
  }
  run.output.writePlain(run.RecordCount);
  run.endLine();
  if (p.Height.isEmpty()) p.Height = u"9999.999"_qs;
  // The elevation stays as measured: the H correction is not added here.
  run.text(p.Name);
  run.output.writeAscii(" ");
  run.output.writePlain(run.eastShifted());
  run.output.writeAscii(" ");
  run.output.writePlain(run.northShifted());
  run.output.writeAscii(" ");
  run.output.writePlain(PassedFieldValue(p.Height));
  run.output.writeAscii(" 1 1 0 0");
  run.endLine();
  return WriteStep::Continue;
}

WriteStep WriteGps72Transfer(ConversionRun& run) { return WriteGps72(run, false); }
WriteStep WriteGps72TransferSwapped(ConversionRun& run) { return WriteGps72(run, true); }

WriteStep WriteLibraryAsPoints(ConversionRun& run) {
  ++run.RecordCount;
  const ConversionLine& l = run.line;
  const auto point = [&run](const QString& name, const QString& code, const QString& east, const QString& north,
                            const QString& height) {
    run.text(name);
    run.comma();
    run.text(TrimBlanks(code));
    run.comma();
    run.text(east);
    run.comma();
    run.text(north);
    run.comma();
    run.text(height);
    run.endLine();
  };
  point(l.LeftName, l.LeftCode, l.LeftEast, l.LeftNorth, l.LeftHeight);
  point(l.RightName, l.RightCode, l.RightEast, l.RightNorth, l.RightHeight);
  return WriteStep::Continue;
}

WriteStep WriteLineLibrary(ConversionRun& run) {
  ++run.RecordCount;
  const ConversionLine& l = run.line;
  const QString route = l.LeftCode.isEmpty() ? TrimBlanks(l.LeftName) + TrimBlanks(l.RightName) : TrimBlanks(l.LeftCode);
  run.output.writeAscii("@");
  run.text(route);
  run.output.writeAscii(",-,1,0.000,0.000,");
  run.text(l.LeftName);
  run.output.writeAscii(",-,");
  run.text(l.LeftNorth);
  run.comma();
  run.text(l.LeftEast);
  run.output.writeAscii(",0.000,");
  run.text(l.RightName);
  run.output.writeAscii(",-,");
  run.text(l.RightNorth);
  run.comma();
  run.text(l.RightEast);
  run.output.writeAscii(",0.000");
  run.endLine();
  return WriteStep::Continue;
}

WriteStep WriteRoadSection(ConversionRun& run) {
  // A road file without any section ends without inventing one.
  if (run.EndMarker && run.ProcessedCount == 0) return WriteStep::Finish;
  ++run.RecordCount;
  --run.PointCount;
  const int n = run.PointCount;
  SectionPointArrays& a = run.state.points;
  // Exchange sort by offset; equal offsets keep their order.
  for (int i = 1; i <= n - 1; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (a.PointDistances[i] > a.PointDistances[j]) {
        std::swap(a.PointDistances[i], a.PointDistances[j]);
        std::swap(a.PointElevations[i], a.PointElevations[j]);
      }
    }
  }
  run.output.writeLine(run.state.current.CurrentStationText);
  if (run.CentreIndex > 0) WriteOffsetPairs(run, run.CentreIndex, 1, -1);
  if (run.CentreIndex + 1 <= n) WriteOffsetPairs(run, run.CentreIndex + 1, n, 1);
  run.PointCount = 1;
  run.CentreIndex = 0;
  if (run.EndMarker) return WriteStep::Finish;
  if (!run.SectionName.isEmpty()) run.state.current.CurrentStationText = run.SectionName;
  return WriteStep::Continue;
}

WriteStep WriteProfile(ConversionRun& run) {
  ++run.RecordCount;
  WriteProfileLine(run, run.point.Name);
  return WriteStep::Continue;
}

WriteStep WriteCodedProfile(ConversionRun& run) {
  ++run.RecordCount;
  WriteProfileLine(run, TrimBlanks(run.point.Name) + TrimBlanks(run.point.Code));
  return WriteStep::Continue;
}

WriteStep WriteProfileRange(ConversionRun& run) {
  if (run.RecordCount > 0) {
    WriteProfileLine(run, TrimBlanks(run.point.Name) + TrimBlanks(run.point.Code));
    ++run.RecordCount;
  }
  if (TrimBlanks(run.point.Name).compare(run.job.EndStationText, Qt::CaseInsensitive) == 0 && run.RecordCount > 0) {
    run.RangeEndReached = true;
    return WriteStep::Finish;
  }
  return WriteStep::Continue;
}

WriteStep WriteRewrittenLine(ConversionRun& run) {
  ++run.RecordCount;
  run.output.writeLine(TrimBlanks(run.LineText));
  return WriteStep::Continue;
}

std::span<const WriterRow> ConversionWriters() {
  using T = CoordinateTarget;
  static const WriterRow kWriters[] = {
      {T::RoadSections, WriteRoadSection},
      {T::HuaceStakeOut, WriteLayoutLine},
      {T::Cass, WriteLayoutLine},
      {T::CassDefinedCodes, WriteCassName},
      {T::CassStakeOut, WriteLayoutLine},
      {T::Zhd, WriteLayoutLine},
      {T::Epw, WriteEpw},
      {T::ZhdTask, WriteLayoutLine},
      {T::Adjustment, WriteAdjustmentPoint},
      {T::CassCodeFirst, WriteLayoutLine},
      {T::LeftToes, WriteLeftToes},
      {T::LeftToesByStation, WriteLeftToesByStation},
      {T::RightToesByStation, WriteRightToesByStation},
      {T::RightToes, WriteRightToes},
      {T::BothToes, WriteBothToes},
      {T::DitchBottoms, WriteDitchBottoms},
      {T::CustomCode, WriteCustomCode},
      {T::CentresAndBends, WriteCentresAndBends},
      {T::TitlesAndBends, WriteTitlesAndBends},
      {T::Titles, WriteTitles},
      {T::SectionEnds, WriteSectionEnds},
      {T::PointRange, WritePointRange},
      {T::ProfileRange, WriteProfileRange},
      {T::Profile, WriteProfile},
      {T::CodedProfile, WriteCodedProfile},
      {T::BoreHoles, WriteBoreHoles},
      {T::PlanePoints, WriteLayoutLine},
      {T::StandardStations, WriteRewrittenLine},
      {T::DistanceElevation, WriteRewrittenLine},
      {T::Gps72Transfer, WriteGps72Transfer},
      {T::Gps72TransferSwapped, WriteGps72TransferSwapped},
      {T::LibraryAsPoints, WriteLibraryAsPoints},
      {T::LineLibrary, WriteLineLibrary},
  };
  return kWriters;
}

}  // namespace velmora
