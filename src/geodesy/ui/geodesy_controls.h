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
#include "geodesy/geodesy_boxes.h"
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

// A central-meridian box read as the job functions read it (MeridianOfBox); a box that is not a
// meridian is named (critical icon, the window's title) and gives nullopt. The typed value is returned.
inline std::optional<double> MeridianBox(Ui& ui, const QLineEdit* box, const QString& name, bool dms,
                                         const QString& title) {
  const Made<double> v = MeridianOfBox(box->text(), name, dms, title, box->objectName());
  if (!v.shownTo(ui)) return std::nullopt;
  return v.job();
}

}  // namespace velmora
