// Boundary-point table and drawing: the points as read, joined by one open polyline, named, the
// inner points circled, and (mode "jiezhidian_csv") a drawn coordinate table 500 m east of the last
// point. No geometry is computed; coordinates are written as read (doubles).
//
// The reader is the alignment tools' own; a line that repeats the end of the previous one is not
// skipped, since skipping it would lose a first line "n" and any genuinely repeated point.
//
// Decisions:
// - A run without any point writes the headings of the table, says that no point was read and
//   draws nothing, rather than drawing about a point that does not exist.
// - A drawing that cannot be written is named in a message, never reported as finished.
#include "alignment/boundary_point_table.h"

#include "alignment/alignment_input.h"
#include "alignment/alignment_port.h"
#include "alignment/alignment_view.h"
#include "drawing/dxf_writer.h"
#include "fieldcalc/level_sections.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "alignment/alignment_state.h"

namespace velmora {
namespace {

const QString kErrorTitle = QStringLiteral("画界址点坐标表错误提示！");
const QString kStyle = QStringLiteral("HZ");
const QString kTableLayer = QStringLiteral("界址点表");

void DrawBoundaryTable(DxfWriter& dxf, const std::vector<AlignmentPoint>& p) {
  const int n = static_cast<int>(p.size()) - 1;  // index of the last point
  const double X0 = p.back().E + 500;
  const double Y0 = p.back().N;
  const auto rule = [&](double w, double x1, double y1, double x2, double y2) {
    dxf.WriteDxfWideSegmentClosed(kTableLayer, w, w, x1, y1, x2, y2);
  };
  for (int g = 0; g <= n; ++g) rule(0, X0, Y0 - 5 * g, X0 + 57, Y0 - 5 * g);
  rule(0, X0, Y0 + 5, X0 + 57, Y0 + 5);
  rule(0, X0, Y0 + 10, X0 + 57, Y0 + 10);
  for (int dx : {0, 15, 36, 57}) rule(0.02, X0 + dx, Y0 + 10, X0 + dx, Y0 - 5 * n);
  dxf.WriteDxfText100(kTableLayer, X0 + 12, Y0 + 12, 4, QStringLiteral("界址点坐标表"), kStyle, 0, 0);
  dxf.WriteDxfText100(kTableLayer, X0 + 3, Y0 + 6, 2, QStringLiteral("点号"), kStyle, 0, 0);
  dxf.WriteDxfText100(kTableLayer, X0 + 24, Y0 + 6, 2, QStringLiteral("X"), kStyle, 0, 0);
  dxf.WriteDxfText100(kTableLayer, X0 + 45, Y0 + 6, 2, QStringLiteral("Y"), kStyle, 0, 0);
  for (int i = 0; i <= n; ++i) {
    const double y = Y0 - 5 * i + 1;
    dxf.WriteDxfText80(kTableLayer, X0 + 2.5, y, 2, p[i].name, kStyle, 0, 0);
    dxf.WriteDxfText80(kTableLayer, X0 + 18, y, 2, FormatMask(p[i].N, u"########0.00"), kStyle, 0, 0);
    dxf.WriteDxfText80(kTableLayer, X0 + 40, y, 2, FormatMask(p[i].E, u"#######0.00"), kStyle, 0, 0);
  }
}

}  // namespace

void BoundaryPointTable(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port) {
  const bool withTable = job.OutputFormatCode == AlignmentMode::BoundaryPointTable;
  if (!AlignmentRunMayStart(job, ui, {job.SaveFileName, job.DxfFileName}, kErrorTitle)) return;
  TextReader in;
  if (!in.open(job.SourceFileName)) {
    ui.message(CannotOpenMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  // Whole or nothing: a faulty line leaves an earlier table of this name as it was.
  TextWriter table;
  if (!table.open(job.SaveFileName, TextWriter::Mode::WholeOrNothing)) {
    ui.message(CannotCreateMessage(job.SaveFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  AlignmentDrawing drawing;
  if (!drawing.open(job.DxfFileName, ui, kErrorTitle)) return;
  int radiusCodes = 0;
  const auto read = ReadAlignmentPoints(in, job.SourceFileName, *job.MethodCode, kErrorTitle, ui, radiusCodes);
  if (!read) return;
  const std::vector<AlignmentPoint>& p = *read;
  if (radiusCodes > 0) {
    ui.message(QStringLiteral("折线模式下发现有圆曲线半径输入，共计：") + NumberText(radiusCodes) +
                   QStringLiteral("个。\r\n成果是否正确，请检查文件或参数选项！"),
               Buttons::Ok, Icon::Critical, QStringLiteral("折点成果计算！"));
  }
  table.writeLine(u"界址点坐标表");
  table.writeLine(u"点号,X,Y");
  if (withTable) {
    for (const AlignmentPoint& q : p) {
      table.write(q.name);
      table.writeAscii(",");
      table.writeMask(q.N, "########0.00");
      table.writeAscii(",");
      table.writeMask(q.E, "#######0.00");
      table.endLine();
    }
  }
  in.close();
  // No point read: no file is written.
  if (p.empty()) {
    table.discard();
    ui.message(NothingToDoMessage(job.SourceFileName), Buttons::Ok, Icon::Critical, kErrorTitle);
    return;
  }
  drawing.draw(state, p, [&](DxfWriter& dxf) {
    if (withTable) DrawBoundaryTable(dxf, p);
    const QString line = QStringLiteral("jzdpline");
    dxf.WriteDxfPolylineHeader(line, 0.1, 0.1);
    for (const AlignmentPoint& q : p) dxf.WriteDxfVertex(line, q.E, q.N, 0.1, 0.1);
    dxf.WriteDxfSeqend(line);
    for (const AlignmentPoint& q : p) {
      dxf.WriteDxfText80(QStringLiteral("jzdname"), q.E + 4, q.N - 2.5, 4, q.name, kStyle, 0, 0);
    }
    for (size_t i = 1; i + 1 < p.size(); ++i) dxf.WriteDxfCircle(QStringLiteral("zjdcircle"), p[i].E, p[i].N, 1);
  });
  // The table and the drawing are put in place together.
  if (!drawing.end(ui, kErrorTitle, {&table})) return;
  ui.message(QStringLiteral("共连接界址点点数 ：") + NumberText(static_cast<double>(p.size())) +
                 QStringLiteral(" 个，已形成文件：\r\n") + job.SaveFileName,
             Buttons::Ok, Icon::Exclamation, QStringLiteral("根据坐标反算折角、里程结束！"));
  port.clearInputBox();
}

}  // namespace velmora
