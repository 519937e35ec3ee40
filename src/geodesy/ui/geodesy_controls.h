#pragma once
// Small pieces the geodesy windows share: option frames and the confirmation of "应 用".
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>

#include "geodesy/angle_text.h"
#include "geodesy/domain.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

#include "platform/settings_file.h"
#include "platform/ui/number_boxes.h"
#include "platform/ui/widget_names.h"
#include "platform/ui_port.h"

namespace velmora {

// A named option button with its caption.
inline QRadioButton* GeodesyOption(const char* caption, const char* name) {
  return Named(new QRadioButton(QString::fromUtf8(caption)), name);
}

// A captioned frame holding its options top to bottom (a frame excludes only its own options).
inline QGroupBox* GeodesyOptionFrame(const QString& caption, std::initializer_list<QRadioButton*> options) {
  auto* frame = new QGroupBox(caption);
  auto* layout = new QVBoxLayout(frame);
  for (QRadioButton* o : options) layout->addWidget(o);
  return frame;
}

// A central-meridian box read whole (BoxNumber: blank 0, for the window's own test of it) and as a
// meridian: minutes and seconds below 60 when typed as ddd.mmss, within ±180°; a box that is neither is
// named (critical icon, the window's title) and gives nullopt. The typed value is returned.
inline std::optional<double> MeridianBox(Ui& ui, const QLineEdit* box, const QString& name, bool dms,
                                         const QString& title) {
  const std::optional<double> v = BoxNumber(ui, box, name, title);
  if (!v) return std::nullopt;
  if (!MeridianInputDegrees(*v, dms)) {
    ui.message(MeridianBoxMessage(name, ShortExcerpt(box->text()), dms), Buttons::Ok, Icon::Critical, title);
    return std::nullopt;
  }
  return v;
}

}  // namespace velmora
