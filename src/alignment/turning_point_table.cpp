// Turning-point table of a polyline route.
//
// Method: leg azimuths by the quadrant rule of AzimuthFromCoordinates (exact arctangent, pi =
// 3.1415926, dX = 0 taken as 1e-10), leg lengths sqrt(dX^2 + dY^2) with the same dX, deflection = azimuth in minus
// azimuth out brought into (-pi, pi] with the same pi, chainages summed from the start chainage, all
// in doubles. Whole stations: for interval I, the leg from chainage c0 to c1 carries the stations
// k*I - (c0 - I*floor(c0/I)) metres from its first point, k = 1 .. floor(c1/I) - floor(c0/I), so a
// station on a turning point is written and then the point itself.
//
// Decisions:
// - A run without any point writes the two (empty) tables, says that no point was read and draws
//   nothing, rather than a table and a view about a point that does not exist.
// - A drawing that cannot be written is named in a message, never reported as finished.
// - An absurd chainage (a coordinate of 1e300) would write stations without end; a run that would
//   write more than a million whole stations stops with a message before writing; earlier files of
//   its names stay.
// - Two consecutive points at the same place are refused naming both: the leg between them has no
//   direction, and it would make one turn into two invented ones.
#include "alignment/turning_point_table.h"

#include <QFile>

#include <algorithm>
#include <cmath>

#include "alignment/alignment_port.h"
#include "alignment/alignment_view.h"
#include "alignment/angle_texts.h"
#include "alignment/point_rows.h"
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
const QString kRadiusTitle = QStringLiteral("折点成果计算！");
const QString kDoneTitle = QStringLiteral("根据坐标反算折角、里程结束！");
const QString kTableLayer = QStringLiteral("折点表");
const QString kLineLayer = QStringLiteral("DQpline");
const QString kStyle = QStringLiteral("HZ");

QString RadiusWarning(int count) {
  return QStringLiteral("  折线模式下发现有圆曲线半径输入，\r\n本次计算忽略了圆曲线要素！\r\n共计：") +
         NumberText(count) + QStringLiteral("个。\r\n成果是否正确，请检查文件或参数选项！");
}

// Whole stations of the leg that ends at point i (0 or less: none; NaN for an unreadable number).
double StationsOfLeg(const PolylineGeometry& g, size_t i, int interval) {
  return std::floor(g.Chainage[i] / interval) - std::floor(g.Chainage[i - 1] / interval);
}

// False (after a message naming the leg) when the run would write more than kMaxWholeStations stations.
bool StationCountIsSane(const std::vector<AlignmentPoint>& p, const PolylineGeometry& g, int interval, Ui& ui) {
  if (interval == 0) return true;
  double total = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const double count = StationsOfLeg(g, i, interval);
    if (count > 0) total += count;
    if (!(total <= kMaxWholeStations) || std::isnan(count)) {
      ui.message(QStringLiteral("整桩号超过一百万个（折点") + p[i - 1].name + QStringLiteral("到折点") + p[i].name +
                     QStringLiteral("），请检查坐标、起点桩号或间距！"),
                 Buttons::Ok, Icon::Critical, kErrorTitle);
      return false;
    }
  }
  return true;
}

// Group i of the point file: the whole stations of the leg that ends at point i, then the point.
long long StationsBefore(const PolylineGeometry& g, size_t i, int interval) {
  if (i == 0 || interval == 0) return 0;
  return std::max<long long>(TruncateToInt64(StationsOfLeg(g, i, interval)), 0);
}

void WritePointFile(TextWriter& out, const std::vector<AlignmentPoint>& p, const PolylineGeometry& g, int interval,
                    const Parallelism& parallelism) {
  const QByteArray station = EncodeGbk(u"整桩号");
  std::vector<long long> rows(p.size());
  for (size_t i = 0; i < p.size(); ++i) rows[i] = StationsBefore(g, i, interval) + 1;
  WritePointRows(out, rows, [&](size_t i, long long from, long long to, QByteArray& b) {
    const long long count = rows[i] - 1;
    if (from < count) {
      const double c0 = g.Chainage[i - 1];
      const double r = c0 - interval * std::floor(c0 / interval);
      const double az = g.Azimuth[i - 1];
      for (long long k = from + 1; k <= std::min(to, count); ++k) {
        const double s = static_cast<double>(k) * interval - r;
        AppendStationRow(b, c0 + s, false, station, p[i - 1].E + s * std::sin(az), p[i - 1].N + s * std::cos(az), kNoHeight);
      }
    }
    if (to > count) AppendStationRow(b, g.Chainage[i], interval == 0, EncodeGbk(p[i].name), p[i].E, p[i].N, p[i].H);
  }, parallelism);
}

void WriteTableFile(TextWriter& out, const std::vector<AlignmentPoint>& p, const PolylineGeometry& g) {
  out.writeLine(u"折点成果表");
  out.writeLine(u"点号,里  程,左,右,X,Y,桩顶高");
  for (size_t i = 0; i < p.size(); ++i) {
    out.write(p[i].name);
    out.writeAscii(",");
    out.write(ChainageText1(g.Chainage[i]));
    out.writeAscii(",");
    if (g.Deflection[i] > 0) out.write(RadiansToDegMinText(g.Deflection[i]));
    out.writeAscii(",");
    if (g.Deflection[i] < 0) out.write(RadiansToDegMinText(g.Deflection[i]));
    out.writeAscii(",");
    out.writeMask(p[i].N, "########0.00");
    out.writeAscii(",");
    out.writeMask(p[i].E, "#######0.00");
    out.writeAscii(",");
    out.write(HeightText(p[i].H));
    out.endLine();
  }
}

void DrawRoute(DxfWriter& dxf, const std::vector<AlignmentPoint>& p) {
  dxf.WriteDxfPolylineHeader(kLineLayer, 0.5, 0.5);
  for (const AlignmentPoint& q : p) dxf.WriteDxfVertex(kLineLayer, q.E, q.N, 0.5, 0.5);
  dxf.WriteDxfSeqend(kLineLayer);
  for (const AlignmentPoint& q : p) dxf.WriteDxfText80(kLineLayer, q.E + 3, q.N - 2, 4, q.name, kStyle, 0, 0);
}

}  // namespace

PolylineGeometry ComputePolyline(const std::vector<AlignmentPoint>& p, double startChainage) {
  const size_t n = p.size();
  PolylineGeometry g;
  g.Azimuth.assign(n, 0);
  g.LegLength.assign(n, 0);
  g.Deflection.assign(n, 0);
  g.Chainage.assign(n, 0);
  for (size_t i = 0; i + 1 < n; ++i) {
    double dx = p[i + 1].N - p[i].N;
    const double dy = p[i + 1].E - p[i].E;
    if (dx == 0) dx = 1e-10;  // as in the azimuth: two equal points are 1e-10 apart
    g.Azimuth[i] = AzimuthFromCoordinates(p[i].N, p[i].E, p[i + 1].N, p[i + 1].E);
    g.LegLength[i + 1] = std::sqrt(dx * dx + dy * dy);
  }
  for (size_t i = 1; i + 1 < n; ++i) {
    double d = g.Azimuth[i - 1] - g.Azimuth[i];
    if (d > kAlignmentPi) d -= 2 * kAlignmentPi;
    if (d <= -kAlignmentPi) d += 2 * kAlignmentPi;
    g.Deflection[i] = d;
  }
  if (n > 0) g.Chainage[0] = startChainage;
  for (size_t i = 1; i < n; ++i) g.Chainage[i] = g.Chainage[i - 1] + g.LegLength[i];
  return g;
}

void DrawTurningPointTable(DxfWriter& dxf, const std::vector<AlignmentPoint>& p, const PolylineGeometry& g) {
  const int L = static_cast<int>(p.size()) - 1;
  const double X0 = p.back().E + 500;
  const double Y0 = p.back().N;
  const double top = Y0 + 14.5 + 5 * L;
  const auto rule = [&](double w, double x1, double y1, double x2, double y2) {
    dxf.WriteDxfWideSegmentClosed(kTableLayer, w, w, x1, y1, x2, y2);
  };
  rule(0.5, X0 + 30, Y0 + 4.75, X0 + 100, Y0 + 4.75);
  rule(0.5, X0, Y0 + 9.5, X0 + 119, Y0 + 9.5);
  for (int k = 1; k <= L; ++k) rule(0, X0, Y0 + 9.5 + 5 * k, X0 + 119, Y0 + 9.5 + 5 * k);
  rule(0.5, X0, top, X0 + 119, top);
  rule(0.5, X0, Y0, X0, top);
  rule(0.5, X0 + 12, Y0, X0 + 12, top);
  rule(0.5, X0 + 30, Y0, X0 + 30, top);
  rule(0.5, X0 + 40, Y0 + 4.75, X0 + 40, Y0 + 14.25 + 5 * L);
  rule(0.5, X0 + 50, Y0, X0 + 50, top);
  rule(0.5, X0 + 75, Y0 + 4.75, X0 + 75, Y0 + 14.25 + 5 * L);
  rule(0.5, X0 + 100, Y0, X0 + 100, top);
  rule(0, X0 + 119, Y0, X0 + 119, top);

  const auto title = [&](const char16_t* text, double x, double y, int height) {
    dxf.WriteDxfText100(kTableLayer, x, y, height, QString::fromUtf16(text), kStyle, 0, 0);
  };
  title(u"点号", X0 + 0.5, Y0 + 2.5, 4);
  title(u"里  程", X0 + 12.25, Y0 + 3.5, 4);
  title(u"(KM)", X0 + 16.5, Y0 + 1, 2);
  title(u"左", X0 + 33, Y0 + 5.5, 3);
  title(u"右", X0 + 43, Y0 + 5.5, 3);
  title(u"偏 角", X0 + 31, Y0 + 0.5, 3);
  dxf.WriteDxfText80(kTableLayer, X0 + 42, Y0 + 1.12, 2, QStringLiteral("(°′)"), kStyle, 0, 0);
  title(u"X", X0 + 63, Y0 + 5.7, 3);
  title(u"Y", X0 + 86, Y0 + 5.7, 3);
  title(u"坐  标", X0 + 69, Y0 + 0.5, 3);
  title(u"(m)", X0 + 85, Y0 + 1.25, 2);
  title(u"桩顶高", X0 + 101.5, Y0 + 2.5, 4);
  title(u"折 点 成 果 表", X0 + 37, Y0 + 20 + 5 * L, 5);

  for (int i = 0; i <= L; ++i) {
    const double y = Y0 + 11 + 5 * i;
    const auto cell = [&](double x, double cy, const QString& text) {
      dxf.WriteDxfText80(kTableLayer, x, cy, 2, text, kStyle, 0, 0);
    };
    cell(X0 + 1.5, Y0 + 10.5 + 5 * i, p[i].name);
    cell(X0 + 13.5, y, ChainageText1(g.Chainage[i]));
    if (g.Deflection[i] > 0) cell(X0 + 31.5, y, RadiansToDegDotMinText(g.Deflection[i]));
    if (g.Deflection[i] < 0) cell(X0 + 42.25, y, RadiansToDegDotMinText2(g.Deflection[i]));
    cell(X0 + 57, y, FormatMask(p[i].N, u"########0.00"));
    cell(X0 + 82, y, FormatMask(p[i].E, u"#######0.00"));
    if (!std::isnan(p[i].H)) cell(X0 + 107, y, HeightText(p[i].H));
  }
}

void TurningPointTable(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port,
                       const Parallelism& parallelism) {
  if (!AlignmentRunMayStart(job, ui, {job.SaveFileName, job.AuxFileName, job.DxfFileName}, kErrorTitle)) return;
  bool startOk = true;
  QString startText = job.StartStationText;
  const double startChainage = AlignmentStartChainage(startText, &startOk);
  if (!startOk) {
    ui.message(QStringLiteral("起点桩号不是数字：") + ShortExcerpt(startText), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }

  TextReader in;
  if (!in.open(job.SourceFileName)) {
    ui.message(CannotOpenMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  // Whole or nothing: a faulty line leaves earlier results of these names as they were.
  TextWriter table, aux;
  if (!table.open(job.SaveFileName, TextWriter::Mode::WholeOrNothing)) {
    ui.message(CannotCreateMessage(job.SaveFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  if (!aux.open(job.AuxFileName, TextWriter::Mode::WholeOrNothing)) {
    ui.message(CannotCreateMessage(job.AuxFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  AlignmentDrawing drawing;
  if (!drawing.open(job.DxfFileName, ui, kErrorTitle)) return;
  int radiusCodes = 0;
  const auto read = ReadAlignmentPoints(in, job.SourceFileName, *job.MethodCode, kErrorTitle, ui, radiusCodes);
  if (!read) return;
  const std::vector<AlignmentPoint>& points = *read;
  if (radiusCodes > 0) ui.message(RadiusWarning(radiusCodes), Buttons::Ok, Icon::Critical, kRadiusTitle);

  if (!LegsHaveLength(points, ui, kErrorTitle)) return;
  const PolylineGeometry g = ComputePolyline(points, startChainage);
  const int interval = job.StraightStationInterval;
  if (!StationCountIsSane(points, g, interval, ui)) return;
  // The three outputs are made side by side (the text files on threads of their own, the drawing
  // here) and put in place together once every one is stored: the point file, the table, the drawing.
  Beside pointFile([&] {
    WritePointFile(aux, points, g, interval, parallelism);
    aux.syncAhead();
  });
  Beside tableFile([&] {
    WriteTableFile(table, points, g);
    table.syncAhead();
  });
  in.close();
  if (!points.empty()) {
    drawing.draw(state, points, [&](DxfWriter& dxf) {
      DrawTurningPointTable(dxf, points, g);
      DrawRoute(dxf, points);
    });
  }
  pointFile.join();
  tableFile.join();
  // No point read: no file is written.
  if (points.empty()) {
    aux.discard();
    table.discard();
    ui.message(NothingToDoMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  if (!drawing.end(ui, kErrorTitle, {&aux, &table})) return;
  ui.message(QStringLiteral("共反算折角点数 ：") + NumberText(static_cast<double>(points.size())) +
                 QStringLiteral(" 个，已形成文件：\r\n") + job.SaveFileName,
             Buttons::Ok, Icon::Exclamation, kDoneTitle);
  port.clearInputBox();
}

}  // namespace velmora
