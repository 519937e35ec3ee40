// Every box seen to matter: each declared control of a row's window (platform/box_controls.h, by window
// in fuzz/support/window_controls.h), set to another valid value, changes the bytes of at least one of
// the row's outputs (a check, which writes none, the words it shows; a calculator's, the texts of its
// result boxes), or the declaration says why not at
// the row's choices. And the windows themselves
// read their controls as declared: each control of the real window, set, shows in its field of the
// window's boxes(), and every control the window has is declared or says why it fills no box.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "alignment/ui/TUzdline.h"
#include "app/window_list.h"
#include "coordinates/ui/zbxzh.h"
#include "crosssection/ui/hdcad.h"
#include "fieldcalc/ui/gaochazg.h"
#include "fieldcalc/ui/jisuan.h"
#include "geodesy/ui/gstyfs.h"
#include "geodesy/ui/gstyzfs.h"
#include "geodesy/ui/gstyzs.h"
#include "geodesy/ui/hd92.h"
#include "geodesy/ui/hdddjs.h"
#include "geodesy/ui/ijisuan.h"
#include "geodesy/ui/jiaodudanwei.h"
#include "largesection/ui/dhdcad.h"
#include "largesection/ui/dhdxx.h"
#include "largesection/ui/gzhdcad.h"
#include "profile/ui/dyzdcad.h"
#include "profile/ui/zdcad.h"
#include "rawcheck/ui/form2.h"
#include "rawcheck/ui/zj_zhpic.h"
#include "resultcheck/ui/zjhdmsj.h"
#include "transform/ui/ssygs.h"
#include "transform/ui/duoduanmianhb.h"
#include "transform/ui/hbhdm.h"
#include "transform/ui/xlzhfp.h"
#include "transform/ui/yszy.h"
#include "transform/ui/zh.h"
#include "rtkcheck/ui/gswqz.h"
#include "rtkcheck/ui/rtkhebingshuju.h"
#include "rtkcheck/ui/rtksjcheck.h"
#include "rtksections/ui/rtkgsybc.h"
#include "rtksections/ui/rtkybc.h"
#include "row_runs.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/tool_table.h"
#include "support/window_controls.h"

namespace velmora {
namespace {

using fuzz::ErasedControl;
using fuzz::ToolRow;
using fuzz::WindowControls;

struct VariedRun {
  QStringList messages;
  QStringList shown;  // the messages, the run's own folder left out
  test::Files after;
  QStringList results;  // a calculator's result boxes
  bool succeeded = false;
};

// The row on its seed in a folder of its own, `vary` applied to its window's boxes after the row has
// typed them (nothing: the row as it stands).
VariedRun RunVaried(const ToolRow& row, const std::function<void(std::any&)>& vary) {
  test::TempDir dir;
  const QString out = dir.path(QStringLiteral("out"));
  QDir().mkpath(out);
  QString input;
  if (!row.inputIsBoxes) {
    input = row.inputInOutputFolder ? out + QLatin1Char('/') + QString::fromUtf8(row.inputName)
                                    : dir.path(QString::fromUtf8(row.inputName));
    test::WriteBytes(input, row.inputFromSeed ? row.inputFromSeed(row.seed) : row.seed);
  }
  AppState state;
  test::RecordingUi ui;
  QStringList results;
  fuzz::ToolJob job{input, out, {}, {}};
  job.resultBoxes = &results;
  job.typedBoxes = vary;
  if (!row.ask || row.ask(state, ui, job)) row.run(state, ui, job);
  VariedRun r;
  r.messages = ui.texts;
  r.after = test::FilesIn(out, input);
  // A check writes no file: what it shows is its messages, the run's folder named alike in every run.
  for (QString& m : r.messages) r.shown << QString(m).replace(dir.path(), QStringLiteral("<folder>"));
  r.results = results;
  r.succeeded = test::Succeeded(row, ui.texts, results);
  return r;
}

// A control of the row's window as the row leaves it: why it may change nothing there, or the other
// value the property gives it (empty: none to give, or an option already chosen).
struct Variation {
  const ErasedControl* control = nullptr;
  QString unseen;
  QString text;         // a text box: the text typed
  int entry = -1;       // a combo box: the entry chosen
  bool skip = false;    // an option already chosen: its group's other options vary it
  QString described() const {
    switch (control->kind) {
      case ControlKind::Text: return control->name + QStringLiteral(" typed «") + text + QStringLiteral("»");
      case ControlKind::Switch: return control->name + QStringLiteral(" ticked the other way");
      case ControlKind::Option: return control->name + QStringLiteral(" chosen");
      case ControlKind::Entry: return control->name + QStringLiteral(" at its entry %1").arg(entry);
    }
    return control->name;
  }
};

QString Number(double v) { return QString::number(v, 'g', 15); }

// The row's declared box (ToolRow::boxes) that types into the same field as `c`: found by typing a
// mark into each in a Boxes of the window's own.
const fuzz::BoxDomain* DomainOf(const ToolRow& row, const WindowControls& window, const ErasedControl& c) {
  for (const fuzz::BoxDomain& d : row.boxes) {
    if (!d.type) continue;
    auto [owner, scratch] = window.scratch();
    const QString mark = QStringLiteral("\x01mark");
    d.type(scratch, mark);
    if (c.text(scratch) == mark) return &d;
  }
  return nullptr;
}

// Another valid text for a text box: a station box (the range's start or end) the row's end between
// two sections, a bounded box one less (or one more, one step for a box of steps) within its domain,
// another box the first of the declaration's other texts that differs.
QString OtherText(const ToolRow& row, const WindowControls& window, const ErasedControl& c, const QString& now) {
  const QString trimmed = now.trimmed();
  if (c.station) return row.cutEnd != trimmed ? row.cutEnd : QString();
  if (const fuzz::BoxDomain* d = DomainOf(row, window, c); d && !d->station) {
    bool ok = false;
    const double v = trimmed.toDouble(&ok);
    const double at = ok ? v : d->lowest;
    // A box of steps (a zone's meridians) moves by one step, to the next zone's meridian.
    const double step = d->step > 0 ? d->step : 1;
    if (at - step >= d->lowest) return Number(at - step);
    if (at + step <= d->highest) return Number(at + step);
    return Number((d->lowest + d->highest) / 2);
  }
  for (const QString& other : c.others) {
    if (other != trimmed) return other;
  }
  return {};
}

void Apply(const Variation& v, std::any& boxes) {
  const ErasedControl& c = *v.control;
  switch (c.kind) {
    case ControlKind::Text: c.putText(boxes, v.text); break;
    case ControlKind::Switch: c.putOn(boxes, !c.on(boxes)); break;
    case ControlKind::Option: c.choose(boxes); break;
    case ControlKind::Entry: c.putEntry(boxes, v.entry); break;
  }
}

TEST(BoxControls, EveryDeclaredControlOfARowsWindowChangesItsOutputOrSaysWhyNot) {
  int varied = 0, unseen = 0, rows = 0;
  for (const ToolRow* row : test::Rows(test::Input::Sound)) {
    const WindowControls* window = row->window ? fuzz::ControlsOfWindow(QString::fromLatin1(row->window)) : nullptr;
    if (!window) {
      const QString named = QString::fromLatin1(row->window ? row->window : "");
      const auto& pending = fuzz::WindowsNotDeclared();
      const auto why = std::find_if(pending.begin(), pending.end(), [&](const auto& w) { return w.first == named; });
      EXPECT_NE(why, pending.end()) << row->name << ": its window " << named.toStdString()
                                    << " neither declares its controls nor is listed as pending with why";
      if (why != pending.end()) std::printf("pending: %s (%s): %s\n", row->name, row->window, qPrintable(why->second));
      continue;
    }
    ++rows;
    SCOPED_TRACE(row->name);
    // The row as it stands: each control read at the row's choices.
    std::vector<Variation> variations;
    const VariedRun base = RunVaried(*row, [&](std::any& boxes) {
      // The window's question before the run may make the boxes too: they are the same.
      if (!variations.empty()) return;
      for (const ErasedControl& c : window->controls) {
        Variation v;
        v.control = &c;
        v.unseen = c.unseen(boxes);
        for (const auto& [name, why] : row->unseenControls) {
          if (v.unseen.isEmpty() && c.name == QLatin1String(name)) v.unseen = QString::fromUtf8(why);
        }
        if (c.kind == ControlKind::Text) v.text = OtherText(*row, *window, c, c.text(boxes));
        if (c.kind == ControlKind::Option) v.skip = c.chosen(boxes);
        if (c.kind == ControlKind::Entry) {
          // Another entry than the row's: the first after it.
          v.entry = c.entries > 1 ? (c.entry(boxes) + 1) % c.entries : -1;
          v.skip = v.entry < 0;
        }
        variations.push_back(v);
      }
    });
    if (!base.succeeded || variations.size() != window->controls.size()) {
      ADD_FAILURE() << (base.succeeded ? "the row's run hands over no boxes of its window"
                                       : "the row's own run did not succeed:\n  | " + base.messages.join(u"\n  | ").toStdString());
      continue;
    }
    for (const Variation& v : variations) {
      if (v.skip) continue;
      if (!v.unseen.isEmpty()) {
        ++unseen;
        continue;
      }
      if (v.control->kind == ControlKind::Text && v.text.isEmpty()) {
        ADD_FAILURE() << v.control->name.toStdString() << ": no other valid value to give, and the declaration says not "
                      << "why it may change nothing (a bounded box, or the declaration's other texts)";
        continue;
      }
      ++varied;
      if (v.control->kind == ControlKind::Entry) {
        // A combo box matters when some other entry writes other bytes: entries of one layout may write
        // alike for this seed (jsy and dhd on a list without end-point coordinates).
        bool seen = false;
        QStringList tried;
        for (int i = 0; i < v.control->entries && !seen; ++i) {
          Variation other = v;
          other.entry = (v.entry + i) % v.control->entries;
          const VariedRun r = RunVaried(*row, [&other](std::any& boxes) {
            if (other.control->entry(boxes) != other.entry) Apply(other, boxes);
          });
          seen = r.succeeded && r.after != base.after;
          tried << QString::number(other.entry);
        }
        EXPECT_TRUE(seen) << v.control->name.toStdString() << " in " << row->window << ": no other entry ("
                          << tried.join(u", ").toStdString() << ") wrote other bytes, and the declaration says not why";
        continue;
      }
      const VariedRun r = RunVaried(*row, [&v](std::any& boxes) { Apply(v, boxes); });
      // A row that writes no file (a check) shows what it found in its words: an error it finds there
      // is the box seen; a calculator shows its results in its boxes.
      const bool changed = row->outputs.isEmpty()
                               ? r.shown != base.shown || (r.succeeded && r.results != base.results)
                               : r.succeeded && (r.after != base.after || r.results != base.results);
      EXPECT_TRUE(changed)
          << v.described().toStdString() << " in " << row->window << ": "
          << (row->outputs.isEmpty() ? "the check showed the same words"
              : r.succeeded          ? "the run wrote the same bytes"
                                     : "the run did not succeed")
          << " — the window's declaration says not why this box may change nothing here\n  | "
          << r.messages.join(u"\n  | ").toStdString();
    }
  }
  std::printf("%d rows, %d controls varied, %d left with their declared reason\n", rows, varied, unseen);
}

// ---- The real windows --------------------------------------------------------------------------------

// Each declared window's boxes() as its OK reads them.
const std::map<QString, std::function<std::any(QWidget*)>>& WindowBoxes() {
  static const std::map<QString, std::function<std::any(QWidget*)>> windows = {
      {QStringLiteral("hdcad"), [](QWidget* w) { return std::any(static_cast<hdcad*>(w)->boxes()); }},
      {QStringLiteral("dhdcad"), [](QWidget* w) { return std::any(static_cast<dhdcad*>(w)->boxes()); }},
      {QStringLiteral("gzhdcad"), [](QWidget* w) { return std::any(static_cast<gzhdcad*>(w)->boxes()); }},
      {QStringLiteral("zdcad"), [](QWidget* w) { return std::any(static_cast<zdcad*>(w)->boxes()); }},
      {QStringLiteral("dyzdcad"), [](QWidget* w) { return std::any(static_cast<dyzdcad*>(w)->boxes()); }},
      {QStringLiteral("xlzhfp"), [](QWidget* w) { return std::any(static_cast<xlzhfp*>(w)->boxes()); }},
      {QStringLiteral("ssygs"), [](QWidget* w) { return std::any(static_cast<ssygs*>(w)->boxes()); }},
      {QStringLiteral("jisuan"), [](QWidget* w) { return std::any(static_cast<jisuan*>(w)->boxes()); }},
      {QStringLiteral("gaochazg"), [](QWidget* w) { return std::any(static_cast<gaochazg*>(w)->boxes()); }},
      {QStringLiteral("form2"),
       [](QWidget* w) { return std::any(static_cast<form2*>(w)->boxes(LevellingCheckPress::Confirm)); }},
      {QStringLiteral("zj_zhpic"),
       [](QWidget* w) { return std::any(static_cast<zj_zhpic*>(w)->boxes(ElevationCheckPress::Confirm)); }},
      {QStringLiteral("zjhdmsj"), [](QWidget* w) { return std::any(static_cast<zjhdmsj*>(w)->boxes()); }},
      {QStringLiteral("ijisuan"), [](QWidget* w) { return std::any(static_cast<ijisuan*>(w)->boxes()); }},
      {QStringLiteral("gstyzfs"), [](QWidget* w) { return std::any(static_cast<gstyzfs*>(w)->boxes()); }},
      {QStringLiteral("hd92"), [](QWidget* w) { return std::any(static_cast<hd92*>(w)->boxes()); }},
      {QStringLiteral("jiaodudanwei"), [](QWidget* w) { return std::any(static_cast<jiaodudanwei*>(w)->boxes()); }},
      {QStringLiteral("gstyfs"), [](QWidget* w) { return std::any(static_cast<gstyfs*>(w)->boxes()); }},
      {QStringLiteral("gstyzs"), [](QWidget* w) { return std::any(static_cast<gstyzs*>(w)->boxes()); }},
      {QStringLiteral("hdddjs"), [](QWidget* w) { return std::any(static_cast<hdddjs*>(w)->boxes()); }},
      {QStringLiteral("zbxzh"), [](QWidget* w) { return std::any(static_cast<zbxzh*>(w)->boxes()); }},
      {QStringLiteral("TUzdline"), [](QWidget* w) { return std::any(static_cast<TUzdline*>(w)->boxes()); }},
      {QStringLiteral("zh"), [](QWidget* w) { return std::any(static_cast<zh*>(w)->boxes()); }},
      {QStringLiteral("yszy"), [](QWidget* w) { return std::any(static_cast<yszy*>(w)->boxes()); }},
      {QStringLiteral("hbhdm"), [](QWidget* w) { return std::any(static_cast<hbhdm*>(w)->boxes()); }},
      {QStringLiteral("duoduanmianhb"), [](QWidget* w) { return std::any(static_cast<duoduanmianhb*>(w)->boxes()); }},
      {QStringLiteral("dhdxx"), [](QWidget* w) { return std::any(static_cast<dhdxx*>(w)->boxes()); }},
      {QStringLiteral("gswqz"), [](QWidget* w) { return std::any(static_cast<gswqz*>(w)->Boxes()); }},
      {QStringLiteral("RTKhebingshuju"), [](QWidget* w) { return std::any(static_cast<RTKhebingshuju*>(w)->boxes()); }},
      {QStringLiteral("Rtkybc"), [](QWidget* w) { return std::any(static_cast<Rtkybc*>(w)->Boxes()); }},
      {QStringLiteral("RTKgsybc"), [](QWidget* w) { return std::any(static_cast<RTKgsybc*>(w)->Boxes()); }},
      {QStringLiteral("RTKsjcheck"),
       [](QWidget* w) { return std::any(static_cast<RTKsjcheck*>(w)->Boxes(RtkCheckPress::Confirm)); }},
  };
  return windows;
}

// Each declared control of the real window, set on its own to a value of its own (a text, the other
// tick, the option chosen, each entry of a combo box), shows so in its field of the window's boxes();
// every line edit, check box, option button and list of the window is declared or says why it fills no
// box.
TEST(BoxControls, TheWindowsBoxesReadEachControlAsDeclared) {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  ui.answerAllWithFirstButton();
  WindowRegistry registry{ui};
  RegisterWindows(registry, state);
  for (const WindowControls& window : fuzz::DeclaredWindows()) {
    SCOPED_TRACE(window.window.toStdString());
    const auto boxesOf = WindowBoxes().find(window.window);
    ASSERT_NE(boxesOf, WindowBoxes().end()) << "the test does not know the window's boxes()";
    QWidget* w = registry.show(window.window);
    ASSERT_NE(w, nullptr);
    int n = 0;
    for (const ErasedControl& c : window.controls) {
      const std::string name = c.name.toStdString();
      switch (c.kind) {
        case ControlKind::Text: {
          auto* box = w->findChild<QLineEdit*>(c.name);
          ASSERT_NE(box, nullptr) << name;
          ++n;
          const QString typed = QStringLiteral("%1.%2").arg(n).arg(n * 7);
          box->setText(typed);
          std::any b = boxesOf->second(w);
          EXPECT_EQ(c.text(b), typed) << name << " typed is not what its field holds";
          break;
        }
        case ControlKind::Switch: {
          auto* box = w->findChild<QCheckBox*>(c.name);
          ASSERT_NE(box, nullptr) << name;
          for (int i = 0; i < 2; ++i) {
            box->setChecked(!box->isChecked());
            std::any b = boxesOf->second(w);
            EXPECT_EQ(c.on(b), box->isChecked()) << name << " ticked " << box->isChecked() << " reads otherwise";
          }
          break;
        }
        case ControlKind::Option: {
          auto* box = w->findChild<QRadioButton*>(c.name);
          ASSERT_NE(box, nullptr) << name;
          box->setChecked(true);
          std::any b = boxesOf->second(w);
          EXPECT_TRUE(c.chosen(b)) << name << " chosen does not put its value into its field";
          break;
        }
        case ControlKind::Entry: {
          auto* box = w->findChild<QComboBox*>(c.name);
          ASSERT_NE(box, nullptr) << name;
          ASSERT_EQ(box->count(), c.entries) << name << " holds another number of entries than declared";
          for (int i = c.entries - 1; i >= 0; --i) {
            box->setCurrentIndex(i);
            std::any b = boxesOf->second(w);
            // Entries may put one value (three entries of the K file): the value of entry i, not i.
            auto [owner, declared] = window.scratch();
            c.putEntry(declared, i);
            EXPECT_EQ(c.entry(b), c.entry(declared)) << name << " at its entry " << i << " puts another value into its field";
          }
          break;
        }
      }
    }
    // Every control the user can set is declared, or says why it fills no box.
    QStringList declared;
    for (const ErasedControl& c : window.controls) declared << c.name;
    for (const auto& [name, why] : window.notBoxes) declared << name;
    const auto named = [&](QWidget* control) {
      const QString name = control->objectName();
      if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || control->window() != w) return;
      EXPECT_TRUE(declared.contains(name)) << name.toStdString() << " (" << control->metaObject()->className()
                                           << ") is neither declared nor said to fill no box";
    };
    for (QLineEdit* c : w->findChildren<QLineEdit*>()) {
      if (!qobject_cast<QComboBox*>(c->parentWidget())) named(c);
    }
    for (QCheckBox* c : w->findChildren<QCheckBox*>()) named(c);
    for (QRadioButton* c : w->findChildren<QRadioButton*>()) named(c);
    for (QComboBox* c : w->findChildren<QComboBox*>()) named(c);
    registry.unload(window.window);
  }
}

}  // namespace
}  // namespace velmora
