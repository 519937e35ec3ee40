// Multi-point zone change: every point of a plane point file from the zone of a first central
// meridian L1 into that of a second L2, and back again as a check.
//
// Engines:
// - Series (1954, pocket-computer set): SeriesZoneChange from x and the natural y (E less c, c =
//   500000 in y mode "500", 0 in "0") with L1, L2 in decimal degrees (MeridianDegrees); the check
//   changes x2 and the natural y2 back with the meridians exchanged. The wait window is shown.
// - 1954 and 1980 numeric: NumericInverse with L1, then NumericForward and NumericConvergence with
//   L2; both systems take ρ″ = 206264.80622 in the forward and the convergence (the 1980 inverse
//   keeps its own constants). Angles travel in decimal degrees between the operations.
// - .cor (series): every line holding "$" is copied, and the point lines its second field counts
//   must follow it (a group the file or the next header cuts short is refused, as by the rotation);
//   a point line "name E N H a rest" is cut at its first five blanks ("rest" may be missing); H is
//   copied as typed once it is read as an elevation (a number that fits);
//   x = N, natural y = E − 500000; the meridians are used as typed, in degrees; N and E are written
//   as three-decimal texts without the leading blank.
// Coordinates of the output rows are three-decimal number texts (" 480.252"); the elevation is
// carried in single precision and written in its shortest form.
//
// Decisions:
// - A cg/cb record cut short or holding a non-number, and a footpoint latitude that does not
//   converge, are named in a message; files are closed, earlier outputs untouched, no completion. Blank
//   lines at the end of any input are its normal end (a blank line before further points still
//   stops an RTK/CASS run with "第一个逗号不存在。").
// - A cg input written to a layout with an elevation leaves the field empty (it wrote 0, which a
//   CASS file contours as ground at 0 m); an empty CASS, RTK or cb elevation is
//   written back empty (RTK and cb wrote 0); an elevation that is not a number stops the run with
//   "高程不是数字。" and the line (RTK read "abc" as 0); a number the row cannot carry in single
//   precision (3.5e38) is named as beyond the range (FieldOverflowMessage), as in every geodesy tool.
// - Every number field is read whole (StrictNumber): `P5,,712401.425,,2` (empty N) became a point
//   at N = 0, an empty or "abc" E a point 225 km west, "5283914.058x" was read as 5283914.058, in the
//   CASS, RTK and .cor lines alike; each is refused naming the point, the field and the line. A
//   result farther than 10° from either central meridian is refused like one beyond the pole. A
//   refused run leaves the earlier output and report as they were (both are whole-or-nothing).
// - The .cor east value: the zone-numbered form offset + y2 for the widths 3 and 6 (a further
//   500 km would put the point 500 km off), y2 + 500000 for the width 1 and any other width.
// - The wait window of the series and .cor runs is closed and the dialog shown again when a run
//   stops on a faulty line, so the program is not left with a hidden dialog.
// - An x beyond the meridian arc to the pole (x = 12 000 km, latitude 108°) is refused by every
//   engine (also .cor), as is any result with B beyond ±90° or a plane value beyond the arc to the
//   pole, naming the point, so no such point is changed, written or counted. A refused point leaves
//   no block in the report.
// - The report of an input with an ending other than .txt/.csv/.ism/.dat is written beside the
//   input like any other ("(多点换带报告).hdb" alone would land in the working folder).
// - Files that cannot be opened or created are named; an output naming the input is refused with
//   "原始与保存两个文件名重复。"; an output that exists is asked about once (the .cor run too); a
//   numeric engine refuses .cor input before any file opens. Counts are 32-bit.
#include "geodesy/zone_change.h"

#include <QStringList>

#include <cmath>
#include <optional>
#include <vector>

#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "geodesy/numeric_formulas.h"
#include "geodesy/point_items.h"
#include "geodesy/point_pipeline.h"
#include "geodesy/report_lines.h"
#include "geodesy/series_formulas.h"
#include "platform/byte_append.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_field.h"
#include "platform/numtext_rounded.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "geodesy/geodesy_boxes.h"

namespace velmora {

QString ZoneChangeOutputProposal(const QString& input, const QString& secondMeridianBox) {
  QString base = input;
  const QString tail = input.right(4).toLower();
  for (const char* ext : {".txt", ".csv", ".ccl", ".cgh", ".dat"}) {
    if (tail == QLatin1String(ext)) {
      base.chop(4);
      break;
    }
  }
  return TrimBlanks(base) + u'(' + secondMeridianBox + QStringLiteral(").dat");
}

QString ZoneChangeReportName(const QString& input) {
  // Beside the input whatever its ending: only the ending of the file name itself is cut.
  QString base = TrimBlanks(input);
  const qsizetype dot = base.lastIndexOf(u'.');
  if (dot > 0 && dot > base.lastIndexOf(u'/') && dot > base.lastIndexOf(u'\\')) base.truncate(dot);
  return TrimBlanks(base) + QStringLiteral("(多点换带报告).hdb");
}

std::optional<double> CorGroupCount(QStringView header) {
  QStringList f;
  if (CutFields(header, u' ', 2, f) < 2) return std::nullopt;
  return StrictNumber(f[1]);
}

QString CorGroupCutMessage(QStringView header, const QString& fileName) {
  return WithFileEnd(ShortExcerpt(header) + QStringLiteral(" 该组数据行数多于文件余下的行。"), fileName);
}

QString CorPointLineFault(QStringView line) {
  constexpr qsizetype kCorFields = 8;
  const qsizetype fields = line.split(u' ', Qt::SkipEmptyParts).size();
  if (fields > kCorFields) {
    return QStringLiteral("点行有 %1 项，多于*.cor格式的 %2 项（点名中不能有空格），检查数据：").arg(fields).arg(kCorFields) +
           ShortExcerpt(line);
  }
  // The layout's point line has at least six fields: name, E, N, H, the first attribute and a rest
  // (six and seven fields are lines our own writer does not make but other programs do, and they are
  // read as they stand). A line of five has no rest: it is named so rather than read on.
  constexpr qsizetype kCorLeastFields = 6;
  if (fields == kCorLeastFields - 1) {
    return QStringLiteral("点行有 %1 项，少于*.cor格式的 %2 项（点名、东坐标、北坐标、高程及其后至少 2 项，点名中不能有空格），检查数据：")
               .arg(fields)
               .arg(kCorLeastFields) +
           ShortExcerpt(line);
  }
  // A line that starts with a blank has no name: read on, every field would stand one place early in
  // the other programs that read the layout.
  if (!line.isEmpty() && line.front() == u' ' && fields > 0) return QStringLiteral("点行没有点名，检查数据：") + ShortExcerpt(line);
  return {};
}

double ZoneOffset(double width, double meridian) {
  if (width == 6) return (meridian + 3) / 6 * 1000000 + 500000;
  if (width == 3) return meridian / 3 * 1000000 + 500000;
  return 0;
}

QString ZoneMeridianNamed(const QString& widthText) {
  return ShortExcerpt(TrimBlanks(widthText)) + QStringLiteral("°带的中央子午线");
}

QString ZoneNumberFault(const QString& widthText, double width, const QString& meridianText, double meridian) {
  if (width != 6 && width != 3) return {};
  const double zone = width == 6 ? (meridian + 3) / 6 : meridian / 3;
  if (std::floor(zone) == zone) return {};
  return QStringLiteral("第二带子午线%1不是%2，带号%3不是整数，无法写成带号，请检查第二带子午线或所换带！")
      .arg(ShortExcerpt(TrimBlanks(meridianText)), ZoneMeridianNamed(widthText),
           PlainNumberLeadingZero(std::round(zone * 1000) / 1000));
}

namespace {

const QString kCommaMessages[] = {QStringLiteral("第一个逗号不存在。"), QStringLiteral("第二个逗号不存在。"),
                                  QStringLiteral("第三个逗号不存在。"), QStringLiteral("第四个逗号不存在。"),
                                  QStringLiteral("第五个逗号不存在。")};

enum class Engine { Series54, Numeric54, Numeric80 };

struct ZonePoint {
  // The name's bytes as read (a view of the point's input, valid while the point is worked on); its
  // text is decoded only for a message (nameText()), as a point that is written needs only bytes.
  std::string_view nameBytes;
  QString name, scratch;
  bool nameDecoded = false;
  double north = 0, east = 0;
  // The fields N and E were read from (views of the line, as the name's bytes; empty for a record),
  // for the report's plain texts of them.
  std::string_view northField, eastField;
  // GBK bytes as they are written back: the name and code (each encoded once, for the row and the
  // report: an ASCII field is a view of the line itself, any other a view of nameGbk or codeGbk),
  // and the elevation's text (a view of its field where the field is that text, else of elevation).
  std::string_view nameOut, codeOut, elevationOut;
  QByteArray nameGbk, codeGbk, elevation;

  // Empties the point, keeping the storage for the next one (clear() would give the strings'
  // storage back, and decoding the next name would take it anew: an allocation a point).
  void clear() {
    nameBytes = {};
    // A name is decoded only for a message (or read from a record): most points find it empty, and
    // resize(0) of an empty string still calls into it.
    if (!name.isEmpty()) name.resize(0);
    nameDecoded = false;
    north = east = 0;
    northField = eastField = {};
    // Empty views of a text, not null ones: the row copies them (memcpy for a long one), which must
    // not be handed a null pointer even for no bytes (a blank elevation is not set).
    nameOut = codeOut = elevationOut = std::string_view("", 0);
    EmptyKeepingStorage(nameGbk);
    EmptyKeepingStorage(codeGbk);
    EmptyKeepingStorage(elevation);
  }
  const QString& nameText() {
    if (!nameDecoded) DecodeGbkInto(nameBytes, name);
    nameDecoded = true;
    return name;
  }
  // N and E as the user typed them, for a refusal ("1e300", not its value "1E+300"); a point read
  // from a record, which keeps no field, by its value.
  QString northText() const { return TypedText(northField, north); }
  QString eastText() const { return TypedText(eastField, east); }
  static QString TypedText(std::string_view field, double value) {
    return field.empty() ? NumberText(value) : TrimBlanks(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())));
  }
};

// The elevation as the rows carry it: single precision, shortest text; h read from `field`, whose
// bytes are that text where they can be (SinglePlainLengthInField).
void SetElevation(ZonePoint& p, double h, std::string_view field = {}) {
  if (const size_t n = report_lines::SinglePlainLengthInField(field)) {
    p.elevationOut = field.substr(0, n);
  } else {
    AppendPlainNumber(p.elevation, ToSingle(h), Precision::Single);
    p.elevationOut = std::string_view(p.elevation.constData(), static_cast<size_t>(p.elevation.size()));
  }
}

using namespace report_lines;

// The report's texts of every point.
struct ZoneTexts {
  Gbk name{u"点名："}, north{u"N 坐标="}, east{u"E 坐标="}, seriesResult{u"计算成果："}, seriesCheck{u"反算校核："},
      result{u"计算结果"}, check{u"反算校核"};
};
const ZoneTexts& Texts() {
  static const ZoneTexts texts;
  return texts;
}

// The run reads the lines (CASS, RTK) or the records (cg, cb) on its own thread and leaves everything
// else to the point pipeline: cutting and reading the values, the formulas, the row and the report
// blocks.
class ZoneRun {
 public:
  ZoneRun(const MultiZoneJob& job, Engine engine, Ui& ui, ZoneChangePort& dialog, const Parallelism& parallelism)
      : engine_(engine), g_(job), ui_(ui), dialog_(dialog), parallelism_(parallelism) {}

  std::optional<int> run() {
    const MultiZoneJob& job = g_;
    if (job.InputLayoutCode == ZoneLayout::Cor && engine_ != Engine::Series54) {
      ui_.message(QStringLiteral("山维.cor数据只能选用1954年北京坐标系(pc-1500)换带！"), Buttons::Ok, Icon::Critical,
                  kMultiZoneTitle);
      return std::nullopt;
    }
    const ZoneLayout layout = job.InputLayoutCode;
    if (layout == ZoneLayout::Cor || layout == ZoneLayout::None) {
      ui_.message(QStringLiteral("原始数据格式没有选择！"), Buttons::Ok, Icon::Critical, kMultiZoneTitle);
      return std::nullopt;
    }
    series_ = engine_ == Engine::Series54;
    if (series_) {
      dialog_.hideDialog();
      ui_.progressOpen(QStringLiteral("hdjsjd"), 0);
    }
    int RunCounter = 0;  // the points of the run
    if (!openFiles()) return std::nullopt;
    if (report_) {
      QByteArray header;
      writeHeader(header);
      reportFile_.writeBytes(header);
    }
    input_ = layout == ZoneLayout::Cg   ? Input::Cg
             : layout == ZoneLayout::Cb ? Input::Cb
             : layout == ZoneLayout::Rtk ? Input::Rtk
                                         : Input::Cass;
    rows_ = job.OutputLayoutCode;
    l1_ = MeridianDegrees(job.CentralMeridian);
    l2_ = MeridianDegrees(job.SecondCentralMeridian);
    c_ = job.yWith500km ? 500000 : 0;
    PointItems items(inputFile_);
    {
      PointPipeline<ZoneInput> points(
          [this](ZoneInput& in, PointOutput& out, unsigned worker) { point(in, out, scratch_[worker]); }, output_,
          report_ ? &reportFile_ : nullptr, parallelism_);
      scratch_.resize(points.threads());
      const bool byLine = input_ == Input::Rtk || input_ == Input::Cass;
      while (!points.stopped()) {
        ZoneInput& in = points.slot();
        if (byLine) {
          std::string_view line;
          if (!nextLine(line, in.lineNumber)) break;
          EmptyKeepingStorage(in.line);
          AppendBytes(in.line, line.data(), static_cast<qsizetype>(line.size()));
        } else if (!items.takeRecord(in.record, input_ == Input::Cb ? 3 : 2)) {
          break;
        }
        points.commit();
      }
      const bool all = points.finish();
      RunCounter = points.count();
      if (!all) return fail(points.refusal(), points.refusalTitle());
    }
    // A value or a line past the reader's bound ended the reading, not the file.
    if (inputFile_.stopped()) return fail(ReadStopMessage(job.InputFileName, inputFile_));
    // A file without a point is said so, and nothing is written.
    if (RunCounter == 0) return fail(NothingToDoMessage(job.InputFileName));
    inputFile_.close();
    if (CommitFailure failure; !CommitAll({&output_, report_ ? &reportFile_ : nullptr}, failure)) {
      return fail(CommitFailedMessage(failure));
    }
    const QString done = QStringLiteral("已对") + NumberText(RunCounter) + QStringLiteral("个点进行换带，保存为：") +
                         job.ConverterOptionText + QStringLiteral(" 。");
    const QString title = engine_ == Engine::Numeric80 ? QStringLiteral("1980坐标系换带信息提示。")
                                                       : QStringLiteral("1954坐标系换带信息提示。");
    if (series_) {
      ui_.progressClose(QStringLiteral("hdjsjd"));
      dialog_.showDialog();
      ui_.message(done, Buttons::Ok, Icon::Exclamation, title);
      dialog_.clearFileBoxes();
    } else {
      dialog_.clearFileBoxes();
      ui_.message(done, Buttons::Ok, Icon::Exclamation, title);
    }
    return RunCounter;
  }

 private:
  enum class Input { Cg, Cb, Rtk, Cass };
  using Rows = ZoneRows;
  // What the reading thread hands on: a line (RTK, CASS) or a record (cg, cb).
  struct ZoneInput {
    QByteArray line;
    qint64 lineNumber = 0;  // the line's place in the file, counted from 1 (a refusal names it)
    PointRecord record;
  };

  bool openFiles() {
    const MultiZoneJob& job = g_;
    report_ = !job.ReportFileName.isEmpty();
    if (!inputFile_.open(job.InputFileName)) return fail(CannotOpenMessage(job.InputFileName)).has_value();
    if (SameFile(job.ConverterOptionText, job.InputFileName) || (report_ && SameFile(job.ReportFileName, job.InputFileName))) {
      return fail(QStringLiteral("原始与保存两个文件名重复。")).has_value();
    }
    if (report_ && SameFile(job.ReportFileName, job.ConverterOptionText)) {
      return fail(SameOutputsMessage(job.ConverterOptionText)).has_value();
    }
    if (!MayReplaceOutputs(ui_, report_ ? QStringList{job.ConverterOptionText, job.ReportFileName} : QStringList{job.ConverterOptionText},
                           kMultiZoneTitle)) {
      return quit().has_value();
    }
    if (!output_.open(job.ConverterOptionText, TextWriter::Mode::WholeOrNothing)) {
      return fail(CannotCreateMessage(job.ConverterOptionText)).has_value();
    }
    if (report_ && !reportFile_.open(job.ReportFileName, TextWriter::Mode::WholeOrNothing)) {
      return fail(CannotCreateMessage(job.ReportFileName)).has_value();
    }
    return true;
  }

  // Always nullopt: the run ends refused.
  std::optional<int> fail(const QString& text, const QString& title = kMultiZoneTitle) {
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
    return quit();
  }
  // Ends the run with nothing written, every file closed and the dialog back; always nullopt.
  std::optional<int> quit() {
    inputFile_.close();
    output_.discard();
    reportFile_.discard();
    if (series_) {
      ui_.progressClose(QStringLiteral("hdjsjd"));
      dialog_.showDialog();
    }
    return std::nullopt;
  }

  // One point, on a worker: refused (its message in out) or its row and report blocks appended.
  bool point(const ZoneInput& in, PointOutput& out, ZonePoint& p) const {
    if (!readPoint(in, p, out)) return false;
    const double x = p.north, y = p.east - c_;
    const GeodeticSystem system = engine_ == Engine::Numeric80 ? GeodeticSystem::Xian1980 : GeodeticSystem::Beijing1954;
    if (!NorthInDomain(system, x)) return out.refuse(NorthOutsideMessage(system, p.nameText(), p.northText()), kMultiZoneTitle);
    if (series_) {
      const SeriesZoneChangeResult one = SeriesZoneChangeDegrees(x, y, l1_, l2_);
      const SeriesZoneChangeResult two = one.ok ? SeriesZoneChangeDegrees(one.x, one.y, l2_, l1_) : one;
      if (!one.ok || !two.ok) return out.refuse(p.nameText() + QStringLiteral("点底点纬度迭代不收敛，无法计算！"), kMultiZoneTitle);
      if (!SeriesResultSound(one, 0, l2_) || !SeriesResultSound(two, 0, l1_)) {
        return out.refuse(ResultOutsideMessage(p.nameText(), p.northText(), p.eastText()), kMultiZoneTitle);
      }
      // N and E go into the row and the report alike: their texts are written once.
      char northChars[kNumberTextChars], eastChars[kNumberTextChars];
      const std::string_view north = Rounded(one.x, northChars), east = Rounded(one.y + c_, eastChars);
      if (report_) {
        Block b(out.report, blockRoom(p));
        writePointBlock(b, p);
        writeSeriesBlocks(b, p, north, east, one, two);
      }
      writeRow(out.row, p, north, east);
      return true;
    }
    constexpr double kRho = 206264.80622;
    const GeographicPoint geo = NumericInverse(system, x, y, l1_);
    const PlanePoint to = NumericForward(system, geo.b, geo.l, l2_, kRho);
    const double gamma = NumericConvergence(system, geo.b, geo.l, l2_, kRho);
    const GeographicPoint back = NumericInverse(system, to.x, to.y, l2_);
    const PlanePoint check = NumericForward(system, back.b, back.l, l1_, kRho);
    if (!std::isfinite(to.x + to.y + gamma + check.x + check.y)) {
      return out.refuse(p.nameText() + QStringLiteral("点位置无法换带，检查数据：") + p.northText() + QStringLiteral(", ") +
                            p.eastText(),
                        kMultiZoneTitle);
    }
    if (!GeographicResultSound(geo.b, geo.l, l1_) || !PlaneResultSound(system, to.x, to.y) ||
        !GeographicResultSound(back.b, back.l, l2_) || !PlaneResultSound(system, check.x, check.y)) {
      return out.refuse(ResultOutsideMessage(p.nameText(), p.northText(), p.eastText()), kMultiZoneTitle);
    }
    if (rows_ != Rows::None) {
      char northChars[kNumberTextChars], eastChars[kNumberTextChars];
      writeRow(out.row, p, Rounded(to.x, northChars), Rounded(to.y + c_, eastChars));
    }
    if (report_) {
      Block b(out.report, blockRoom(p));
      writePointBlock(b, p);
      writeNumericBlocks(b, p, to, to.y + c_, gamma, geo, check, check.y + c_);
    }
    return true;
  }

  // The point's values; false when they are refused (the message in out).
  bool readPoint(const ZoneInput& in, ZonePoint& p, PointOutput& out) const {
    p.clear();
    if (input_ == Input::Cg || input_ == Input::Cb) {
      PointItems items(in.record);
      items.nextName(p.name);
      p.name = TrimBlanks(p.name);
      p.nameDecoded = true;
      std::optional<double> h;
      // N and E keep their fields (views of the record, valid while the point is worked on), so a
      // refusal names them as typed.
      const auto number = [&](double& v, std::string_view& field) {
        const bool read = items.number(v);
        field = items.lastNumberField();
        return read;
      };
      if (!number(p.north, p.northField) || !number(p.east, p.eastField) ||
          (input_ == Input::Cb && !items.optionalNumber(h)) || !items.recordEnds()) {
        return out.refuse(items.faultMessage(p.name, g_.InputFileName), kMultiZoneTitle);
      }
      // A cg point has no elevation, and a cb elevation may be left empty: the layouts that hold
      // one leave the field empty, never a 0 nobody measured.
      if (h) {
        if (!ElevationFits(*h)) {
          return out.refuse(FieldOverflowMessage(p.name, QStringLiteral("高程"), items.lastNumberField()), kMultiZoneTitle);
        }
        SetElevation(p, *h, items.lastNumberField());
      }
      AppendGbk(p.name, p.nameGbk);
      p.nameOut = std::string_view(p.nameGbk.constData(), static_cast<size_t>(p.nameGbk.size()));
      return true;
    }
    // The line is cut as bytes (a comma is never part of a GBK character) and only the name and
    // code are decoded; the whole line is decoded for a message only.
    const bool rtk = input_ == Input::Rtk;
    const std::string_view line(in.line.constData(), static_cast<size_t>(in.line.size()));
    const auto refuseLine = [&](const QString& message) {
      return out.refuse(WithFileLine(message + ShortExcerpt(DecodeGbk(line.data(), static_cast<qsizetype>(line.size())), 80),
                                     g_.InputFileName, in.lineNumber),
                        rtk ? QStringLiteral("RTK坐标数据转换为距离错误提示") : QStringLiteral("CASS坐标数据转换为距离错误提示"));
    };
    // Four fields before the first four commas (the first trimmed, the others without their leading
    // blanks) and the trimmed rest.
    std::string_view f[5];
    size_t from = 0;
    for (int i = 0; i < 4; ++i) {
      const size_t at = line.find(',', from);
      if (at == std::string_view::npos) return refuseLine(kCommaMessages[i]);
      const std::string_view field = line.substr(from, at - from);
      f[i] = i == 0 ? TrimBlanks(field) : TrimBlanksLeft(field);
      from = at + 1;
    }
    f[4] = TrimBlanks(line.substr(from));
    if (f[4].find(',') != std::string_view::npos) return refuseLine(QStringLiteral("第五个多余逗号存在。"));
    p.nameBytes = f[0];
    // Every number field read whole: an empty or damaged N or E (a letter O for a zero, a stray
    // letter, "1e400") is refused naming the point and the field, never read as 0 or as its leading
    // digits. An empty elevation stays empty; a damaged one is refused.
    const auto coordinate = [&](std::string_view field, const QString& label, double& value) {
      const bool read = StrictNumberInline(field, value);
      if (!read) refuseLine(FieldFaultMessage(p.nameText(), label, field));
      return read;
    };
    const std::string_view north = rtk ? f[1] : f[3], east = f[2];
    if (!coordinate(north, QStringLiteral("北坐标"), p.north) || !coordinate(east, QStringLiteral("东坐标"), p.east)) {
      return false;  // the message is in out
    }
    p.northField = north;
    p.eastField = east;
    const std::string_view elevation = rtk ? f[3] : f[4];
    if (!IsBlankField(elevation)) {
      double h = 0;
      if (!StrictNumberInline(elevation, h)) return refuseLine(QStringLiteral("高程不是数字。"));
      // A number beyond what the row carries (single precision) is named as such, not as a non-number.
      if (!ElevationFits(h)) {
        return refuseLine(FieldOverflowMessage(p.nameText(), QStringLiteral("高程"), elevation) +
                          QStringLiteral("，检查数据："));
      }
      SetElevation(p, h, elevation);
    }
    p.nameOut = RecodedGbkBytes(f[0], p.scratch, p.nameGbk);
    p.codeOut = RecodedGbkBytes(rtk ? f[4] : TrimBlanks(f[1]), p.scratch, p.codeGbk);
    return true;
  }

  // The next line and its place (`number`, counted from 1); blank lines at the end of the file are
  // its end, a blank line before further lines is handed on (and refused by the comma test). The view
  // is valid until the next read.
  bool nextLine(std::string_view& line, qint64& number) {
    if (!inputFile_.readLine(line)) return false;
    number = ++linesRead_;
    if (!TrimBlanks(line).empty()) return true;
    blankLine_ = QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    std::string_view after;
    while (inputFile_.readLine(after)) {
      ++linesRead_;
      if (!TrimBlanks(after).empty()) {
        line = std::string_view(blankLine_.constData(), static_cast<size_t>(blankLine_.size()));
        return true;  // `line` stays the blank one
      }
    }
    return false;
  }

  // The room of a point's row: two numbers, the elevation's text, the name and the code.
  static qsizetype rowRoom(const ZonePoint& p) {
    return 2 * kNumberRoom + kLineRoom + static_cast<qsizetype>(p.nameOut.size() + p.codeOut.size() + p.elevationOut.size());
  }

  // Coordinates are three-decimal number texts (" 480.252").
  static std::string_view Rounded(double v, char* chars) {
    return {chars, static_cast<size_t>(RoundedThreeChars(v, chars) - chars)};
  }

  // n and e: the coordinates' texts (Rounded).
  void writeRow(QByteArray& w, const ZonePoint& p, std::string_view n, std::string_view e) const {
    if (rows_ == Rows::None) return;
    Block b(w, rowRoom(p));
    switch (rows_) {
      case Rows::Cg:
      case Rows::Cb:
        b.bytes(p.nameOut);
        b.byte(',');
        b.bytes(n);
        b.byte(',');
        b.bytes(e);
        if (rows_ == Rows::Cb) {
          b.byte(',');
          b.bytes(p.elevationOut);
        }
        break;
      case Rows::Cass:
        b.bytes(p.nameOut);
        b.byte(',');
        b.bytes(p.codeOut);
        b.byte(',');
        b.bytes(e);
        b.byte(',');
        b.bytes(n);
        b.byte(',');
        b.bytes(p.elevationOut);
        break;
      case Rows::Rtk:
        b.bytes(p.nameOut);
        b.byte(',');
        b.bytes(n);
        b.byte(',');
        b.bytes(e);
        b.byte(',');
        b.bytes(p.elevationOut);
        b.byte(',');
        b.bytes(p.codeOut);
        break;
      case Rows::None:
        break;
    }
    b.end();
  }

  void writeHeader(QByteArray& r) const {
    Line(r, FileNameOf(g_.ReportFileName));
    End(r);
    Line(r, u"换带计算报告");
    End(r);
    Line(r, engine_ == Engine::Numeric80 ? u"1980西安坐标系" : u"1954北京坐标系");
    End(r);
    Bare(r, Gbk(u"第一带子午线："), g_.CentralMeridian);
    Bare(r, Gbk(u"第二带子午线："), g_.SecondCentralMeridian);
    Bare(r, Gbk(u"当前带："), g_.FirstZoneWidth);
    Bare(r, Gbk(u"所求带："), g_.SecondZoneWidth);
    End(r);
  }

  // The room of a point's report block: the numbers, the angles, some twenty lines and the name in
  // three of them.
  static constexpr qsizetype kBlockRoom =
      2 * kNumberRoom + 4 * MaskedRoom("#########0.000") + 3 * kAngleRoom + 24 * kLineRoom;
  static qsizetype blockRoom(const ZonePoint& p) { return kBlockRoom + 3 * static_cast<qsizetype>(p.nameOut.size()); }

  void writePointBlock(Block& b, const ZonePoint& p) const {
    const ZoneTexts& t = texts_;
    b.end();
    b.text(t.name, p.nameOut);
    b.end();
    b.plain(t.north, p.north, p.northField);
    b.plain(t.east, p.east, p.eastField);
    b.end();
    if (series_) b.end();
  }

  // north and east: the texts of one's x and y as the row has them.
  void writeSeriesBlocks(Block& b, const ZonePoint& p, std::string_view north, std::string_view east,
                         const SeriesZoneChangeResult& one, const SeriesZoneChangeResult& two) const {
    const ZoneTexts& t = texts_;
    b.line(t.seriesResult);
    b.end();
    b.text("", p.nameOut);
    b.radians("B =", one.b);
    b.radians("L =", one.l);
    b.radians("g =", one.gamma);
    b.end();
    b.text(t.north, north);
    b.text(t.east, east);
    b.end();
    b.line(t.seriesCheck);
    b.end();
    b.rounded(t.north, two.x, 3);
    b.rounded(t.east, two.y + c_, 3);
    b.end();
  }

  void writeNumericBlocks(Block& b, const ZonePoint& p, const PlanePoint& to, double e2, double gamma,
                          const GeographicPoint& geo, const PlanePoint& check, double e1) const {
    const ZoneTexts& t = texts_;
    b.line(t.result);
    b.end();
    b.text(t.name, p.nameOut);
    b.masked("N=", to.x, "#######0.000");
    b.masked("E=", e2, "#########0.000");
    b.degrees("g=", gamma);
    b.end();
    b.degrees("B=", geo.b);
    b.degrees("L=", geo.l);
    b.end();
    b.line(t.check);
    b.end();
    b.text(t.name, p.nameOut);
    b.end();
    b.masked("N=", check.x, "#######0.000");
    b.masked("E=", e1, "#########0.000");
    b.end();
  }

  Engine engine_;
  const MultiZoneJob& g_;
  Ui& ui_;
  ZoneChangePort& dialog_;
  const Parallelism parallelism_;
  TextReader inputFile_;
  TextWriter output_;
  TextWriter reportFile_;
  QByteArray blankLine_;  // a blank line handed on to the comma test
  qint64 linesRead_ = 0;   // the lines read so far (nextLine)
  bool report_ = false;
  bool series_ = false;
  // Set before the first point and read by the workers.
  Input input_ = Input::Cass;
  Rows rows_ = Rows::None;
  double l1_ = 0, l2_ = 0, c_ = 0;
  std::vector<ZonePoint> scratch_;  // a worker's point, its storage kept
  // Taken once: a static's guard tested four times a point was a call each.
  const ZoneTexts& texts_ = Texts();
};

}  // namespace

// The .cor run (series, meridians in degrees as typed): lines copied or changed one after another.
std::optional<int> ZoneChangeMultiCor(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog) {
  const MultiZoneJob& g = job;
  dialog.hideDialog();
  ui.progressOpen(QStringLiteral("hdjsjd"), 0);
  TextReader input;
  TextWriter output;
  auto fail = [&](const QString& text, const QString& title) -> std::optional<int> {
    ui.message(text, Buttons::Ok, Icon::Critical, title);
    input.close();
    output.discard();
    ui.progressClose(QStringLiteral("hdjsjd"));
    dialog.showDialog();
    return std::nullopt;
  };
  if (!input.open(job.InputFileName)) return fail(CannotOpenMessage(job.InputFileName), kMultiZoneTitle);
  if (SameFile(job.ConverterOptionText, job.InputFileName)) {
    return fail(QStringLiteral("原始与保存两个文件名重复。"), kMultiZoneTitle);
  }
  // An output of an earlier run is asked about, as the other zone-change runs ask (it was replaced
  // without a word).
  if (!MayReplaceOutputs(ui, {job.ConverterOptionText}, kMultiZoneTitle)) {
    input.close();
    ui.progressClose(QStringLiteral("hdjsjd"));
    dialog.showDialog();
    return std::nullopt;
  }
  if (!output.open(job.ConverterOptionText, TextWriter::Mode::WholeOrNothing)) {
    return fail(CannotCreateMessage(job.ConverterOptionText), kMultiZoneTitle);
  }
  const double width = g.SecondZoneWidth;
  const double offset = ZoneOffset(width, g.SecondCentralMeridian);
  const bool zoneNumbered = width == 3 || width == 6;
  QString line, group;
  QStringList f;
  int points = 0;
  double groupLeft = 0;  // the point lines the group's header still counts
  qint64 lineNumber = 0;  // the line last read: a refusal of a point line names its place
  const auto atLine = [&](const QString& text) { return WithFileLine(text, job.InputFileName, lineNumber); };
  while (input.readLine(line)) {
    ++lineNumber;
    if (line.contains(u'$')) {
      // A group cut short by the next header is refused as the rotation refuses it.
      if (groupLeft > 0) return fail(CorGroupCutMessage(group, job.InputFileName), QStringLiteral("cor错误提示"));
      group = line;
      groupLeft = CorGroupCount(line).value_or(0);
      output.writeLine(line);
      continue;
    }
    --groupLeft;
    if (const QString fault = CorPointLineFault(line); !fault.isEmpty()) return fail(atLine(fault), QStringLiteral("cor错误提示"));
    // What follows the elevation is carried over as it stands, one field or more ("1", "1 1 0 0"), as
    // the rotation carries it.
    const int found = CutFields(line, u' ', 5, f);
    if (found < 4) return fail(atLine(kCommaMessages[found] + ShortExcerpt(line)), QStringLiteral("cor错误提示"));
    if (found == 4) CutFields(line, u' ', 4, f);  // the one field after the elevation's blank
    const std::optional<double> east = StrictNumber(f[1]), north = StrictNumber(f[2]);
    if (!east || !north) {
      const bool eastBad = !east;
      return fail(atLine(FieldFaultMessage(f[0], eastBad ? QStringLiteral("东坐标") : QStringLiteral("北坐标"),
                                           QStringView(eastBad ? f[1] : f[2])) +
                         ShortExcerpt(line)),
                  QStringLiteral("cor错误提示"));
    }
    // The elevation is carried over as typed, but must be one: "10O.5" went into the changed file.
    if (const std::optional<double> h = StrictNumber(f[3]); !h || !ElevationFits(*h)) {
      const QString label = QStringLiteral("高程");
      return fail(atLine((h ? FieldOverflowMessage(f[0], label, QStringView(f[3])) + QStringLiteral("，检查数据：")
                            : FieldFaultMessage(f[0], label, QStringView(f[3]))) +
                         ShortExcerpt(line)),
                  QStringLiteral("cor错误提示"));
    }
    if (!NorthInDomain(GeodeticSystem::Beijing1954, *north)) {
      return fail(NorthOutsideMessage(GeodeticSystem::Beijing1954, f[0], TrimBlanks(f[2])), kMultiZoneTitle);
    }
    // An east no zone holds (1e300) is named as typed, not left to the footpoint's iteration.
    if (!PlaneResultSound(GeodeticSystem::Beijing1954, *north, *east - 500000)) {
      return fail(ResultOutsideMessage(f[0], TrimBlanks(f[2]), TrimBlanks(f[1])), kMultiZoneTitle);
    }
    const SeriesZoneChangeResult r =
        SeriesZoneChangeDegrees(*north, *east - 500000, g.CentralMeridian, g.SecondCentralMeridian);
    if (!r.ok) return fail(f[0] + QStringLiteral("点底点纬度迭代不收敛，无法计算！"), kMultiZoneTitle);
    // The meridians are used as typed; the point must lie near both.
    if (!SeriesResultSound(r, 0, g.SecondCentralMeridian) ||
        !NearCentralMeridian(r.l * 180 / kGeodesyPi, g.CentralMeridian)) {
      return fail(ResultOutsideMessage(f[0], TrimBlanks(f[2]), TrimBlanks(f[1])), kMultiZoneTitle);
    }
    output.write(f[0]);
    output.writeAscii(" ");
    output.writePlain(RoundHalfAwayFromZero(zoneNumbered ? offset + r.y : r.y + 500000, 3));
    output.writeAscii(" ");
    output.writePlain(RoundHalfAwayFromZero(r.x, 3));
    output.write(found == 5 ? u' ' + f[3] + u' ' + f[4] + u' ' + f[5] : u' ' + f[3] + u' ' + f[4]);
    output.endLine();
    ++points;
  }
  // A line past the reader's bound ended the reading, not the file.
  if (input.stopped()) return fail(ReadStopMessage(job.InputFileName, input), kMultiZoneTitle);
  // The file ends inside a group: the points its header counts past the end are no points of it.
  if (groupLeft > 0) return fail(CorGroupCutMessage(group, job.InputFileName), QStringLiteral("cor错误提示"));
  if (points == 0) return fail(NothingToDoMessage(job.InputFileName), kMultiZoneTitle);
  input.close();
  if (!output.commit()) {
    return fail(WriteFailedText(job.ConverterOptionText,
                                 QStringLiteral("数据写入失败，请检查磁盘与路径：") + job.ConverterOptionText),
                kMultiZoneTitle);
  }
  ui.progressClose(QStringLiteral("hdjsjd"));
  ui.message(QStringLiteral(" 数据存盘 按确定键继续 ..."));
  return points;
}

const WindowModes& MultiZoneWindowModes() {
  static const WindowModes modes = {
      {"reader_cg", "Option1", "reader"},    {"reader_cb", "Option3", "reader"},    {"reader_rtk", "Option8", "reader"},
      {"reader_cass", "Option4", "reader"},  {"reader_cor", "Option2", "reader"},   {"writer_cg", "Option5", "writer"},
      {"writer_cb", "Option7", "writer"},    {"writer_rtk", "Option9", "writer"},   {"writer_cass", "Option10", "writer"},
      {"writer_cor", "Option6", "writer"},   {"system_54pc", "Option14", "worker"}, {"system_54", "Option11", "worker"},
      {"system_80", "Option15", "worker"},   {"with_report", "Check1", "outputs"},  {"without_report", "Check1", "outputs"},
  };
  return modes;
}

std::vector<BoundedBox<MultiZoneBoxes>> MultiZoneBoundedBoxes(const MultiZoneBoxes& boxes) {
  BoxBounds second = MeridianBounds(QStringLiteral("第二带子午线"));
  // The .cor run writes y with the second zone's number in front: of a zone width that numbers its
  // zones, only that width's meridians have one.
  if (const std::optional<double> width = BoxValue(boxes.SecondZoneWidthText);
      boxes.layout == ZoneLayout::Cor && width && (*width == 3 || *width == 6)) {
    second.step = *width;
    second.stepsFrom = *width == 6 ? -3 : 0;
    second.stepNamed = ZoneMeridianNamed(boxes.SecondZoneWidthText);
  }
  return {{MeridianBounds(QStringLiteral("第一带子午线")), &MultiZoneBoxes::CentralMeridianText},
          {second, &MultiZoneBoxes::SecondCentralMeridianText}};
}

Made<MultiZoneJob> MakeMultiZoneJob(const MultiZoneBoxes& boxes) {
  const auto refuse = [](const QString& text, const char* box) {
    return BoxRefusal{text, kMultiZoneTitle, Icon::Critical, QLatin1String(box)};
  };
  MultiZoneJob job;
  // A .cor run takes its meridians in degrees as typed, every other in ddd.mmss.
  const bool dms = boxes.layout != ZoneLayout::Cor;
  const JobBox fields[] = {{boxes.CentralMeridianText, job.CentralMeridian, u"第一带子午线", "Text1"},
                           {boxes.SecondCentralMeridianText, job.SecondCentralMeridian, u"第二带子午线", "Text2"},
                           {boxes.FirstZoneWidthText, job.FirstZoneWidth, u"当前带", "Text5"},
                           {boxes.SecondZoneWidthText, job.SecondZoneWidth, u"所换带", "Text6"}};
  if (const std::optional<BoxRefusal> refused = ReadJobBoxes(fields, 2, dms, kMultiZoneTitle)) return *refused;
  if (job.CentralMeridian == 0) return refuse(QStringLiteral("第一带子午线没有赋值，请输入！"), "Text1");
  if (job.SecondCentralMeridian == 0) return refuse(QStringLiteral("第二带子午线没有赋值，请输入！"), "Text2");
  if (boxes.FirstZoneWidthText.isEmpty()) return refuse(QStringLiteral("当前带没有赋值，请输入！"), "Text5");
  if (boxes.SecondZoneWidthText.isEmpty()) return refuse(QStringLiteral("所换带没有赋值，请输入！"), "Text6");
  if (boxes.InputFileName.isEmpty()) {
    return BoxRefusal{QStringLiteral("请选择原始数据文件！"), QString(), Icon::None, QStringLiteral("Text7")};
  }
  // The run reads the file the input box shows.
  job.InputFileName = TrimBlanks(boxes.InputFileName);
  job.ConverterOptionText = TrimBlanks(boxes.SaveFileName);
  if (boxes.report) job.ReportFileName = ZoneChangeReportName(job.InputFileName);
  if (job.InputFileName == job.ConverterOptionText || SameFile(job.InputFileName, job.ConverterOptionText)) {
    return refuse(QStringLiteral("原始与保存两个文件名重复。"), "Text8");
  }
  if (boxes.corOutput && !boxes.corInput) return refuse(QStringLiteral("保存数据格式不能为*.COR形式。"), "Option6");
  if (boxes.layout == ZoneLayout::Cor && boxes.system && *boxes.system != ZoneSystem::Series54) {
    return refuse(QStringLiteral("山维.cor数据只能选用1954年北京坐标系(pc-1500)换带！"), "Option14");
  }
  // The .cor run writes y with the second zone's number in front: a zone of the typed width must
  // have a whole one.
  if (!WithinBounds(job.SecondCentralMeridian,
                    BoundsOf(MultiZoneBoundedBoxes(boxes), &MultiZoneBoxes::SecondCentralMeridianText))) {
    return refuse(ZoneNumberFault(boxes.SecondZoneWidthText, job.SecondZoneWidth, boxes.SecondCentralMeridianText,
                                  job.SecondCentralMeridian),
                  "Text2");
  }
  job.yWith500km = boxes.yWith500km;
  job.system = boxes.system;
  job.InputLayoutCode = boxes.layout;
  job.OutputLayoutCode = boxes.rows;
  return job;
}

std::optional<int> ChangeZoneOfFile(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                    const Parallelism& parallelism) {
  if (!job.system) return std::nullopt;
  switch (*job.system) {
    case ZoneSystem::Series54:
      if (job.InputLayoutCode == ZoneLayout::Cor) return ZoneChangeMultiCor(job, ui, dialog);
      return ZoneChangeMultiSeries54(job, ui, dialog, parallelism);
    case ZoneSystem::Numeric54: return ZoneChangeMulti54(job, ui, dialog, parallelism);
    case ZoneSystem::Numeric80: return ZoneChangeMulti80(job, ui, dialog, parallelism);
  }
  return std::nullopt;
}

std::optional<int> ZoneChangeMultiSeries54(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                           const Parallelism& parallelism) {
  return ZoneRun(job, Engine::Series54, ui, dialog, parallelism).run();
}

std::optional<int> ZoneChangeMulti54(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                     const Parallelism& parallelism) {
  return ZoneRun(job, Engine::Numeric54, ui, dialog, parallelism).run();
}

std::optional<int> ZoneChangeMulti80(const MultiZoneJob& job, Ui& ui, ZoneChangePort& dialog,
                                     const Parallelism& parallelism) {
  return ZoneRun(job, Engine::Numeric80, ui, dialog, parallelism).run();
}

}  // namespace velmora
