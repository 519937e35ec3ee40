#pragma once
// Small pieces the geodesy windows share: option frames and the confirmation of "应 用".
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include <initializer_list>
#include <optional>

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


}  // namespace velmora
