#pragma once
// Sheets of a drawing against their frames: every point an entity is placed by (a line's two ends,
// a text's insertion point, a polyline's vertices) lies inside exactly one sheet frame, the points of
// one entity in the same one (so every segment lies inside it), and the view the drawing opens with
// holds every frame.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "drawing/dxf_test_util.h"
#include "drawing/sheet_view.h"

namespace velmora::test {

struct FrameBox {
  double x0, y0, x1, y1;
  bool holds(double x, double y) const {
    constexpr double kTol = 1e-6;
    return x >= x0 - kTol && x <= x1 + kTol && y >= y0 - kTol && y <= y1 + kTol;
  }
  bool holds(const FrameBox& b) const { return holds(b.x0, b.y0) && holds(b.x1, b.y1); }
};

inline std::optional<double> GroupValue(const QString& entity, const char* code) {
  const QRegularExpression re(QStringLiteral("(?:^| )%1=(\\S+)").arg(QLatin1String(code)));
  const QRegularExpressionMatch m = re.match(entity);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = m.captured(1).toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

inline QString LayerOf(const QString& entity) {
  static const QRegularExpression re(QStringLiteral("(?:^| )8=(\\S+)"));
  return re.match(entity).captured(1);
}

// The closed polylines on the frame layers `layers`, one box each.
inline std::vector<FrameBox> FrameBoxesOn(const QStringList& entities, const QStringList& layers) {
  std::vector<FrameBox> boxes;
  std::optional<FrameBox> open;
  for (const QString& e : entities) {
    if (e.startsWith(QLatin1String("POLYLINE")) && layers.contains(LayerOf(e))) {
      open = FrameBox{1e300, 1e300, -1e300, -1e300};
    } else if (e.startsWith(QLatin1String("VERTEX")) && open) {
      const double x = GroupValue(e, "10").value_or(0), y = GroupValue(e, "20").value_or(0);
      open->x0 = std::min(open->x0, x), open->y0 = std::min(open->y0, y);
      open->x1 = std::max(open->x1, x), open->y1 = std::max(open->y1, y);
    } else if (e.startsWith(QLatin1String("SEQEND")) && open) {
      boxes.push_back(*open);
      open.reset();
    }
  }
  return boxes;
}

// The sheets of a drawing: the closed polylines on the inner and outer frame layers, each sheet the
// outermost of the frames that hold one another.
inline std::vector<FrameBox> SheetFrames(const QStringList& entities) {
  const std::vector<FrameBox> boxes = FrameBoxesOn(entities, {QStringLiteral("内廓线"), QStringLiteral("外廓线")});
  std::vector<FrameBox> sheets;
  for (size_t i = 0; i < boxes.size(); ++i) {
    bool inner = false;
    for (size_t j = 0; j < boxes.size() && !inner; ++j) {
      inner = j != i && boxes[j].holds(boxes[i]) && !(boxes[i].holds(boxes[j]) && j > i);
    }
    if (!inner) sheets.push_back(boxes[i]);
  }
  return sheets;
}

// The entity points that lie in no sheet or in more than one, and the entities whose points lie in
// different sheets (a line's two ends, a polyline's vertices: a segment from one sheet into the
// next), one line each (empty when every entity lies in exactly one sheet, on its border included);
// "no frames" for a drawing without any.
inline QStringList PointsOutsideOneFrame(const QString& dxf) {
  const QStringList entities = EntityTextsOfFile(dxf);
  const std::vector<FrameBox> sheets = SheetFrames(entities);
  if (sheets.empty()) return {QStringLiteral("no frames")};
  QStringList problems;
  bool inFrame = false;
  // The sheet of the polyline being read (-1 before its first vertex), and its head.
  long long polylineSheet = -1;
  QString polyline;
  for (const QString& e : entities) {
    const QString layer = LayerOf(e);
    if (e.startsWith(QLatin1String("POLYLINE"))) {
      inFrame = layer == QStringLiteral("内廓线") || layer == QStringLiteral("外廓线");
      polylineSheet = -1;
      polyline = e.left(160);
    }
    if (inFrame || e.startsWith(QLatin1String("SEQEND"))) continue;
    const bool vertex = e.startsWith(QLatin1String("VERTEX"));
    // A text stands at its alignment point when it has one, else at its insertion point.
    const bool text = e.startsWith(QLatin1String("TEXT"));
    const bool aligned = text && GroupValue(e, "11") && GroupValue(e, "21");
    long long entitySheet = -1;
    for (const auto& [cx, cy] : {std::pair{"10", "20"}, std::pair{"11", "21"}}) {
      const std::optional<double> x = GroupValue(e, cx), y = GroupValue(e, cy);
      if (!x || !y) continue;
      if (text && (cx[1] == '0') == aligned) continue;
      const auto holds = [&](const FrameBox& b) { return b.holds(*x, *y); };
      const auto n = std::count_if(sheets.begin(), sheets.end(), holds);
      if (n != 1) {
        problems << QStringLiteral("%1 frames: %2").arg(n).arg(e.left(160));
        continue;
      }
      const long long sheet = std::find_if(sheets.begin(), sheets.end(), holds) - sheets.begin();
      long long& same = vertex ? polylineSheet : entitySheet;
      if (same >= 0 && same != sheet) {
        problems << QStringLiteral("crosses sheets %1 and %2: %3").arg(same).arg(sheet).arg(vertex ? polyline : e.left(160));
      }
      same = sheet;
    }
  }
  return problems;
}

// The inner frames (内廓线) of a drawing, one a sheet.
inline std::vector<FrameBox> InnerFrames(const QStringList& entities) {
  return FrameBoxesOn(entities, {QStringLiteral("内廓线")});
}

// The sheet's furniture that stands between its inner and outer frames by design: the frames, the
// file's name down the left margin ("wjm") and the title block's and page box's own layers.
inline bool SheetFurniture(const QString& e) {
  static const QStringList kLayers = {QStringLiteral("内廓线"), QStringLiteral("外廓线"), QStringLiteral("wjm")};
  return kLayers.contains(LayerOf(e));
}

// The entity points (a line's ends, a polyline's vertices, a text's anchor) of everything but the
// sheet's furniture that lie in no inner frame, one line each; the first few name the fault and a
// count tells the rest. Empty for a drawing without inner frames (none drawn: the outer check holds).
inline QStringList PointsOutsideInnerFrames(const QString& dxf,
                                            const std::function<bool(const QString&)>& furniture = SheetFurniture) {
  const QStringList entities = EntityTextsOfFile(dxf);
  const std::vector<FrameBox> frames = InnerFrames(entities);
  if (frames.empty()) return {};
  QStringList problems;
  long long count = 0;
  bool skipped = false;  // the polyline being read is furniture
  for (const QString& e : entities) {
    if (e.startsWith(QLatin1String("POLYLINE"))) skipped = furniture(e);
    if (e.startsWith(QLatin1String("SEQEND"))) continue;
    const bool vertex = e.startsWith(QLatin1String("VERTEX"));
    if (vertex ? skipped : furniture(e)) continue;
    if (e.startsWith(QLatin1String("POLYLINE"))) continue;
    const bool text = e.startsWith(QLatin1String("TEXT"));
    const bool aligned = text && GroupValue(e, "11") && GroupValue(e, "21");
    for (const auto& [cx, cy] : {std::pair{"10", "20"}, std::pair{"11", "21"}}) {
      const std::optional<double> x = GroupValue(e, cx), y = GroupValue(e, cy);
      if (!x || !y) continue;
      if (text && (cx[1] == '0') == aligned) continue;
      if (std::none_of(frames.begin(), frames.end(), [&](const FrameBox& b) { return b.holds(*x, *y); })) {
        if (++count <= 8) problems << QStringLiteral("outside every inner frame: %1").arg(e.left(160));
      }
    }
  }
  if (count > 8) problems << QStringLiteral("and %1 more").arg(count - 8);
  return problems;
}

// The texts on `textLayer` whose line stands less than `clearance` above the highest horizontal line
// on `stripLayer` of their sheet, one line each (empty when none does): the large drawing's data table
// ("sj") in the left margin over the strip of rows at the page's bottom ("lt"), whose headings and
// scale note stand under the table's columns.
inline QStringList TextsIntoStrip(const QString& dxf, const QString& textLayer, const QString& stripLayer, double clearance) {
  const QStringList entities = EntityTextsOfFile(dxf);
  const std::vector<FrameBox> sheets = SheetFrames(entities);
  const auto sheetOf = [&](double x, double y) {
    const auto it = std::find_if(sheets.begin(), sheets.end(), [&](const FrameBox& b) { return b.holds(x, y); });
    return it - sheets.begin();
  };
  std::vector<double> stripTop(sheets.size(), -1e300);
  for (const QString& e : entities) {
    if (!e.startsWith(QLatin1String("LINE")) || LayerOf(e) != stripLayer) continue;
    const double x = GroupValue(e, "10").value_or(0), y = GroupValue(e, "20").value_or(0);
    if (GroupValue(e, "21").value_or(0) != y) continue;
    const auto sheet = sheetOf(x, y);
    if (sheet < static_cast<long long>(sheets.size())) stripTop[static_cast<size_t>(sheet)] = std::max(stripTop[static_cast<size_t>(sheet)], y);
  }
  QStringList problems;
  for (const QString& e : entities) {
    if (!e.startsWith(QLatin1String("TEXT")) || LayerOf(e) != textLayer) continue;
    const bool aligned = GroupValue(e, "11") && GroupValue(e, "21");
    const double x = GroupValue(e, aligned ? "11" : "10").value_or(0), y = GroupValue(e, aligned ? "21" : "20").value_or(0);
    const auto sheet = sheetOf(x, y);
    if (sheet >= static_cast<long long>(sheets.size())) continue;  // PointsOutsideOneFrame names it
    const double top = stripTop[static_cast<size_t>(sheet)];
    if (y < top + clearance - 1e-6) problems << QStringLiteral("%1 mm above the strip: %2").arg(y - top).arg(e.left(160));
  }
  // The first few name the fault; the count tells the rest.
  if (problems.size() > 8) {
    const qsizetype more = problems.size() - 8;
    problems = problems.mid(0, 8);
    problems << QStringLiteral("and %1 more").arg(more);
  }
  return problems;
}

// The frames the drawing's opening view leaves out, for a window kViewAspect times as wide as high
// (the view's height and centre from the VPORT table); empty when it holds them all.
inline QStringList FramesOutOfView(const QString& dxf) {
  const QStringList lines = DecodeGbk(ReadBytes(dxf)).split(QLatin1String("\r\n"));
  double cx = 0, cy = 0, h = 0;
  // The active viewport's entry, from its name to the next entry.
  qsizetype i = lines.indexOf(QStringLiteral("*Active"));
  for (i = i < 0 ? lines.size() : i + 1; i + 1 < lines.size(); i += 2) {
    const QString code = lines[i].trimmed();
    if (code == QLatin1String("0")) break;
    if (code == QLatin1String("12")) cx = lines[i + 1].trimmed().toDouble();
    if (code == QLatin1String("22")) cy = lines[i + 1].trimmed().toDouble();
    if (code == QLatin1String("40")) h = lines[i + 1].trimmed().toDouble();
  }
  const FrameBox view{cx - h * kViewAspect / 2, cy - h / 2, cx + h * kViewAspect / 2, cy + h / 2};
  QStringList out;
  for (const FrameBox& b : SheetFrames(EntityTextsOfFile(dxf))) {
    if (!view.holds(b)) out << QStringLiteral("frame (%1, %2)-(%3, %4)").arg(b.x0).arg(b.y0).arg(b.x1).arg(b.y1);
  }
  return out;
}

}  // namespace velmora::test
