#pragma once
// Texts of a drawing drawn over one another: each text's extent is measured from its height, width
// factor, rotation, justification and characters (a character outside ASCII a full height wide, an
// ASCII digit or letter 0.6 of it, a blank or a stop 0.3, times the width factor), and two texts
// overlap when the area they share is more than a quarter of the smaller one's.
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "drawing/dxf_test_util.h"
#include "drawing/frame_check.h"

namespace velmora::test {

struct TextBox {
  double x0, y0, x1, y1;
  QString entity;
  double area() const { return (x1 - x0) * (y1 - y0); }
};

// The text's value between " 1=" and the next group.
inline QString TextValue(const QString& entity) {
  static const QRegularExpression re(QStringLiteral(" 1=(.*?) (?:41|50|7|72|11|21)="));
  return re.match(entity).captured(1);
}

inline std::optional<TextBox> TextBoxOf(const QString& e) {
  const std::optional<double> h = GroupValue(e, "40");
  if (!h || !(*h > 0)) return std::nullopt;
  const QString value = TextValue(e);
  if (value.trimmed().isEmpty()) return std::nullopt;
  const double wf = GroupValue(e, "41").value_or(1);
  double length = 0;
  // A glyph outside ASCII a full height wide, a digit or letter 0.6 of it, a blank or a stop 0.3.
  for (const QChar c : value) {
    const bool narrow = c == u' ' || c == u'.' || c == u':' || c == u',' || c == u'-';
    length += (c.unicode() >= 128 ? 1.0 : narrow ? 0.3 : 0.6) * *h * wf;
  }
  const int justify = static_cast<int>(GroupValue(e, "72").value_or(0));
  const bool aligned = justify != 0 && GroupValue(e, "11") && GroupValue(e, "21");
  const double ax = GroupValue(e, aligned ? "11" : "10").value_or(0), ay = GroupValue(e, aligned ? "21" : "20").value_or(0);
  // Along the baseline from the anchor: left, centre or right.
  const double along0 = justify == 1 || justify == 4 ? -length / 2 : justify == 2 ? -length : 0;
  const double angle = GroupValue(e, "50").value_or(0) * M_PI / 180;
  const double c = std::cos(angle), s = std::sin(angle);
  // The corners of the box along (u) and up (v), turned by the angle.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (const double u : {along0, along0 + length}) {
    for (const double v : {0.0, *h}) {
      const double x = ax + u * c - v * s, y = ay + u * s + v * c;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  return TextBox{x0, y0, x1, y1, e};
}

// The pairs of texts (among those `chosen` keeps) drawn over one another, one line each; the first
// few name the fault and a count tells the rest.
inline QStringList TextsOverTexts(const QStringList& entities,
                                  const std::function<bool(const QString&)>& chosen = {}) {
  std::vector<TextBox> boxes;
  for (const QString& e : entities) {
    if (!e.startsWith(QLatin1String("TEXT")) || (chosen && !chosen(e))) continue;
    if (const std::optional<TextBox> b = TextBoxOf(e)) boxes.push_back(*b);
  }
  std::sort(boxes.begin(), boxes.end(), [](const TextBox& a, const TextBox& b) { return a.x0 < b.x0; });
  QStringList problems;
  long long count = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size() && boxes[j].x0 < boxes[i].x1; ++j) {
      const TextBox& a = boxes[i];
      const TextBox& b = boxes[j];
      const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
      const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
      if (w <= 0 || h <= 0) continue;
      if (w * h <= std::min(a.area(), b.area()) / 4) continue;
      if (++count <= 8) problems << QStringLiteral("%1  over  %2").arg(a.entity.left(120), b.entity.left(120));
    }
  }
  if (count > 8) problems << QStringLiteral("and %1 more").arg(count - 8);
  return problems;
}

inline QStringList TextsOverTexts(const QString& dxf, const std::function<bool(const QString&)>& chosen = {}) {
  return TextsOverTexts(EntityTextsOfFile(dxf), chosen);
}

// The texts a drawer places a point or a section at a time: the rows of a profile or of the large
// drawing (a quarter turned), the rulers' labels ("hbc", "zbc"), the sections' point labels ("DM2")
// and the data tables' cells (numbers on "sj"). Not the sheet's furniture (frames, title block,
// notes) nor the tables' fixed headings, whose places are the sheet's design; not yet the large
// drawing's point numbers ("dm2"), which stand on points 0.5 mm apart at 1:1000.
inline bool PlacedByTheDrawer(const QString& e) {
  const QString layer = LayerOf(e);
  if (e.contains(QLatin1String(" 50=90 "))) return true;
  if (layer == QLatin1String("hbc") || layer == QLatin1String("zbc") || layer == QLatin1String("DM2")) return true;
  return layer == QLatin1String("sj") && e.contains(QLatin1String(" 7=ZDZ "));
}

}  // namespace velmora::test
