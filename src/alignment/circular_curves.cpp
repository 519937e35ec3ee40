// Circular curves at the turning points of a route.
//
// Method (all doubles, pi = 3.1415926 throughout, as the tools' tables were always computed):
// - Legs, azimuths and deflections as for a polyline (ComputePolyline).
// - At a flagged point, R is the number after the code's first character and, with d = |deflection|:
//   T = R tan(d/2), L = R d, E = R (1/cos(d/2) - 1), D = 2T - L. A flagged first or last point, or one
//   without deflection, keeps R with T = L = E = D = 0.
// - Chainage(i) = Chainage(i-1) + leg(i) - D(i-1): a curve shortens the route by its D.
// - At a curve point: ZY = TP - T (cos a1, sin a1), YZ = TP + T (cos a2, sin a2) as (N, E), with a1, a2
//   the incoming and outgoing azimuths; the centre lies R from ZY on the normal towards the inside
//   of the turn, (sin a, -cos a) for a left turn and (-sin a, cos a) for a right one; the marks lie
//   25 m from ZY and YZ on the same normals.
// - Whole stations: multiples of the interval counted from chainage 0, on each straight (between a
//   point or a YZ and the next ZY or point) with the straight interval, on each arc with the arc
//   interval; an arc station s metres along the arc from ZY lies at the azimuth a0 -/+ s/R from the
//   centre (a0: centre to ZY; minus for a left turn, plus for a right one).
// - Drawing: degrees = radians * 57.29578 and radians = degrees * 0.017453, both as written.
//
// Decisions:
// - A flagged point that is not a curve point (the first or last point, or a straight-through
//   point) has no curve: it is drawn and listed as a plain turning point, and the next straight
//   starts there, with no curve marks and no ZY/YZ rows that do not exist. The tables still show
//   its R with zero elements.
// - An arc interval of 0 writes no arc stations (ZY/YZ rows stay) instead of dividing by zero.
// - A layout other than the CASS point rows would read nothing; the run is refused before any file
//   is opened, rather than claiming there is no radius.
// - A drawing that cannot be written is named in a message, never reported as finished.
// - A negative radius ("r-100") gives negative curve elements and backward chainages; tangents that
//   overlap on a leg, a tangent longer than its leg and a curve at a 180° turn (T = R·tan 90°) give
//   backward or absurd chainages. They are refused, naming the point, before any result is written
//   (the outputs are whole or nothing), so no such table stands under a success message. A radius
//   of 0 at a real turn is warned about and the run goes on.
#include "alignment/circular_curves.h"

#include <algorithm>
#include <cmath>

#include "alignment/alignment_port.h"
#include "alignment/alignment_view.h"
#include "alignment/angle_texts.h"
#include "alignment/point_rows.h"
#include "alignment/turning_point_table.h"
#include "drawing/dxf_writer.h"
#include "fieldcalc/level_sections.h"
#include "platform/gbk.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "alignment/alignment_state.h"

namespace velmora {
namespace {

const QString kErrorTitle = QStringLiteral("读数据计算折角错误提示！");
const QString kTableLayer = QStringLiteral("折点标表");
const QString kLineLayer = QStringLiteral("DQpline");
const QString kStyle = QStringLiteral("HZ");
constexpr double kToDegrees = 57.29578;
constexpr double kToRadians = 0.017453;

// The four places where the drawing of the mode with whole stations differs from the drawing of
// the curve-element table.
struct CurveDrawingStyle {
  double ruleWidth;
  double rowRuleWidth;
  double firstRuleEnd;     // x of the end of the rule under the column-group titles, from x0
  double rightDeflectionX; // x of a right-turn deflection text, from x0
  double nameDx, nameDy;   // point names from their point
};
constexpr CurveDrawingStyle kCurveTableStyle{0.2, 0, 158.5, 42, 5, -5};
constexpr CurveDrawingStyle kStationsStyle{0.1, 0.1, 160.5, 41, 4, -2};

void Field(TextWriter& out) { out.writeAscii(","); }

void WriteCurveTable(TextWriter& out, const CurveRoute& r) {
  out.writeLine(u"折点成果及曲线要素表");
  out.writeLine(u"点号,里  程,左,右,R,T,E,L,X,Y,桩顶高");
  for (size_t i = 0; i < r.points.size(); ++i) {
    const AlignmentPoint& p = r.points[i];
    const TurningPointElements& e = r.elements[i];
    out.write(p.name);
    Field(out);
    out.write(ChainageText2(e.Chainage));
    Field(out);
    if (e.Deflection > 0) out.write(RadiansToDegMinText(e.Deflection));
    Field(out);
    if (e.Deflection < 0) out.write(RadiansToDegMinText(e.Deflection));
    Field(out);
    if (e.CurveFlag) {
      out.writeMask(e.Radius, "#####0.000");
      Field(out);
      out.writeMask(e.TangentLength, "#####0.00");
      Field(out);
      out.writeMask(e.ExternalDistance, "#####0.00");
      Field(out);
      out.writeMask(e.CurveLength, "#####0.00");
    } else {
      out.writeAscii(",,,");
    }
    Field(out);
    out.writeMask(p.N, "########0.00");
    Field(out);
    out.writeMask(p.E, "#######0.00");
    Field(out);
    out.write(HeightText(p.H));
    out.endLine();
  }
}

// Whole stations: how many multiples of `interval` lie in (c0, c1], and how far c0 is past the
// multiple at or before it.
struct Stations {
  long long count;
  double r;
};
Stations StationsBetween(double c0, double c1, int interval) {
  const double count = std::floor(c1 / interval) - std::floor(c0 / interval);
  return {count > 0 ? TruncateToInt64(count) : 0, c0 - std::floor(c0 / interval) * interval};
}

double StationTotal(const CurveRoute& r, int si, int ai) {
  if (si == 0) return 0;
  double total = 0;
  const auto add = [&](double c0, double c1, int interval) {
    if (interval == 0) return;
    const double count = std::floor(c1 / interval) - std::floor(c0 / interval);
    if (std::isnan(count)) total = HUGE_VAL;
    if (count > 0) total += count;
  };
  for (size_t i = 1; i < r.points.size(); ++i) {
    const TurningPointElements& prev = r.elements[i - 1];
    const double c0 = prev.curve ? prev.curve->YzChainage : prev.Chainage;
    const TurningPointElements& e = r.elements[i];
    if (e.curve) {
      add(c0, e.curve->ZyChainage, si);
      add(e.curve->ZyChainage, e.curve->YzChainage, ai);
    } else {
      add(c0, e.Chainage, si);
    }
  }
  return total;
}

// ---- drawing -------------------------------------------------------------------------------------

struct EndMarks {
  double arcAngle;  // radians, counter-clockwise from east, centre to the curve end
  double rotation;  // radians
  double labelN, labelE;
  double chainageN, chainageE;
};

// The texts at one curve end, placed from its normal azimuth A (towards the centre).
EndMarks MarksAt(double A, double pN, double pE) {
  const double pi = kAlignmentPi;
  const double halfPi = pi * 0.5, threeHalvesPi = pi * 1.5, twoPi = pi * 2, fiveHalvesPi = halfPi + twoPi;
  const double g = A - 6 * kToRadians;
  const double h = A + 50 * kToRadians;
  EndMarks m{};
  m.arcAngle = threeHalvesPi - A;
  if (A <= halfPi) {
    m.rotation = halfPi - A;
    m.labelN = pN + 10 * std::cos(g);
    m.labelE = pE + 10 * std::sin(g);
    m.chainageN = pN + 6 * std::cos(h);
    m.chainageE = pE + 6 * std::sin(h);
  } else if (A <= pi) {
    m.rotation = fiveHalvesPi - A;
    m.labelN = pN - 10 * std::cos(pi - g);
    m.labelE = pE + 10 * std::sin(pi - g);
    m.chainageN = pN - 6 * std::cos(pi - h);
    m.chainageE = pE + 6 * std::sin(pi - h);
  } else if (A <= threeHalvesPi) {
    m.rotation = fiveHalvesPi - A;
    m.labelN = pN - 10 * std::cos(g - pi);
    m.labelE = pE - 10 * std::sin(g - pi);
    m.chainageN = pN - 6 * std::cos(h - pi);
    m.chainageE = pE - 6 * std::sin(h - pi);
  } else {
    m.rotation = fiveHalvesPi - A;
    m.labelN = pN + 10 * std::cos(twoPi - g);
    m.labelE = pE - 10 * std::sin(twoPi - g);
    m.chainageN = pN + 6 * std::cos(twoPi - h);
    m.chainageE = pE - 6 * std::sin(twoPi - h);
  }
  return m;
}

void DrawCurveTable(DxfWriter& dxf, const CurveRoute& r, const CurveDrawingStyle& st) {
  const std::vector<AlignmentPoint>& p = r.points;
  const int n = static_cast<int>(p.size()) - 1;
  const double x0 = p.back().E + 500;
  const double y0 = p.back().N;
  const double top = y0 + 14.5 + 5 * n;
  const auto rule = [&](double w, double x1, double y1, double x2, double y2) {
    dxf.WriteDxfWideSegmentClosed(kTableLayer, w, w, x1, y1, x2, y2);
  };
  const double w = st.ruleWidth;
  rule(w, x0 + 28, y0 + 4.75, x0 + st.firstRuleEnd, y0 + 4.75);
  rule(w, x0, y0 + 9.5, x0 + 179.5, y0 + 9.5);
  for (int i = 1; i <= n; ++i) rule(st.rowRuleWidth, x0, y0 + 9.5 + 5 * i, x0 + 179.5, y0 + 9.5 + 5 * i);
  rule(w, x0, top, x0 + 179.5, top);
  rule(w, x0, y0, x0, top);
  rule(w, x0 + 12, y0, x0 + 12, top);
  rule(w, x0 + 28, y0, x0 + 28, top);
  rule(w, x0 + 40, y0 + 4.75, x0 + 40, y0 + 14.25 + 5 * n);
  rule(w, x0 + 52, y0, x0 + 52, top);
  rule(w, x0 + 65.35, y0 + 4.75, x0 + 65.35, top);
  rule(w, x0 + 80.35, y0 + 5, x0 + 80.35, top);
  rule(w, x0 + 95.35, y0 + 5, x0 + 95.35, top);
  rule(w, x0 + 110.5, y0, x0 + 110.5, top);
  rule(w, x0 + 135.5, y0 + 4.75, x0 + 135.5, y0 + 14.25 + 5 * n);
  rule(w, x0 + 160.5, y0, x0 + 160.5, top);
  rule(w, x0 + 179.5, y0, x0 + 179.5, top);

  const auto t100 = [&](const char16_t* text, double x, double y, int height) {
    dxf.WriteDxfText100(kTableLayer, x, y, height, QString::fromUtf16(text), kStyle, 0, 0);
  };
  const auto t80 = [&](const char16_t* text, double x, double y, int height) {
    dxf.WriteDxfText80(kTableLayer, x, y, height, QString::fromUtf16(text), kStyle, 0, 0);
  };
  t100(u"点号", x0 + 0.2, y0 + 2.5, 4);
  t100(u"里  程", x0 + 12.25, y0 + 3.5, 4);
  t100(u"(KM)", x0 + 17, y0 + 1, 2);
  t100(u"左", x0 + 32.5, y0 + 5.2, 3);
  t100(u"右", x0 + 43, y0 + 5.2, 3);
  t100(u"偏 角", x0 + 32.5, y0 + 0.6, 3);
  t80(u"(°′)", x0 + 42.25, y0 + 1.3, 2);
  t100(u"曲  线  要  素", x0 + 65, y0 + 0.5, 3);
  t100(u"(m)", x0 + 95, y0 + 1.25, 2);
  t80(u"R", x0 + 57, y0 + 5.5, 3);
  t80(u"T", x0 + 70, y0 + 5.5, 3);
  t80(u"E", x0 + 87, y0 + 5.5, 3);
  t80(u"L", x0 + 102, y0 + 5.5, 3);
  t100(u"X", x0 + 122, y0 + 5.75, 3);
  t100(u"Y", x0 + 147, y0 + 5.75, 3);
  t100(u"坐      标", x0 + 125, y0 + 0.55, 3);
  t100(u"(m)", x0 + 146, y0 + 1.25, 2);
  t80(u"桩顶高", x0 + 161.5, y0 + 2.5, 4);
  t100(u"(m)", x0 + 174.5, y0 + 3.5, 2);
  t100(u"折点成果及曲线要素表", x0 + 62, y0 + 5 * n + 20, 4);

  for (int i = 0; i <= n; ++i) {
    const TurningPointElements& e = r.elements[static_cast<size_t>(i)];
    const double y = y0 + 11 + 5 * i;
    const auto cell = [&](double x, const QString& text) { dxf.WriteDxfText80(kTableLayer, x, y, 2, text, kStyle, 0, 0); };
    dxf.WriteDxfText80(kTableLayer, x0 + 1.5, y0 + 10.5 + 5 * i, 2, p[i].name, kStyle, 0, 0);
    cell(x0 + 13.5, ChainageText2(e.Chainage));
    if (n > 0) {
      if (e.Deflection > 0) cell(x0 + 29, RadiansToDegMinText2(e.Deflection));
      if (e.Deflection < 0) cell(x0 + st.rightDeflectionX, RadiansToDegMinText2(e.Deflection));
      if (e.CurveFlag) {
        cell(x0 + 54, FormatMask(e.Radius, u"#####0.000"));
        cell(x0 + 69, FormatMask(e.TangentLength, u"#####0.00"));
        cell(x0 + 85, FormatMask(e.ExternalDistance, u"#####0.00"));
        cell(x0 + 99, FormatMask(e.CurveLength, u"#####0.00"));
      }
    }
    cell(x0 + 115, FormatMask(p[i].N, u"########0.00"));
    cell(x0 + 141, FormatMask(p[i].E, u"#######0.00"));
    if (!std::isnan(p[i].H)) cell(x0 + 165.5, HeightText(p[i].H));
  }
}

void DrawCurveRoute(DxfWriter& dxf, const CurveRoute& r, const CurveDrawingStyle& st) {
  const std::vector<AlignmentPoint>& p = r.points;
  DrawCurveTable(dxf, r, st);
  dxf.WriteDxfPolylineHeader(kLineLayer, 0.5, 0.5);
  for (const AlignmentPoint& q : p) dxf.WriteDxfVertex(kLineLayer, q.E, q.N, 0.5, 0.5);
  dxf.WriteDxfSeqend(kLineLayer);
  for (const AlignmentPoint& q : p) {
    dxf.WriteDxfText80(kLineLayer, q.E + st.nameDx, q.N + st.nameDy, 4, q.name, kStyle, 0, 0);
  }
  // Curve marks, for curve points only (a flagged point without a curve has nothing to mark).
  std::vector<std::pair<EndMarks, EndMarks>> marks(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    const std::optional<CurvePoints>& c = r.elements[i].curve;
    if (!c) continue;
    marks[i] = {MarksAt(AzimuthFromCoordinates(c->ZyN, c->ZyE, c->ZyMarkN, c->ZyMarkE), c->ZyN, c->ZyE),
                MarksAt(AzimuthFromCoordinates(c->YzN, c->YzE, c->YzMarkN, c->YzMarkE), c->YzN, c->YzE)};
    const auto& [zy, yz] = marks[i];
    const auto text = [&](const EndMarks& m, double n, double e, const QString& s) {
      dxf.WriteDxfText80(kLineLayer, e, n, 3, s, kStyle, m.rotation * kToDegrees, 0);
    };
    text(zy, zy.labelN, zy.labelE, QStringLiteral("ZY"));
    text(zy, zy.chainageN, zy.chainageE, ChainageText2(c->ZyChainage));
    text(yz, yz.labelN, yz.labelE, QStringLiteral("YZ"));
    text(yz, yz.chainageN, yz.chainageE, ChainageText2(c->YzChainage));
  }
  for (size_t i = 0; i < p.size(); ++i) {
    const TurningPointElements& e = r.elements[i];
    if (!e.curve) continue;
    const CurvePoints& c = *e.curve;
    const auto& [zy, yz] = marks[i];
    dxf.WriteDxfWideSegment(kLineLayer, 0.2, 0.2, c.ZyE, c.ZyN, c.ZyMarkE, c.ZyMarkN);
    dxf.WriteDxfWideSegment(kLineLayer, 0.2, 0.2, c.YzE, c.YzN, c.YzMarkE, c.YzMarkN);
    dxf.WriteDxfCircle(kLineLayer, c.CentreE, c.CentreN, 3);
    dxf.WriteDxfText80(kLineLayer, c.CentreE + 6, c.CentreN - 2, 3, QStringLiteral("R") + NumberText(e.Radius), kStyle,
                       0, 0);
    if (e.Deflection > 0) {
      dxf.WriteDxfArc(kLineLayer, c.CentreE, c.CentreN, e.Radius, zy.arcAngle * kToDegrees, yz.arcAngle * kToDegrees);
    } else {
      dxf.WriteDxfArc(kLineLayer, c.CentreE, c.CentreN, e.Radius, yz.arcAngle * kToDegrees, zy.arcAngle * kToDegrees);
    }
  }
}

// ---- the two runs --------------------------------------------------------------------------------

struct RunFiles {
  TextReader in;
  TextWriter table;
  TextWriter aux;
};

QString NoRadiusMessage() {
  return QStringLiteral("圆曲线模式下没有圆曲线半径输入\r\n请检查文件或参数选项！");
}

QString Metres(double v) { return FormatMask(v, u"0.00"); }

// Refuses a route its radii cannot describe: a negative radius, a curve at a 180° turn, or tangents
// that do not fit on their leg (the chainages would run backwards). A radius of 0 at a real turn is
// only warned about: the point stays a sharp corner. Messages name the point; true when the run may
// go on.
bool CurvesFitTheRoute(const CurveRoute& r, Ui& ui) {
  const auto refuse = [&ui](const QString& text) {
    ui.message(text, Buttons::Ok, Icon::Critical, kErrorTitle);
    return false;
  };
  const size_t n = r.points.size();
  for (size_t i = 0; i < n; ++i) {
    const TurningPointElements& e = r.elements[i];
    if (!e.CurveFlag) continue;
    const QString& name = r.points[i].name;
    if (!(e.Radius >= 0)) {
      return refuse(name + QStringLiteral("点圆曲线半径不能为负数：") + r.points[i].code);
    }
    if (!e.curve) continue;
    if (e.Radius > 0 && std::fabs(e.Deflection) >= kAlignmentPi - 1e-6) {
      return refuse(name + QStringLiteral("点转角为180°，路线在此折返，无法设置圆曲线！"));
    }
    if (e.Radius == 0) {
      ui.message(name + QStringLiteral("点有转角，圆曲线半径却为0，按折点计算，请检查半径！"), Buttons::Ok,
                 Icon::Exclamation, kErrorTitle);
    }
  }
  for (size_t i = 1; i < n; ++i) {
    const TurningPointElements& a = r.elements[i - 1];
    const TurningPointElements& b = r.elements[i];
    const double ta = a.curve ? a.TangentLength : 0, tb = b.curve ? b.TangentLength : 0;
    if (ta + tb <= b.LegLength) continue;
    const QString leg = QStringLiteral("（") + r.points[i - 1].name + u'-' + r.points[i].name + QStringLiteral("边长 ") +
                        Metres(b.LegLength) + QStringLiteral(" 米）");
    if (ta > 0 && tb > 0) {
      return refuse(r.points[i - 1].name + QStringLiteral("点与") + r.points[i].name + QStringLiteral("点的切线长之和 ") +
                    Metres(ta + tb) + QStringLiteral(" 米超过两点间的边长") + leg +
                    QStringLiteral("，两圆曲线重叠，请检查半径！"));
    }
    const QString& name = ta > 0 ? r.points[i - 1].name : r.points[i].name;
    return refuse(name + QStringLiteral("点的切线长 ") + Metres(std::max(ta, tb)) + QStringLiteral(" 米超过边长") + leg +
                  QStringLiteral("，请检查半径！"));
  }
  return true;
}

// Reads the route; nullopt after a message (no output is replaced).
std::optional<CurveRoute> ReadRoute(RunFiles& f, const AlignmentJob& job, Ui& ui, double startChainage) {
  int radiusCodes = 0;
  auto read = ReadAlignmentPoints(f.in, job.SourceFileName, *job.MethodCode, kErrorTitle, ui, radiusCodes);
  if (!read) return std::nullopt;
  // A file without a point is said so before anything is asked of its radii.
  if (read->empty()) {
    ui.message(NothingToDoMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return std::nullopt;
  }
  // The whole file was read without a radius: a file cut before its curve point is named by the
  // line it ends on, as every refusal of a cut file.
  if (radiusCodes == 0) {
    ui.message(WithFileEnd(NoRadiusMessage(), job.SourceFileName), Buttons::Ok, Icon::Critical,
               QStringLiteral("折点成果及曲线要素表计算！"));
    return std::nullopt;
  }
  // The curve modes compute with the radius after the "r": read whole, never by its leading digits.
  for (const AlignmentPoint& p : *read) {
    if (!p.code.startsWith(QLatin1Char('r'), Qt::CaseInsensitive)) continue;
    QString radius = p.code.mid(1);
    radius.remove(QLatin1Char(' '));
    bool ok = true;
    StrictAlignmentNumber(radius, ok);
    if (!ok) {
      ui.message(p.name + QStringLiteral("点半径不是数字：") + ShortExcerpt(p.code), Buttons::Ok, Icon::Critical, kErrorTitle);
      return std::nullopt;
    }
  }
  if (!LegsHaveLength(*read, ui, kErrorTitle)) return std::nullopt;
  CurveRoute route = ComputeCurveRoute(std::move(*read), startChainage);
  if (!CurvesFitTheRoute(route, ui)) return std::nullopt;
  return route;
}

bool OpenFiles(RunFiles& f, AlignmentDrawing& drawing, const AlignmentJob& job, Ui& ui, bool withPointFile) {
  if (!f.in.open(job.SourceFileName)) {
    ui.message(CannotOpenMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return false;
  }
  // Whole or nothing: a route refused after it is read leaves earlier results as they were.
  if (!f.table.open(job.SaveFileName, TextWriter::Mode::WholeOrNothing)) {
    ui.message(CannotCreateMessage(job.SaveFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return false;
  }
  if (withPointFile && !f.aux.open(job.AuxFileName, TextWriter::Mode::WholeOrNothing)) {
    ui.message(CannotCreateMessage(job.AuxFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return false;
  }
  return drawing.open(job.DxfFileName, ui, kErrorTitle);
}

// The curve modes read the CASS point rows only.
bool CassLayoutOnly(const AlignmentJob& job, Ui& ui) {
  if (job.MethodCode == AlignmentLayout::Dat) return true;
  ui.message(QStringLiteral("含圆曲线的计算只读取南方cass数据格式( *.dat)（点名,R半径,E,N,H），请选择该原数据格式！"),
             Buttons::Ok, Icon::Critical, kErrorTitle);
  return false;
}

void DrawRoute(AlignmentDrawing& drawing, AlignmentState state, const CurveRoute& r, const CurveDrawingStyle& style) {
  drawing.draw(state, r.points, [&](DxfWriter& dxf) { DrawCurveRoute(dxf, r, style); });
}

// Ends the drawing drawn before, then says what the run made.
bool EndAndReport(AlignmentDrawing& drawing, RunFiles& f, const AlignmentJob& job, Ui& ui, const CurveRoute& r) {
  if (!drawing.end(ui, kErrorTitle, {&f.table, &f.aux})) return false;
  ui.message(QStringLiteral("共有折角 ：") + NumberText(static_cast<double>(r.points.size())) +
                 QStringLiteral(" 个，其中圆曲线：") + NumberText(r.CurveCount) + QStringLiteral(" 段。\r\n 保存的文件：") +
                 job.SaveFileName,
             Buttons::Ok, Icon::Exclamation, QStringLiteral("根据坐标计算折点成果及曲线要素表结束！"));
  return true;
}

}  // namespace

CurveRoute ComputeCurveRoute(std::vector<AlignmentPoint> points, double startChainage) {
  CurveRoute r;
  const PolylineGeometry g = ComputePolyline(points, startChainage);
  const size_t n = points.size();
  r.elements.resize(n);
  for (size_t i = 0; i < n; ++i) {
    TurningPointElements& e = r.elements[i];
    e.Azimuth = g.Azimuth[i];
    e.LegLength = g.LegLength[i];
    e.Deflection = g.Deflection[i];
    if (!points[i].code.startsWith(QLatin1Char('r'), Qt::CaseInsensitive)) continue;
    ++r.CurveCount;
    e.CurveFlag = true;
    QString rest = points[i].code.mid(1);
    rest.remove(QLatin1Char(' '));
    // Read whole as the route's reading passed it (ReadRoute refuses a radius that is not a number).
    bool radiusRead = true;
    e.Radius = StrictAlignmentNumber(rest, radiusRead);
    const double d = std::fabs(e.Deflection);
    e.TangentLength = e.Radius * std::tan(d / 2);
    e.CurveLength = e.Radius * d;
    e.ExternalDistance = e.Radius * (1 / std::cos(d / 2) - 1);
    e.TangentCurveDifference = 2 * e.TangentLength - e.CurveLength;
  }
  if (n > 0) r.elements[0].Chainage = startChainage;
  for (size_t i = 1; i < n; ++i) {
    r.elements[i].Chainage =
        r.elements[i - 1].Chainage + r.elements[i].LegLength - r.elements[i - 1].TangentCurveDifference;
  }
  for (size_t i = 1; i + 1 < n; ++i) {
    TurningPointElements& e = r.elements[i];
    if (!e.CurveFlag || e.Deflection == 0) continue;
    const double a1 = r.elements[i - 1].Azimuth, a2 = e.Azimuth;
    const double T = e.TangentLength, R = e.Radius;
    // Unit normal towards the centre, as (N, E).
    const auto normal = [&](double a) {
      return e.Deflection > 0 ? std::pair{std::sin(a), -std::cos(a)} : std::pair{-std::sin(a), std::cos(a)};
    };
    CurvePoints c;
    c.ZyN = points[i].N - T * std::cos(a1);
    c.ZyE = points[i].E - T * std::sin(a1);
    c.ZyChainage = e.Chainage - T;
    c.YzChainage = c.ZyChainage + e.CurveLength;
    const auto [n1N, n1E] = normal(a1);
    c.ZyMarkN = c.ZyN + 25 * n1N;
    c.ZyMarkE = c.ZyE + 25 * n1E;
    c.CentreN = c.ZyN + R * n1N;
    c.CentreE = c.ZyE + R * n1E;
    c.YzN = points[i].N + T * std::cos(a2);
    c.YzE = points[i].E + T * std::sin(a2);
    const auto [n2N, n2E] = normal(a2);
    c.YzMarkN = c.YzN + 25 * n2N;
    c.YzMarkE = c.YzE + 25 * n2E;
    e.curve = c;
  }
  r.points = std::move(points);
  return r;
}

namespace {

// The whole stations on the arc of a curve point, one by one.
struct Arc {
  const TurningPointElements& e;
  const CurvePoints& c;
  int interval;
  double a0;  // from the centre to ZY
  Stations st;

  Arc(const TurningPointElements& elements, int arcInterval)
      : e(elements),
        c(*elements.curve),
        interval(arcInterval),
        a0(AzimuthFromCoordinates2(c.CentreN, c.CentreE, c.ZyN, c.ZyE)),
        st(StationsBetween(c.ZyChainage, c.YzChainage, arcInterval)) {}

  // Station k, 1 .. st.count.
  StationPoint operator[](long long k) const {
    const double s = static_cast<double>(k) * interval - st.r;
    const double phi = s / e.Radius;
    const double a = e.Deflection < 0 ? a0 + phi : a0 - phi;
    return {c.ZyChainage + s, c.CentreE + e.Radius * std::sin(a), c.CentreN + e.Radius * std::cos(a)};
  }
};

// Where the straight that ends at point i begins: the previous point, or the YZ of its curve.
struct StraightStart {
  double chainage, E, N, azimuth;
};
StraightStart StartOfStraight(const CurveRoute& r, size_t i) {
  const TurningPointElements& prev = r.elements[i - 1];
  if (prev.curve) return {prev.curve->YzChainage, prev.curve->YzE, prev.curve->YzN, prev.Azimuth};
  return {prev.Chainage, r.points[i - 1].E, r.points[i - 1].N, prev.Azimuth};
}

}  // namespace

std::vector<StationPoint> ArcStations(const CurveRoute& r, size_t i, int ai) {
  std::vector<StationPoint> out;
  const TurningPointElements& e = r.elements[i];
  if (ai == 0 || !e.curve) return out;
  const Arc arc(e, ai);
  for (long long k = 1; k <= arc.st.count; ++k) out.push_back(arc[k]);
  return out;
}

void WriteCurvePointFile(TextWriter& out, const CurveRoute& r, int si, int ai, const Parallelism& parallelism) {
  const std::vector<AlignmentPoint>& p = r.points;
  const QByteArray station = EncodeGbk(u"整桩号");
  const QByteArray arcStation("zd"), zy("ZYD"), yz("YZD");
  const auto row = [](QByteArray& b, double chainage, const QByteArray& code, double e, double n, double h) {
    AppendStationRow(b, chainage, false, code, e, n, h);
  };
  const size_t n = p.size();
  std::vector<long long> rows(n);
  if (si == 0) {  // the main points only: ZY and YZ of a curve, or the point
    for (size_t i = 0; i < n; ++i) rows[i] = r.elements[i].curve ? 2 : 1;
    WritePointRows(out, rows, [&](size_t i, long long from, long long to, QByteArray& b) {
      const TurningPointElements& e = r.elements[i];
      if (!e.curve) {
        row(b, e.Chainage, EncodeGbk(p[i].name), p[i].E, p[i].N, p[i].H);
        return;
      }
      const QByteArray index = QByteArray::number(static_cast<qulonglong>(i));
      if (from == 0) row(b, e.curve->ZyChainage, zy + index, e.curve->ZyE, e.curve->ZyN, kNoHeight);
      if (to == 2) row(b, e.curve->YzChainage, yz + index, e.curve->YzE, e.curve->YzN, kNoHeight);
    }, parallelism);
    return;
  }
  // Group i: the whole stations of the straight that ends at point i (at its ZY for a curve point),
  // then the point; for a curve point ZY, the arc's stations and YZ.
  const auto straightEnd = [&](size_t i) {
    const TurningPointElements& e = r.elements[i];
    return e.curve ? e.curve->ZyChainage : e.Chainage;
  };
  const auto straightStations = [&](size_t i) -> long long {
    return i == 0 ? 0 : StationsBetween(StartOfStraight(r, i).chainage, straightEnd(i), si).count;
  };
  const auto arcStations = [&](size_t i) -> long long {
    return ai == 0 || !r.elements[i].curve ? 0 : Arc(r.elements[i], ai).st.count;
  };
  for (size_t i = 0; i < n; ++i) rows[i] = straightStations(i) + 1 + (r.elements[i].curve ? arcStations(i) + 1 : 0);
  WritePointRows(out, rows, [&](size_t i, long long from, long long to, QByteArray& b) {
    const TurningPointElements& e = r.elements[i];
    const long long straight = straightStations(i);
    if (from < straight) {
      const StraightStart o = StartOfStraight(r, i);
      const Stations st = StationsBetween(o.chainage, straightEnd(i), si);
      for (long long k = from + 1; k <= std::min(to, straight); ++k) {
        const double s = static_cast<double>(k) * si - st.r;
        row(b, o.chainage + s, station, o.E + s * std::sin(o.azimuth), o.N + s * std::cos(o.azimuth), kNoHeight);
      }
    }
    if (!e.curve) {
      if (to > straight) row(b, e.Chainage, EncodeGbk(p[i].name), p[i].E, p[i].N, p[i].H);
      return;
    }
    const CurvePoints& c = *e.curve;
    if (from <= straight && to > straight) row(b, c.ZyChainage, zy, c.ZyE, c.ZyN, kNoHeight);
    const long long arcEnd = rows[i] - 1;  // the YZ row
    if (ai != 0 && from < arcEnd && to > straight + 1) {
      const Arc arc(e, ai);
      for (long long k = std::max(from, straight + 1) - straight; k <= std::min(to, arcEnd) - straight - 1; ++k) {
        const StationPoint q = arc[k];
        row(b, q.chainage, arcStation, q.E, q.N, kNoHeight);
      }
    }
    if (to > arcEnd) row(b, c.YzChainage, yz, c.YzE, c.YzN, kNoHeight);
  }, parallelism);
}

void CurveElementTable(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port) {
  if (!CassLayoutOnly(job, ui)) return;
  if (!AlignmentRunMayStart(job, ui, {job.SaveFileName, job.DxfFileName}, kErrorTitle)) return;
  RunFiles f;
  AlignmentDrawing drawing;
  if (!OpenFiles(f, drawing, job, ui, false)) return;
  const std::optional<CurveRoute> r = ReadRoute(f, job, ui, 0);
  if (!r) return;
  WriteCurveTable(f.table, *r);
  f.in.close();
  DrawRoute(drawing, state, *r, kCurveTableStyle);
  if (EndAndReport(drawing, f, job, ui, *r)) port.clearInputBox();
}

void TurningPointsCurvesStations(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port,
                                 const Parallelism& parallelism) {
  if (!CassLayoutOnly(job, ui)) return;
  if (!AlignmentRunMayStart(job, ui, {job.SaveFileName, job.AuxFileName, job.DxfFileName}, kErrorTitle)) return;
  QString text = job.StartStationText;
  if (text.startsWith(QLatin1Char('k')) || text.startsWith(QLatin1Char('K'))) text.remove(0, 1);
  if (const qsizetype plus = text.indexOf(QLatin1Char('+')); plus >= 0) {
    QString metres = text.mid(plus + 1);
    metres.remove(QLatin1Char(' '));
    if (StrictNumber(metres).value_or(0) > 1000) {
      ui.message(text + QStringLiteral(" 起点桩号输入有问题，百位怎么能是四位数呢--") + text.mid(plus + 1), Buttons::Ok,
                 Icon::Information, kErrorTitle);
    }
  }
  bool startOk = true;
  const double startChainage = StartChainageValue(text, &startOk);
  if (!startOk) {
    ui.message(QStringLiteral("起点桩号不是数字：") + ShortExcerpt(text), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }

  RunFiles f;
  AlignmentDrawing drawing;
  if (!OpenFiles(f, drawing, job, ui, true)) return;
  const std::optional<CurveRoute> r = ReadRoute(f, job, ui, startChainage);
  if (!r) return;
  const int si = job.StraightStationInterval;
  const int ai = job.ArcStationInterval;
  if (!(StationTotal(*r, si, ai) <= kMaxWholeStations)) {
    ui.message(QStringLiteral("整桩号超过一百万个，请检查坐标、起点桩号或间距！"), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  // The three outputs are made side by side (the text files on threads of their own, the drawing
  // here) and put in place together once every one is stored: the table, the point file, the drawing.
  Beside pointFile([&] {
    WriteCurvePointFile(f.aux, *r, si, ai, parallelism);
    f.aux.syncAhead();
  });
  Beside tableFile([&] {
    WriteCurveTable(f.table, *r);
    f.table.syncAhead();
  });
  f.in.close();
  DrawRoute(drawing, state, *r, kStationsStyle);
  tableFile.join();
  pointFile.join();
  if (EndAndReport(drawing, f, job, ui, *r)) port.clearInputBox();
}

}  // namespace velmora
