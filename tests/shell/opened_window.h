#pragma once
// A registered window opened over a settings folder of its own, messages answered with their first
// button; its controls set by name as a user sets them.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "app/app_state.h"
#include "app/window_list.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

#include "settle.h"

namespace velmora {

struct Opened {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  WindowRegistry registry{ui};
  QWidget* w = nullptr;
  explicit Opened(const char* name) {
    ui.answerAllWithFirstButton();
    RegisterWindows(registry, state);
    w = registry.show(QString::fromLatin1(name));
  }
  ~Opened() {
    registry.unload(w->objectName());
    test::Settle();
  }
  template <class W>
  W& as() {
    return *static_cast<W*>(w);
  }
  // Switches first (some clear or fill a box when they change), then options, then combo boxes' entries,
  // then texts.
  void set(std::initializer_list<std::pair<const char*, bool>> switches, std::initializer_list<const char*> options,
           std::initializer_list<std::pair<const char*, const char*>> texts,
           std::initializer_list<std::pair<const char*, int>> entries = {}) {
    for (const auto& [name, on] : switches) {
      auto* box = w->findChild<QCheckBox*>(QLatin1String(name));
      ASSERT_NE(box, nullptr) << name;
      box->setChecked(on);
    }
    for (const char* name : options) {
      auto* box = w->findChild<QRadioButton*>(QLatin1String(name));
      ASSERT_NE(box, nullptr) << name;
      box->setChecked(true);
    }
    for (const auto& [name, index] : entries) {
      auto* box = w->findChild<QComboBox*>(QLatin1String(name));
      ASSERT_NE(box, nullptr) << name;
      box->setCurrentIndex(index);
    }
    for (const auto& [name, text] : texts) {
      auto* box = w->findChild<QLineEdit*>(QLatin1String(name));
      ASSERT_NE(box, nullptr) << name;
      box->setText(QString::fromUtf8(text));
    }
  }
};

}  // namespace velmora
