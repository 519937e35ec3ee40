// Land-occupation lines.
//
// Method (doubles; pi = 3.1415926 as in the azimuths): each centre point is offset to both sides by
// its per-side widths. At an interior corner point (codes zyd, zd, yzd in any letter case) the
// direction is the bisector of its two legs, m = (b + f) / 2 of the azimuths back and forward, the
// left side being m when b < f and m + pi otherwise; the offset is laid off along it unchanged (no
// 1/sin correction), as the stored land plans were drawn. Every other point takes the perpendicular
// of its outgoing leg (the last place: of its incoming leg). A leg runs to the nearest point at
// another place, so a row repeated at the same coordinates has the lines of a single row.
// Directions are not reduced to [0, 2pi).
// Offset point: X = N + w cos(theta), Y = E + w sin(theta).
//
// Decisions:
// - A width or coordinate that is not a number, or a 1001st point, ends the run like a comma error,
//   naming the line, rather than running on with 0 or past the point arrays.
// - A run needs two points and says so, writing no file and drawing nothing: a single point has no
//   other end but the coordinate origin (an input without points likewise, as its drawing would
//   hold polylines without vertices).
// - An unknown input layout, which would read nothing, is refused before any file is opened, as is
//   an output that names the input.
// - A drawing that cannot be written is named in a message.
// - A row repeated at the same place (the alignment tool writes a whole station that falls on a
//   turning point, curve end or the last point twice) would have a zero-length leg, whose azimuth
//   of 0 lays the lines onto the centre line and swaps their sides. So each leg runs to the nearest
//   point elsewhere, and repeated rows give the lines of a single row; a run whose points all lie
//   at one place has no direction and is refused like a single point.
#include "alignment/land_occupation.h"

#include <cmath>
#include <optional>

#include "alignment/alignment_input.h"
#include "alignment/alignment_port.h"
#include "alignment/alignment_view.h"
#include "alignment/angle_texts.h"
#include "drawing/dxf_writer.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "platform/choice_table.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "alignment/alignment_state.h"

namespace velmora {
namespace {

const QString kErrorTitle = QStringLiteral("土地占地线数据读取错误提示！");

const char16_t* const kMissingComma[] = {u"第一个逗号不存在。", u"第二个逗号不存在。", u"第三个逗号不存在。",
                                         u"第四个逗号不存在。", u"第五个逗号不存在！。", u"第六个逗号不存在！。"};

enum Line { LeftPermanent, LeftTemporary, RightPermanent, RightTemporary };

struct LineFile {
  Line line;
  const char16_t* prefix;
  const char16_t* layer;
};
constexpr LineFile kLines[] = {{LeftPermanent, u"左永", u"左永久线"},
                               {LeftTemporary, u"左临", u"左临时线"},
                               {RightPermanent, u"右永", u"右永久线"},
                               {RightTemporary, u"右临", u"右临时线"}};

const OffsetPoint& PointOf(const LandOccupationOffsets& o, Line line) {
  switch (line) {
    case LeftPermanent: return o.LeftPermanent;
    case LeftTemporary: return o.LeftTemporary;
    case RightPermanent: return o.RightPermanent;
    case RightTemporary: return o.RightTemporary;
  }
  return o.LeftPermanent;
}

const QString& FileNameOf(const LandOccupationJob& job, Line line) {
  switch (line) {
    case LeftPermanent: return job.LeftPermanentFileName;
    case LeftTemporary: return job.LeftTemporaryFileName;
    case RightPermanent: return job.RightPermanentFileName;
    case RightTemporary: return job.RightTemporaryFileName;
  }
  return job.LeftPermanentFileName;
}

using M = LandDrawingMode;
constexpr ChoiceWord<LandInputLayout> kLayoutWords[] = {{LandInputLayout::TwoWidths, "hanS1S2"},
                                                        {LandInputLayout::OneWidth, "hanS1"}};
constexpr ChoiceWord<LandWidthRule> kRuleWords[] = {{LandWidthRule::RelativeFullWidths, "xiangduiquankuan"},
                                                    {LandWidthRule::HalfWidths, "bankuan"},
                                                    {LandWidthRule::AbsoluteFullWidths, "jueduiquankuan"}};
constexpr ChoiceWord<LandDrawingMode> kModeWords[] = {{M::BothSidesTwoLines, "twoDXtwo"}, {M::LeftTwoLines, "zuoDXtwo"},
                                                      {M::RightTwoLines, "youDXtwo"},     {M::BothSidesOneLine, "twoDXone"},
                                                      {M::LeftOneLine, "zuoDXone"},       {M::RightOneLine, "youDXone"}};

// The drawing's ending and the line files of each mode (left permanent, left temporary, right
// permanent, right temporary).
struct ModeNames {
  LandDrawingMode mode;
  const char16_t* drawing;
  bool files[4];
};
constexpr ModeNames kModeNames[] = {
    {M::BothSidesTwoLines, u"（绘五线）.dxf", {true, true, true, true}},
    {M::LeftTwoLines, u"（绘左三线）.dxf", {true, true, false, false}},
    {M::RightTwoLines, u"（绘右三线）.dxf", {false, false, true, true}},
    {M::BothSidesOneLine, u"（绘三线）.dxf", {true, false, true, false}},
    {M::LeftOneLine, u"（绘二线）.dxf", {true, false, false, false}},
    {M::RightOneLine, u"（绘二线）.dxf", {false, false, true, false}},
};

const ModeNames& NamesOf(LandDrawingMode mode) {
  for (const ModeNames& m : kModeNames) {
    if (m.mode == mode) return m;
  }
  return kModeNames[0];
}

// The lines of each mode, in the order of their files and polylines.
std::vector<Line> LinesOf(LandDrawingMode mode) {
  std::vector<Line> lines;
  for (Line l : {LeftPermanent, LeftTemporary, RightPermanent, RightTemporary}) {
    if (NamesOf(mode).files[l]) lines.push_back(l);
  }
  return lines;
}

// The output box without the ending of a table or text file.
QString BaseName(const QString& name) {
  QString base = name;
  const QString four = base.right(4).toLower();
  if (four == u".txt" || four == u".csv" || four == u".dat" || four == u".xls") base.chop(4);
  if (base.right(5).toLower() == u".xlsx") base.chop(5);
  return TrimBlanks(base);
}

bool IsCorner(const QString& code) { return code == u"zyd" || code == u"zd" || code == u"yzd"; }

// The nearest point before (step −1) or after (step 1) point i that lies elsewhere.
std::optional<size_t> NearestDistinct(const std::vector<LandOccupationPoint>& p, size_t i, int step) {
  for (size_t j = i; step < 0 ? j > 0 : j + 1 < p.size();) {
    j = step < 0 ? j - 1 : j + 1;
    if (p[j].N != p[i].N || p[j].E != p[i].E) return j;
  }
  return std::nullopt;
}

// Reads every point; nullopt after a message naming the faulty line.
std::optional<std::vector<LandOccupationPoint>> ReadLandPoints(TextReader& in, const QString& fileName, bool twoWidths,
                                                               LandWidthRule rule, Ui& ui) {
  const int expected = twoWidths ? 6 : 5;
  std::vector<LandOccupationPoint> points;
  // A refusal names the line by its text and its place in the file.
  qint64 lineNumber = 0;
  const auto fail = [&](const QString& message, const QString& line) {
    ui.message(WithFileLine(message + ShortExcerpt(line), fileName, lineNumber), Buttons::Ok, Icon::Critical, kErrorTitle);
    return std::nullopt;
  };
  QString line;
  CommaFields fields;
  while (in.readLine(line)) {
    ++lineNumber;
    if (IsBlankLine(line)) continue;
    const int fault = fields.split(line, expected);
    if (fault >= 0 && fault < expected) return fail(QString::fromUtf16(kMissingComma[fault]), line);
    if (fault == expected) {
      return fail(twoWidths ? QStringLiteral("行数据存在第7个逗号，数据格式有问题！。")
                            : QStringLiteral("行数据存在第6个逗号，数据格式有问题！。"),
                  line);
    }
    if (static_cast<int>(points.size()) == kMaxLandPoints) {
      return fail(QStringLiteral("点数超过1000个，本行及以后的数据无法计算："), line);
    }
    const auto field = [&](int f) { return fields.field(f); };
    bool numbersOk = true;
    const auto number = [&](int f) { return fields.strictNumber(f, numbersOk); };
    LandOccupationPoint p;
    p.name = TrimBlanks(field(1));
    p.code = TrimBlanksLeft(field(2)).toLower();
    p.E = number(3);
    p.N = number(4);
    // The route's point file leaves the height of a whole station empty: nobody measured it.
    p.H = IsBlankField(field(5)) ? kNoHeight : number(5);
    p.S1 = number(6);
    if (twoWidths) p.S2 = number(7);
    if (!numbersOk) {
      // The first field that is no number, named so that an empty one is told from a typo.
      // The height may be empty (kNoHeight): a width typo after it is the fault.
      const QString which = FirstFaultyField(fields, 3, twoWidths ? 7 : 6, false, 5);
      return fail(QStringLiteral("行数据存在不是数字的坐标、高程或宽度，数据格式有问题！。") + which, line);
    }
    // A negative width would lay the left line on the right of the centre line and the right on the
    // left.
    if (p.S1 < 0 || (twoWidths && p.S2 < 0)) {
      return fail(QStringLiteral("点 %1 的占地宽度 %2 小于0，宽度必须不小于0，数据格式有问题！。")
                      .arg(p.name, ShortExcerpt(TrimBlanks(field(p.S1 < 0 ? 6 : 7)))),
                  line);
    }
    // Under the rules whose temporary width includes the permanent one, a smaller temporary width
    // would draw the temporary line inside the permanent strip.
    if (twoWidths && rule != LandWidthRule::RelativeFullWidths && p.S2 < p.S1) {
      return fail(QStringLiteral("点 %1 的临时占地宽度 %2 小于永久占地宽度 %3，临时宽度包含永久宽度，数据格式有问题！。")
                      .arg(p.name, ShortExcerpt(TrimBlanks(field(7))), ShortExcerpt(TrimBlanks(field(6)))),
                  line);
    }
    points.push_back(std::move(p));
  }
  // A line past the reader's bound ended the reading, not the file.
  if (in.stopped()) {
    ui.message(ReadStopMessage(fileName, in), Buttons::Ok, Icon::Critical, kErrorTitle);
    return std::nullopt;
  }
  return points;
}

void WriteRow(TextWriter& out, const QString& first, const QString& second, double e, double n, double h) {
  out.write(first);
  out.writeAscii(",");
  out.write(second);
  out.writeAscii(",");
  out.writeMask(e, "########0.00");
  out.writeAscii(",");
  out.writeMask(n, "#######0.00");
  out.writeAscii(",");
  out.write(HeightText(h));
  out.endLine();
}

QString FileSentence(size_t lines) {
  switch (lines) {
    case 4: return QStringLiteral("同时自动生成六个文件。");
    case 2: return QStringLiteral("同时自动生成四个文件。");
    default: return QStringLiteral("同时自动生成三个文件。");
  }
}

}  // namespace

QLatin1String LandInputLayoutWord(LandInputLayout layout) { return WordIn(kLayoutWords, layout); }
std::optional<LandInputLayout> LandInputLayoutOf(const QString& word) { return ChoiceIn(kLayoutWords, word); }
QLatin1String LandWidthRuleWord(LandWidthRule rule) { return WordIn(kRuleWords, rule); }
std::optional<LandWidthRule> LandWidthRuleOf(const QString& word) { return ChoiceIn(kRuleWords, word); }
QLatin1String LandDrawingModeWord(LandDrawingMode mode) { return WordIn(kModeWords, mode); }
std::optional<LandDrawingMode> LandDrawingModeOf(const QString& word) { return ChoiceIn(kModeWords, word); }

Made<LandOccupationJob> MakeLandOccupationJob(const LandOccupationBoxes& boxes) {
  if (TrimBlanks(boxes.SourceFileName).isEmpty()) {  // a box of blanks names no file either
    return BoxRefusal{QStringLiteral("没有选择原始数据文件!"), {}, Icon::None, QStringLiteral("Text1")};
  }
  if (TrimBlanks(boxes.SaveFileName).isEmpty()) {
    return BoxRefusal{QStringLiteral("保存文件名没有输入"), {}, Icon::None, QStringLiteral("Text2")};
  }
  // Without a real drawing mode the run would write its centre-line file under the output box
  // itself and draw under a stale or empty name.
  const std::optional<LandDrawingMode> mode = LandDrawingModeOf(boxes.OutputFormatCode);
  if (!mode) return BoxRefusal{QStringLiteral("请在“保存格式”中选择要绘制的占地线！"), kErrorTitle, Icon::Critical, {}};
  const ModeNames* names = &NamesOf(*mode);
  LandOccupationJob job;
  job.SourceFileName = TrimBlanks(boxes.SourceFileName);
  job.OutputFormatCode = *mode;
  // A rule word of none of the options (from the settings file) leaves the widths as read.
  job.DistanceModeCode = LandWidthRuleOf(boxes.DistanceModeCode).value_or(LandWidthRule::HalfWidths);
  const QString base = BaseName(TrimBlanks(boxes.SaveFileName));
  job.DxfFileName = base + QString::fromUtf16(names->drawing);
  job.SaveFileName = base + QStringLiteral("(中轴线).dat");
  const char16_t* const suffixes[] = {u"(左永久).dat", u"(左临时).dat", u"(右永久).dat", u"(右临时).dat"};
  QString* const fields[] = {&job.LeftPermanentFileName, &job.LeftTemporaryFileName, &job.RightPermanentFileName,
                             &job.RightTemporaryFileName};
  QStringList outputs{job.SaveFileName, job.DxfFileName};
  for (int k = 0; k < 4; ++k) {
    if (!names->files[k]) continue;
    *fields[k] = base + QString::fromUtf16(suffixes[k]);
    outputs << *fields[k];
  }
  for (const QString& out : outputs) {
    if (OutputIsInput(out, job.SourceFileName)) return BoxRefusal{OutputIsInputMessage(), kErrorTitle, Icon::Critical, {}};
  }
  // A layout word of none of the options (from the settings file) reads nothing.
  const std::optional<LandInputLayout> layout = LandInputLayoutOf(boxes.LandInputLayoutCode);
  if (!layout) {
    return BoxRefusal{QStringLiteral("数据格式“") + boxes.LandInputLayoutCode + QStringLiteral("”无法读取，请选择数据格式！"),
                      kErrorTitle, Icon::Critical, {}};
  }
  job.LandInputLayoutCode = *layout;
  const bool twoLines = IsTwoLineMode(job.OutputFormatCode);
  if (twoLines && job.LandInputLayoutCode == LandInputLayout::OneWidth) {
    return BoxRefusal{QStringLiteral("数据格式与保存数据格式不是对应，请重新考虑！"), kErrorTitle, Icon::Critical, {}};
  }
  if (!twoLines && job.LandInputLayoutCode == LandInputLayout::TwoWidths) {
    job.notice = QStringLiteral("数据格式与保存数据格式不是对应，但可以绘图！");
  }
  return job;
}

const WindowModes& LandOccupationWindowModes() {
  static const WindowModes modes = {
      {"reader_two_widths", "Option1", "reader"},     {"reader_one_width", "Option2", "reader"},
      {"both_sides_two_lines", "Option6", "outputs"}, {"left_two_lines", "Option7", "outputs"},
      {"right_two_lines", "Option8", "outputs"},      {"both_sides_one_line", "Option9", "outputs"},
      {"left_one_line", "Option10", "outputs"},       {"right_one_line", "Option16", "outputs"},
  };
  return modes;
}

bool IsTwoLineMode(LandDrawingMode mode) {
  return NamesOf(mode).files[LeftTemporary] || NamesOf(mode).files[RightTemporary];
}

void ApplyWidthRule(std::vector<LandOccupationPoint>& points, LandWidthRule rule) {
  for (LandOccupationPoint& p : points) {
    const double s1 = p.S1, s2 = p.S2;
    switch (rule) {
      case LandWidthRule::RelativeFullWidths:
        p.S1 = s1 / 2;
        p.S2 = (s1 + s2) / 2;
        break;
      case LandWidthRule::AbsoluteFullWidths:
        p.S1 = s1 / 2;
        p.S2 = s2 / 2;
        break;
      case LandWidthRule::HalfWidths: break;
    }
  }
}

std::vector<LandOccupationOffsets> ComputeLandOffsets(const std::vector<LandOccupationPoint>& p, bool withTemporary) {
  const double pi = kAlignmentPi;
  const size_t n = p.size();
  std::vector<LandOccupationOffsets> out(n);
  const auto az = [&](size_t i, size_t j) { return AzimuthFromCoordinates2(p[i].N, p[i].E, p[j].N, p[j].E); };
  for (size_t i = 0; i < n; ++i) {
    // Each leg runs to the nearest point at another place: a row repeated at the same coordinates
    // (a whole station on a turning point) has no direction of its own.
    const std::optional<size_t> back = NearestDistinct(p, i, -1), ahead = NearestDistinct(p, i, 1);
    double LeftDirection = 0, RightDirection = 0;
    if (back && ahead && IsCorner(p[i].code)) {
      const double b = az(i, *back), f = az(i, *ahead), m = (b + f) / 2;
      if (b < f) {
        LeftDirection = m;
        RightDirection = m + pi;
      } else {
        RightDirection = m;
        LeftDirection = m + pi;
      }
    } else if (ahead) {
      const double f = az(i, *ahead);
      LeftDirection = f - pi / 2;
      RightDirection = f + pi / 2;
    } else if (back) {
      const double b = az(i, *back);
      LeftDirection = b + pi / 2;
      RightDirection = b + 1.5 * pi;
    }
    const auto at = [&](double theta, double w) {
      return OffsetPoint{p[i].N + std::cos(theta) * w, p[i].E + std::sin(theta) * w};
    };
    out[i].LeftPermanent = at(LeftDirection, p[i].S1);
    out[i].RightPermanent = at(RightDirection, p[i].S1);
    if (withTemporary) {
      out[i].LeftTemporary = at(LeftDirection, p[i].S2);
      out[i].RightTemporary = at(RightDirection, p[i].S2);
    }
  }
  return out;
}

void LandOccupationLines(const LandOccupationJob& job, AlignmentState state, Ui& ui, AlignmentPort& port) {
  const LandDrawingMode mode = job.OutputFormatCode;
  const std::vector<Line> lines = LinesOf(mode);
  QStringList outputs{job.SaveFileName, job.DxfFileName};
  for (Line l : lines) outputs << FileNameOf(job, l);
  for (const QString& out : outputs) {
    if (OutputIsInput(out, job.SourceFileName)) {
      ui.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, kErrorTitle);
      return;
    }
  }
  if (!MayReplaceOutputs(ui, outputs, kErrorTitle)) return;

  TextReader in;
  if (!in.open(job.SourceFileName)) {
    ui.message(CannotOpenMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  // Whole or nothing: a refused run leaves earlier line files of these names as they were.
  TextWriter centre;
  std::vector<std::unique_ptr<TextWriter>> files;
  if (!centre.open(job.SaveFileName, TextWriter::Mode::WholeOrNothing)) {
    ui.message(CannotCreateMessage(job.SaveFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  for (Line l : lines) {
    files.push_back(std::make_unique<TextWriter>());
    if (!files.back()->open(FileNameOf(job, l), TextWriter::Mode::WholeOrNothing)) {
      ui.message(CannotCreateMessage(FileNameOf(job, l)), Buttons::Ok, Icon::Critical, kErrorTitle);
      return;
    }
  }
  AlignmentDrawing drawing;
  if (!drawing.open(job.DxfFileName, ui, kErrorTitle)) return;
  auto read =
      ReadLandPoints(in, job.SourceFileName, job.LandInputLayoutCode == LandInputLayout::TwoWidths, job.DistanceModeCode, ui);
  if (!read) return;
  std::vector<LandOccupationPoint>& p = *read;
  in.close();
  // A file without a point line holds nothing to join: said so, rather than as too few points.
  if (p.empty()) {
    ui.message(NothingToDoMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  // The whole file was read without a second centre point elsewhere: a file cut before it is named
  // by the line it ends on, as every refusal of a cut file.
  if (p.size() < 2 || !NearestDistinct(p, 0, 1)) {
    ui.message(WithFileEnd(QStringLiteral("占地线至少需要两个中桩点才能确定方向，本次没有生成坐标和图形！"), job.SourceFileName),
               Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  ApplyWidthRule(p, job.DistanceModeCode);
  const std::vector<LandOccupationOffsets> o = ComputeLandOffsets(p, IsTwoLineMode(mode));

  for (size_t f = 0; f < lines.size(); ++f) {
    const LineFile& lf = kLines[lines[f]];
    for (size_t i = 0; i < p.size(); ++i) {
      const OffsetPoint& q = PointOf(o[i], lines[f]);
      WriteRow(*files[f], QString::fromUtf16(lf.prefix) + IntegerDigits(static_cast<long long>(i + 1)), p[i].name, q.Y,
               q.X, kNoHeight);
    }
  }
  for (const LandOccupationPoint& q : p) WriteRow(centre, q.name, q.code, q.E, q.N, q.H);

  drawing.draw(state, p, [&](DxfWriter& dxf) {
    DrawingRunState& run = state.run;
    const auto polyline = [&](const QString& layer, const auto& pointAt) {
      run.FrameArgA = 0.01f;
      run.FrameArgB = 0.01f;
      dxf.WriteDxfPolylineHeader(layer, run.FrameArgA, run.FrameArgB);
      for (size_t i = 0; i < p.size(); ++i) {
        const auto [x, y] = pointAt(i);
        dxf.WriteDxfVertex(layer, x, y, run.FrameArgA, run.FrameArgB);
      }
      dxf.WriteDxfSeqend(layer);
    };
    polyline(QStringLiteral("中桩线"), [&](size_t i) { return std::pair{p[i].E, p[i].N}; });
    for (Line l : lines) {
      polyline(QString::fromUtf16(kLines[l].layer), [&](size_t i) {
        const OffsetPoint& q = PointOf(o[i], l);
        return std::pair{q.Y, q.X};
      });
    }
    // Cross lines from the outermost drawn point of one side to that of the other, or to the centre.
    const QString crossLayer = QStringLiteral("中桩横线");
    const bool bothSides = mode == M::BothSidesTwoLines || mode == M::BothSidesOneLine;
    const Line from = mode == M::BothSidesTwoLines || mode == M::LeftTwoLines ? LeftTemporary
                      : mode == M::RightTwoLines                              ? RightTemporary
                      : mode == M::RightOneLine                               ? RightPermanent
                                                                              : LeftPermanent;
    const Line to = mode == M::BothSidesTwoLines ? RightTemporary : RightPermanent;
    for (size_t i = 0; i < p.size(); ++i) {
      const OffsetPoint& a0 = PointOf(o[i], from);
      // The line's end point (x east, y north): the outermost point of the other side, or the centre.
      const OffsetPoint end = bothSides ? PointOf(o[i], to) : OffsetPoint{p[i].N, p[i].E};
      const double PlanStripX = end.Y, PlanStripY = end.X;
      dxf.WriteDxfLine(crossLayer, a0.Y, a0.X, PlanStripX, PlanStripY);
    }
  });
  // Every line file, the centre file and the drawing are put in place together.
  std::vector<StagedOutput*> before(files.size());
  for (size_t f = 0; f < files.size(); ++f) before[f] = files[f].get();
  before.push_back(&centre);
  if (!drawing.end(ui, kErrorTitle, before)) return;
  ui.message(QStringLiteral("一共连接了 ：") + NumberText(static_cast<double>(p.size())) +
                 QStringLiteral(" 个横断面占地线！\r\n") + FileSentence(lines.size()),
             Buttons::Ok, Icon::Exclamation, QStringLiteral("土地占地线连接结束！"));
  port.clearInputBox();
}

}  // namespace velmora
