// Single-point projection and zone change on the three formula sets.
//
// Projection: the typed ddd.mmss values become decimal degrees (DmsInputDegrees, the meridians MeridianDegrees), the numeric
// formulas of the chosen system run in double precision unrounded, and only the box texts are
// rounded: x with "#######0.000", the displayed y (natural y + 500000 in y mode "500") with
// "#########0.000", B and L as D°MM′SS.SSSS″.
//
// Zone change, two passes: pass 1 takes x and the natural y (typed y less C, C = 500000 in mode
// "500", 0 in mode "0") from the first meridian L1 to the second L2; pass 2 takes the result back
// from L2 to L1 as a check.
// - Series (1954 pocket-computer set): each pass is SeriesZoneChange; coordinates as three-decimal
//   number texts (" 480.56"), B, L and γ′ as D°MM′SS.SSSSS″ of radians. No report.
// - 1954 numeric: NumericInverse with L1 gives B°, L°; NumericForward and NumericConvergence with L2
//   give x′, y′, γ′; the longitude shown is L2 + (L° − L2). Coordinates rounded to four decimals.
// - 1980 numeric: the same, except that the forward and the convergence turn angles into radians
//   with ρ″ = 206264.80622 (the 1954 value) instead of the 1980 system's 206264.806; the inverse
//   keeps 206264.806's companions. Pass 1 rounds to three decimals, pass 2 to four.
// The numeric coordinate boxes show the rounded value as a plain number text: 480.3715 is "480.372"
// and a whole value "480" (the mask's "480." would leave a bare point).
//
// Decisions:
// - A footpoint latitude that does not converge (slots used up, equal residuals, x at the pole)
//   would end in a division by zero; the series engine shows "底点纬度迭代不收敛，无法计算！" and
//   leaves every box as it was.
// - Report line 1 is "\" and the name after the last separator of either kind, so a path without
//   "\" (every path on Linux) has a name there too.
// - A report file that cannot be created is named in a message with its cause, and the boxes of
//   pass 1 stay filled.
// - An x beyond the meridian arc to the pole (a typed extra digit) would show N = -5.98E+92 or
//   B = 475°, and a latitude beyond ±90° has no projection; such inputs, and results outside the
//   formulas' domain, are refused with a message (naming the point in the zone change) and no box
//   is filled.
// - The forward reduced B and L into [0, 360) before its test: B = −30 was refused as "纬度超出±90°"
//   (it was 330), a longitude of 1210° was projected as 130°, 60 minutes were taken as a degree. The
//   typed angles now go through the domain test the multi-point forward shares
//   (ReadGeographicInput). An inverse or zone change whose longitude lies farther than 10° from the
//   central meridian (a y with an extra digit gave L = 225°) is refused like one beyond the pole.
#include "geodesy/single_point.h"

#include <cmath>
#include <iterator>
#include <optional>

#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "geodesy/geodesy_boxes.h"
#include "geodesy/series_formulas.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace velmora {

namespace {

double YConstant(const GeodesyPointBlock& block) { return block.YModeText == u"500" ? 500000 : 0; }

ProjectionBoxes Refused(const QString& text) { return {QString(), QString(), text}; }

ProjectionBoxes Forward(GeodeticSystem system, GeodesyPointBlock& block) {
  const double l0 = MeridianDegrees(block.CentralMeridian);
  const GeographicInput in = ReadGeographicInput(QString(), block.PointNorth, block.PointEast, true, l0);
  if (!in.refusal.isEmpty()) return Refused(in.refusal);
  const PlanePoint p = NumericForward(system, in.b, in.l, l0);
  if (!PlaneResultSound(system, p.x, p.y)) {
    return Refused(ResultOutsideMessage(QString(), block.PointNorth, block.PointEast));
  }
  const double shownY = p.y + YConstant(block);
  block.PointEast = shownY;
  return {FormatMask(p.x, u"#######0.000"), FormatMask(shownY, u"#########0.000"), QString()};
}

ProjectionBoxes Inverse(GeodeticSystem system, const GeodesyPointBlock& block) {
  if (!NorthInDomain(system, block.PointNorth)) return Refused(NorthOutsideMessage(system, QString(), block.PointNorth));
  const double y = block.PointEast - YConstant(block);
  const double l0 = MeridianDegrees(block.CentralMeridian);
  const GeographicPoint g = NumericInverse(system, block.PointNorth, y, l0);
  if (!GeographicResultSound(g.b, g.l, l0)) {
    return Refused(ResultOutsideMessage(QString(), block.PointNorth, block.PointEast));
  }
  return {DegreesToDmsText(g.b), DegreesToDmsText(g.l), QString()};
}

QString RoundedPlain(double value, int decimals) {
  return PlainNumber(RoundHalfAwayFromZero(value, decimals));
}

QString ThreeDecimalText(double value) { return NumberText(RoundHalfAwayFromZero(value, 3)); }

void ShowRefusal(Ui& ui, const QString& text) { ui.message(text, Buttons::Ok, Icon::Critical, kZoneChangeTitle); }

void ShowNoFootpoint(Ui& ui) { ShowRefusal(ui, QStringLiteral("底点纬度迭代不收敛，无法计算！")); }

// One numeric pass from meridian `from` to meridian `to` (decimal degrees).
struct NumericPass {
  double x = 0, y = 0;  // natural y
  double gamma = 0;     // degrees
  double b = 0, l = 0;  // degrees; l = to + (L° − to)
  bool sound = false;   // x, B, L and the new x, y all inside the formulas' domain
};

NumericPass RunNumericPass(GeodeticSystem system, double x, double y, double from, double to, double rho) {
  const GeographicPoint g = NumericInverse(system, x, y, from);
  const PlanePoint p = NumericForward(system, g.b, g.l, to, rho);
  NumericPass r;
  r.sound = NorthInDomain(system, x) && GeographicResultSound(g.b, g.l, from) && GeographicResultSound(g.b, g.l, to) &&
            PlaneResultSound(system, p.x, p.y);
  r.x = p.x;
  r.y = p.y;
  r.gamma = NumericConvergence(system, g.b, g.l, to, rho);
  r.b = g.b;
  r.l = to + (g.l - to);
  return r;
}

class ReportLines {
 public:
  explicit ReportLines(TextWriter& w) : w_(w) {}
  void text(const QString& line) { w_.writeLine(line); }
  void empty() { w_.endLine(); }
  void masked(const char* label, double value, const char* mask) {
    w_.writeAscii(label);
    w_.writeMask(value, mask);
    w_.endLine();
  }
  void bare(const QString& label, double value) {
    w_.write(label);
    w_.writeBare(value);
    w_.endLine();
  }

 private:
  TextWriter& w_;
};

ZoneChangeOutcome NumericZoneChange(GeodeticSystem system, const GeodesyPointBlock& block, Ui& ui) {
  const bool is1980 = system == GeodeticSystem::Xian1980;
  // The 1980 zone change turns angles into radians with the 1954 ρ″ in its forward and convergence.
  const double rho = is1980 ? 206264.80622 : 0;
  const int firstDecimals = is1980 ? 3 : 4;
  const double c = YConstant(block);
  const double l1 = MeridianDegrees(block.CentralMeridian);
  const double l2 = MeridianDegrees(block.SecondCentralMeridian);

  ZoneChangeOutcome out;
  if (!NorthInDomain(system, block.PointNorth)) {
    ShowRefusal(ui, NorthOutsideMessage(system, block.PointName, block.PointNorth));
    return out;
  }
  const NumericPass one = RunNumericPass(system, block.PointNorth, block.PointEast - c, l1, l2, rho);
  // Pass 2 starts from pass 1's result, so both are tested before a box or a report line is filled.
  if (!one.sound || !RunNumericPass(system, one.x, one.y, l2, l1, rho).sound) {
    ShowRefusal(ui, ResultOutsideMessage(block.PointName, block.PointNorth, block.PointEast));
    return out;
  }
  out.boxes.north = RoundedPlain(one.x, firstDecimals);
  out.boxes.east = RoundedPlain(one.y + c, firstDecimals);
  out.boxes.convergence = DegreesToDmsText(one.gamma);
  out.boxes.latitude = DegreesToDmsText(one.b);
  out.boxes.longitude = DegreesToDmsText(one.l);
  out.firstPass = true;

  TextWriter writer;
  const bool report = block.ReportFlag;
  // A report that cannot be made is named with its cause, the boxes of pass 1 filled; a report kept
  // by the user's answer ends the run with nothing shown and nothing written.
  if (report && !OutputNamesMayBeWritten(ui, {block.ReportFileName}, kZoneChangeTitle)) return out;
  if (report && !MayReplaceOutputs(ui, {block.ReportFileName}, kZoneChangeTitle)) return {};
  if (report && !writer.open(block.ReportFileName, TextWriter::Mode::WholeOrNothing)) {
    ui.message(WriteFailedText(block.ReportFileName,
                               QStringLiteral("计算报告文件无法建立，请检查文件名与路径：") + block.ReportFileName),
               Buttons::Ok, Icon::Critical, kZoneChangeTitle);
    return out;
  }
  ReportLines r(writer);
  if (report) {
    r.text(ReportFirstLine(block.ReportFileName));
    r.empty();
    r.text(is1980 ? QStringLiteral("换带计算报告") : QStringLiteral("单点换带计算报告"));
    r.empty();
    r.text(is1980 ? QStringLiteral("1980西安坐标系") : QStringLiteral("1954北京坐标系"));
    r.empty();
    r.bare(QStringLiteral("第一带中央子午线="), block.CentralMeridian);
    r.empty();
    r.bare(QStringLiteral("第二带中央子午线="), block.SecondCentralMeridian);
    r.empty();
    r.text(QStringLiteral("已知数据"));
    r.empty();
    r.text(QStringLiteral("点名：") + block.PointName);
    r.masked("N=", block.PointNorth, "#######0.000");
    r.masked("E=", block.PointEast, "#########0.000");
    r.empty();
    r.text(QStringLiteral("计算结果"));
    r.empty();
    r.text(QStringLiteral("点名：") + block.PointName);
    r.masked("N=", one.x, "#######0.000");
    r.masked("E=", one.y + c, "#########0.000");
    r.text(QStringLiteral("g=") + out.boxes.convergence);
    r.empty();
    r.text(QStringLiteral("B=") + out.boxes.latitude);
    r.text(QStringLiteral("L=") + out.boxes.longitude);
    r.empty();
  }

  const NumericPass two = RunNumericPass(system, one.x, one.y, l2, l1, rho);
  out.boxes.checkNorth = RoundedPlain(two.x, 4);
  out.boxes.checkEast = RoundedPlain(two.y + c, 4);
  out.boxes.checkLatitude = DegreesToDmsText(two.b);
  out.boxes.checkLongitude = DegreesToDmsText(two.l);
  out.secondPass = true;

  if (report) {
    r.text(QStringLiteral("反算校核"));
    r.empty();
    r.text(QStringLiteral("点名：") + block.PointName);
    r.empty();
    r.masked("N=", two.x, "#######0.000");
    r.masked("E=", two.y + c, "#########0.000");
    r.empty();
    if (!writer.commit()) {
      ui.message(WriteFailedText(block.ReportFileName,
                                 QStringLiteral("计算报告文件写入失败，请检查文件名与路径：") + block.ReportFileName),
                 Buttons::Ok,
                 Icon::Critical, kZoneChangeTitle);
    }
  }
  return out;
}

}  // namespace

ProjectionBoxes GaussForwardSingle54(GeodesyPointBlock& block) { return Forward(GeodeticSystem::Beijing1954, block); }
ProjectionBoxes GaussForwardSingle80(GeodesyPointBlock& block) { return Forward(GeodeticSystem::Xian1980, block); }
ProjectionBoxes GaussInverseSingle54(const GeodesyPointBlock& block) {
  return Inverse(GeodeticSystem::Beijing1954, block);
}
ProjectionBoxes GaussInverseSingle80(const GeodesyPointBlock& block) {
  return Inverse(GeodeticSystem::Xian1980, block);
}

std::vector<BoundedBox<SingleProjectionBoxes>> SingleProjectionBoundedBoxes() {
  return {{MeridianBounds(QStringLiteral("中央子午线")), &SingleProjectionBoxes::CentralMeridianText}};
}

Made<SingleProjectionJob> MakeSingleProjectionJob(const SingleProjectionBoxes& boxes) {
  // An empty or damaged box would be computed as 0 (a point on the equator, a meridian at 0°).
  const struct {
    const QString& text;
    QString name;
    const char* box;
  } typed[] = {{boxes.CentralMeridianText, QStringLiteral("中央子午线"), "Text5"},
               {boxes.FirstText, boxes.firstName, "Text1"},
               {boxes.SecondText, boxes.secondName, "Text2"}};
  double values[3] = {};
  for (size_t i = 0; i < std::size(typed); ++i) {
    const QString& text = typed[i].text;
    const std::optional<double> v = IsBlankField(text) ? std::nullopt : StrictNumber(text);
    if (!v) {
      return BoxRefusal{typed[i].name + (IsBlankField(text) ? QStringLiteral("没有赋值！")
                                                             : QStringLiteral("不是数字：") + ShortExcerpt(text)),
                        kSingleProjectionTitle, Icon::Critical, QLatin1String(typed[i].box)};
    }
    values[i] = *v;
  }
  if (!MeridianInputDegrees(values[0], true)) {
    return BoxRefusal{MeridianBoxMessage(typed[0].name, ShortExcerpt(boxes.CentralMeridianText), true),
                      kSingleProjectionTitle, Icon::Critical, QStringLiteral("Text5")};
  }
  if (!boxes.inverse && (values[2] > 360 || values[1] > 360)) {
    return BoxRefusal{QStringLiteral("已知数据有问题，超出正常大地经纬度！"), QStringLiteral("正算错误提示"),
                      Icon::Critical, values[1] > 360 ? QStringLiteral("Text1") : QStringLiteral("Text2")};
  }
  return SingleProjectionJob{values[0], values[1], values[2], boxes.inverse, boxes.is1954, boxes.yWith500km};
}

ProjectionBoxes ProjectSinglePoint(const SingleProjectionJob& job) {
  GeodesyPointBlock block;
  block.CentralMeridian = job.CentralMeridian;
  block.PointNorth = job.first;
  block.PointEast = job.second;
  block.YModeText = job.yWith500km ? QStringLiteral("500") : QStringLiteral("0");
  const GeodeticSystem system = job.is1954 ? GeodeticSystem::Beijing1954 : GeodeticSystem::Xian1980;
  return job.inverse ? Inverse(system, block) : Forward(system, block);
}

ZoneChangeOutcome ZoneChangeSingleSeries54(const GeodesyPointBlock& block, Ui& ui) {
  if (!NorthInDomain(GeodeticSystem::Beijing1954, block.PointNorth)) {
    ShowRefusal(ui, NorthOutsideMessage(GeodeticSystem::Beijing1954, block.PointName, block.PointNorth));
    return {};
  }
  const bool with500 = block.YModeText == u"500";
  const SeriesZoneChangeResult one =
      SeriesZoneChange(block.PointNorth, block.PointEast, with500, block.CentralMeridian, block.SecondCentralMeridian);
  const SeriesZoneChangeResult two =
      one.ok ? SeriesZoneChange(one.x, one.y, with500, block.SecondCentralMeridian, block.CentralMeridian)
             : SeriesZoneChangeResult{};
  ZoneChangeOutcome out;
  if (!one.ok || !two.ok) {
    ShowNoFootpoint(ui);
    return out;
  }
  if (!SeriesResultSound(one, YConstant(block), MeridianDegrees(block.SecondCentralMeridian)) ||
      !SeriesResultSound(two, YConstant(block), MeridianDegrees(block.CentralMeridian))) {
    ShowRefusal(ui, ResultOutsideMessage(block.PointName, block.PointNorth, block.PointEast));
    return out;
  }
  out.boxes.north = ThreeDecimalText(one.x);
  out.boxes.east = ThreeDecimalText(one.y);
  out.boxes.convergence = RadiansToDmsText(one.gamma);
  out.boxes.latitude = RadiansToDmsText(one.b);
  out.boxes.longitude = RadiansToDmsText(one.l);
  out.boxes.checkNorth = ThreeDecimalText(two.x);
  out.boxes.checkEast = ThreeDecimalText(two.y);
  out.boxes.checkLatitude = RadiansToDmsText(two.b);
  out.boxes.checkLongitude = RadiansToDmsText(two.l);
  out.firstPass = out.secondPass = true;
  return out;
}

ZoneChangeOutcome ZoneChangeSingle54(const GeodesyPointBlock& block, Ui& ui) {
  return NumericZoneChange(GeodeticSystem::Beijing1954, block, ui);
}
ZoneChangeOutcome ZoneChangeSingle80(const GeodesyPointBlock& block, Ui& ui) {
  return NumericZoneChange(GeodeticSystem::Xian1980, block, ui);
}

QString SingleReportFileName(const QString& typed) {
  const QString name = TrimBlanks(typed);
  QString base = name;
  const QString tail = name.right(4).toLower();
  for (const char* ext : {".txt", ".csv", ".ism", ".dat", ".hdb"}) {
    if (tail == QLatin1String(ext)) {
      base = name.left(name.size() - 4);
      break;
    }
  }
  return TrimBlanks(base) + QStringLiteral(".hdb");
}

QString ReportFirstLine(const QString& path) { return u'\\' + FileNameOf(path); }

}  // namespace velmora

namespace velmora {

std::vector<BoundedBox<SingleZoneChangeBoxes>> SingleZoneChangeBoundedBoxes() {
  return {{MeridianBounds(QStringLiteral("第一带子午线")), &SingleZoneChangeBoxes::CentralMeridianText},
          {MeridianBounds(QStringLiteral("第二带子午线")), &SingleZoneChangeBoxes::SecondCentralMeridianText}};
}

Made<SingleZoneChangeJob> MakeSingleZoneChangeJob(const SingleZoneChangeBoxes& boxes) {
  SingleZoneChangeJob job;
  const JobBox fields[] = {{boxes.CentralMeridianText, job.CentralMeridian, u"第一带子午线", "Text1"},
                           {boxes.SecondCentralMeridianText, job.SecondCentralMeridian, u"第二带子午线", "Text2"},
                           {boxes.NorthText, job.north, u"北坐标", "Text3"},
                           {boxes.EastText, job.east, u"东坐标", "Text4"},
                           {boxes.FirstZoneWidthText, job.FirstZoneWidth, u"当前带", "Text9"},
                           {boxes.SecondZoneWidthText, job.SecondZoneWidth, u"所求带", "Text10"}};
  if (const std::optional<BoxRefusal> refused = ReadJobBoxes(fields, 2, true, kZoneChangeTitle)) return *refused;
  const auto refuse = [](const char16_t* text, const char* box) {
    return BoxRefusal{QString::fromUtf16(text), kZoneChangeTitle, Icon::Critical, QLatin1String(box)};
  };
  job.PointName = TrimBlanks(boxes.PointNameText);
  if (job.CentralMeridian == 0) return refuse(u"第一带子午线没有赋值！", "Text1");
  if (job.SecondCentralMeridian == 0) return refuse(u" 第二带子午线没有赋值！", "Text2");
  if (job.north == 0 || job.east == 0) return refuse(u"坐标没有赋值！", job.north == 0 ? "Text3" : "Text4");
  if (job.FirstZoneWidth == 0 || job.SecondZoneWidth == 0) {
    return refuse(u"带数没有明确！", job.FirstZoneWidth == 0 ? "Text9" : "Text10");
  }
  if (boxes.report && TrimBlanks(boxes.ReportFileNameText).isEmpty()) return refuse(u"没有选择保存文件！", "Text19");
  if (boxes.report) job.ReportFileName = SingleReportFileName(boxes.ReportFileNameText);
  job.system = boxes.system;
  job.yWith500km = boxes.yWith500km;
  return job;
}

ZoneChangeOutcome ChangeZoneOfPoint(const SingleZoneChangeJob& job, Ui& ui) {
  GeodesyPointBlock block;
  block.CentralMeridian = job.CentralMeridian;
  block.SecondCentralMeridian = job.SecondCentralMeridian;
  block.PointNorth = job.north;
  block.PointEast = job.east;
  block.FirstZoneWidth = job.FirstZoneWidth;
  block.SecondZoneWidth = job.SecondZoneWidth;
  block.PointName = job.PointName;
  block.YModeText = job.yWith500km ? QStringLiteral("500") : QStringLiteral("0");
  block.ReportFlag = !job.ReportFileName.isEmpty();
  block.ReportFileName = job.ReportFileName;
  switch (job.system) {
    case SingleZoneSystem::Series54: return ZoneChangeSingleSeries54(block, ui);
    case SingleZoneSystem::Numeric54: return ZoneChangeSingle54(block, ui);
    case SingleZoneSystem::Numeric80: return ZoneChangeSingle80(block, ui);
    case SingleZoneSystem::None: break;
  }
  return {};
}

}  // namespace velmora
