/*
 * Turns typed box text into numbers, or into a refusal carrying message, title, icon and box.
 * ReadJobBoxes walks a job's boxes and sends each through MeridianOfBox or NumberOfBox;
 * MeridianOfBox itself starts with NumberOfBox, so a meridian that is no number gets the plain
 * number message.
 */
#include "geodesy/geodesy_boxes.h"

#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {

Made<double> NumberOfBox(const QString& text, const QString& name, const QString& title, const QString& box) {
  if (const std::optional<double> v = BoxValue(text)) return *v;
  return BoxRefusal{name + QStringLiteral("不是数字：") + ShortExcerpt(text), title, Icon::Critical, box};
}

BoxBounds MeridianBounds(const QString& label) {
  BoxBounds b{label, -180, 180, false, QString()};
  b.named = QStringLiteral("±180°");
  return b;
}

Made<double> MeridianOfBox(const QString& text, const QString& name, bool dms, const QString& title,
                           const QString& box) {
  Made<double> v = NumberOfBox(text, name, title, box);
  if (v && !MeridianInputDegrees(v.job(), dms)) {
    return BoxRefusal{MeridianBoxMessage(name, ShortExcerpt(text), dms), title, Icon::Critical, box};
  }
  return v;
}

std::optional<BoxRefusal> ReadJobBoxes(std::span<const JobBox> boxes, int meridians, bool dms, const QString& title) {
  int i = 0;
  for (const JobBox& b : boxes) {
    const QString name = QString::fromUtf16(b.name), box = QLatin1String(b.box);
    // With meridians = 2, boxes 0 and 1 are read as meridians and box 2 onwards as numbers, so
    // callers must list meridians first.
    const Made<double> v = i++ < meridians ? MeridianOfBox(b.text, name, dms, title, box) : NumberOfBox(b.text, name, title, box);
    // Fields of the earlier boxes are already written, so a refusal leaves the job partly filled.
    if (!v) return v.refusal();
    b.value = v.job();
  }
  return std::nullopt;
}

BoxRefusal SameAsInputRefusal(const QString& title, const QString& box) {
  return {QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"), title, Icon::Critical, box};
}

}  // namespace velmora
