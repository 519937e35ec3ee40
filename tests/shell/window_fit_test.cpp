// Every window of the program, opened in the maximised main window on a laptop screen, can be seen
// whole and read: its frame lies in the work area (less the room a desktop's task bar and title bar
// take on a real laptop), no button, box or label is smaller than its size hint or than its text
// needs, and boxes show the values they typically hold. The screens are those surveyors carry:
// 1280x720 and 1366x768, and 1920x1080 at 125 % and 150 % scaling (QT_SCALE_FACTOR). The work
// area also scrolls to a window that reaches past it.
//
// The screen of a running application cannot be changed, so WindowFit.OnLaptopScreens runs the
// LaptopScreen tests again in a process of their own per screen, on an offscreen screen of that
// size and scaling; run directly on another screen they are skipped. Run on a real X server whose
// screen is one of the list (scripts/window_pictures.sh does so under Xvfb with a window manager),
// the LaptopScreen tests run directly, with the real window system's fonts and frames.
//
// Each screen is tried with each Chinese font of a Linux desktop (WenQuanYi Micro Hei, Noto Sans
// CJK) as the desktop's font, through a fontconfig configuration of the child's own; a window also
// must not draw two controls over each other, nor a control over its group box's frame or title.
//
// With VELMORA_WINDOW_PICTURES=<folder> the run also saves every window as
// <folder>/<font>/<screen>/<name>.png (the whole main window with the tool window in it).
#include "app/app_state.h"
#include "shell/ui/shell.h"
#include "shell/ui/window_registry.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "settle.h"
#include "app/window_list.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QDir>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace velmora {
namespace {

using test::ScriptedUi;
using test::Settle;
using test::TempDir;

// A screen in device pixels and the scaling the desktop applies to it.
struct LaptopScreenSize {
  const char* name;
  int width;
  int height;
  double scale;
};
constexpr LaptopScreenSize kScreens[] = {
    {"1280x720", 1280, 720, 1.0},
    {"1366x768", 1366, 768, 1.0},
    {"1920x1080-125", 1920, 1080, 1.25},
    {"1920x1080-150", 1920, 1080, 1.5},
};
constexpr char kChildVariable[] = "VELMORA_LAPTOP_SCREEN_RUN";

// The Chinese fonts of a Linux desktop, each the desktop's whole font (as on a Chinese desktop):
// WenQuanYi Micro Hei, and Noto Sans CJK (Debian's fonts-noto-cjk), whose lines are a fifth higher.
struct DesktopFont {
  const char* family;
  const char* file;  // as Debian installs it (scripts/install-deps.sh)
};
constexpr DesktopFont kFonts[] = {
    {"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    {"Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
};
constexpr char kFontVariable[] = "VELMORA_LAPTOP_FONT";

// A fontconfig configuration that knows the one font and gives it for every family asked for.
QString WriteFontConfig(const QString& folder, const DesktopFont& font) {
  const QString path = QDir(folder).filePath(QString::fromLatin1(font.family).remove(QLatin1Char(' ')) +
                                             QStringLiteral(".conf"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>%1</dir>
  <cachedir>%2</cachedir>
  <match target="pattern"><edit name="family" mode="prepend" binding="strong"><string>%3</string></edit></match>
</fontconfig>
)")
                 .arg(QFileInfo(QString::fromLatin1(font.file)).path(), QDir(folder).filePath(QStringLiteral("cache")),
                      QString::fromLatin1(font.family))
                 .toUtf8());
  return path;
}

// A laptop's task bar and the main window's own title bar take about 72 of its pixels (at 100 %):
// the offscreen screen, which has neither, is made that much lower, so that the work area the
// windows open in is the one a surveyor has. (On Xvfb the window manager draws the title bar and the
// screen is made lower by the task bar alone.)
constexpr int kDesktopReserve = 72;

// The listed screen this process runs on, nullptr on any other.
const LaptopScreenSize* CurrentScreen() {
  const QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return nullptr;
  const double dpr = s->devicePixelRatio();
  for (const LaptopScreenSize& l : kScreens) {
    if (std::abs(dpr - l.scale) > 0.01) continue;
    const QSize device(qRound(s->geometry().width() * dpr), qRound(s->geometry().height() * dpr));
    const int lowest = l.height - static_cast<int>(std::ceil(kDesktopReserve * l.scale)) - 1;
    if (std::abs(device.width() - l.width) <= 1 && device.height() >= lowest && device.height() <= l.height + 1) {
      return &l;
    }
  }
  return nullptr;
}

bool OnLaptopScreen() { return CurrentScreen() != nullptr; }

TEST(WindowFit, OnLaptopScreens) {
  if (OnLaptopScreen()) GTEST_SKIP() << "the LaptopScreen tests run in this process directly";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const DesktopFont& font : kFonts) {
    SCOPED_TRACE(font.family);
    if (!QFileInfo::exists(QString::fromLatin1(font.file))) {
      ADD_FAILURE() << font.file << " is missing: scripts/install-deps.sh installs it";
      continue;
    }
    const QString fontConfig = WriteFontConfig(dir.path(), font);
    ASSERT_FALSE(fontConfig.isEmpty());
    for (const LaptopScreenSize& screen : kScreens) {
      SCOPED_TRACE(screen.name);
      const QString config = dir.filePath(QString::fromLatin1(screen.name) + QStringLiteral(".json"));
      QFile file(config);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QStringLiteral(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": %1, "height": %2,)"
                                R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                     .arg(screen.width)
                     .arg(screen.height - qRound(kDesktopReserve * screen.scale))
                     .toUtf8());
      file.close();
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
      env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(screen.scale));
      env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
      env.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
      env.insert(QString::fromLatin1(kChildVariable), QString::fromLatin1(screen.name));
      env.insert(QStringLiteral("FONTCONFIG_FILE"), fontConfig);
      env.insert(QString::fromLatin1(kFontVariable), QString::fromLatin1(font.family));
      QProcess run;
      run.setProcessEnvironment(env);
      run.setProcessChannelMode(QProcess::MergedChannels);
      run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LaptopScreen.*")});
      ASSERT_TRUE(run.waitForFinished(-1));
      const QString output = QString::fromUtf8(run.readAll());
      EXPECT_TRUE(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0) << output.toStdString();
      EXPECT_FALSE(output.contains(QStringLiteral("[  SKIPPED ]"))) << output.toStdString();
    }
  }
}

// One main window for all cases: the tests look at windows, they change nothing in it.
class LaptopScreen : public ::testing::Test {
 protected:
  struct Program {
    TempDir dir;
    AppState state;
    ScriptedUi ui;
    AppShell shell{state, ui, [] {}};
  };
  static void SetUpTestSuite() {
    if (!OnLaptopScreen()) return;
    program_ = new Program;
    program_->ui.answerAllWithFirstButton();  // a window that asks something on loading
    program_->shell.Main();
    QApplication::setActiveWindow(&program_->shell.mainWindow());
    Settle();
  }
  static void TearDownTestSuite() {
    delete program_;
    program_ = nullptr;
    Settle();
  }
  void SetUp() override {
    if (!OnLaptopScreen()) {
      if (qEnvironmentVariableIsSet(kChildVariable)) {
        FAIL() << "the offscreen screen did not take " << qEnvironmentVariable(kChildVariable).toStdString();
      }
      GTEST_SKIP() << "run by WindowFit.OnLaptopScreens";
    }
    if (const QString font = qEnvironmentVariable(kFontVariable); !font.isEmpty()) {
      ASSERT_EQ(QFontInfo(QApplication::font()).family(), font) << "the desktop font did not take";
    }
  }
  static MDIForm1& main() { return program_->shell.mainWindow(); }
  static WindowRegistry& windows() { return program_->shell.windows(); }
  static QMdiArea& area() { return *main().workArea(); }

  static Program* program_;
};

LaptopScreen::Program* LaptopScreen::program_ = nullptr;

QString Describe(const QWidget* w) {
  QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return name + QStringLiteral(" \"") + b->text() + '"';
  if (const auto* l = qobject_cast<const QLabel*>(w)) return name + QStringLiteral(" \"") + l->text() + '"';
  if (const auto* e = qobject_cast<const QLineEdit*>(w)) return name + QStringLiteral(" \"") + e->text() + '"';
  return name;
}

QString SizeText(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The room a line edit has for its text: inside its frame, its text margins and QLineEdit's own
// margins (2 pixels each side, 1 above and below).
QSize LineEditTextRoom(const QLineEdit* edit) {
  QStyleOptionFrame option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
  const QMargins margins = edit->textMargins();
  return {contents.width() - margins.left() - margins.right() - 2 * 2,
          contents.height() - margins.top() - margins.bottom() - 2 * 1};
}

// What a control's size cuts off its text; empty when the text shows whole.
QString Clipping(const QWidget* c) {
  const QSize size = c->size();
  if (const auto* label = qobject_cast<const QLabel*>(c)) {
    if (label->text().isEmpty()) return {};
    const QSize hint = label->sizeHint();
    if (label->wordWrap()) {
      if (size.height() < label->heightForWidth(size.width())) return QStringLiteral("height");
      return {};
    }
    if (size.width() < hint.width() || size.height() < hint.height()) {
      return QStringLiteral("size %1, needs %2").arg(SizeText(size), SizeText(hint));
    }
    return {};
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(c)) {
    if (button->text().isEmpty()) return {};
    // Option and check buttons squeezed below their height lose the bottom of their mark and text.
    const QSize hint = button->sizeHint();
    if (size.width() < hint.width() || size.height() < hint.height()) {
      return QStringLiteral("size %1, needs %2").arg(SizeText(size), SizeText(hint));
    }
    return {};
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(c)) {
    // A box shows its text whole: as high as a line of its font, as wide as the text it holds.
    const QSize room = LineEditTextRoom(edit);
    const QSize text(edit->fontMetrics().horizontalAdvance(edit->displayText()), edit->fontMetrics().height());
    if (room.width() < text.width() || room.height() < text.height()) {
      return QStringLiteral("room for text %1, text needs %2").arg(SizeText(room), SizeText(text));
    }
  }
  return {};
}

// A box smaller than its size hint: a combo box or spin box than the least size its style gives it (a
// combo box as wide as its longest item, a spin box as its range), a station box ("0+000") than a
// station of ten kilometres needs: zj_zhpic's end box was squeezed
// to 51 pixels where "10+000" needs 54. Empty when the box is large enough.
QString BelowLeastSize(const QWidget* c) {
  QSize least;
  if (qobject_cast<const QComboBox*>(c) || qobject_cast<const QAbstractSpinBox*>(c)) {
    least = c->minimumSizeHint();
  } else if (const auto* edit = qobject_cast<const QLineEdit*>(c)) {
    if (qobject_cast<const QComboBox*>(edit->parentWidget())) return {};  // the combo box is checked
    // Its text's own room, a line of its font, is checked by Clipping (a box may be smaller than
    // Qt's least size, made for a character of the widest kind and a roomier frame).
    // A station box has room for a station of ten kilometres, whatever station it holds now.
    if (edit->text().contains(u'+')) {
      const int station = edit->fontMetrics().horizontalAdvance(QStringLiteral("10+000"));
      const QSize room = LineEditTextRoom(edit);
      if (room.width() < station) least.setWidth(std::max(least.width(), edit->width() + station - room.width()));
    }
  } else {
    return {};
  }
  if (c->width() >= least.width() && c->height() >= least.height()) return {};
  return QStringLiteral("size %1, needs %2").arg(SizeText(c->size()), SizeText(least));
}

// The part of a control that its parents cut off, up to the window or a scrolled viewport.
QString CutOff(const QWidget* c, const QWidget* window) {
  QRect r = c->rect();
  const QWidget* w = c;
  while (w != window) {
    const QWidget* parent = w->parentWidget();
    if (!parent) break;
    r.translate(w->pos());
    if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
        static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent) {
      return {};  // inside a scroll area: the window scrolls to it
    }
    if (!parent->rect().contains(r)) {
      return QStringLiteral("cut off by %1 (%2 at %3,%4 in %5)")
          .arg(Describe(parent), SizeText(r.size()))
          .arg(r.x())
          .arg(r.y())
          .arg(SizeText(parent->size()));
    }
    w = parent;
  }
  return {};
}

QString RectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3").arg(r.x()).arg(r.y()).arg(SizeText(r.size()));
}

// The controls a surveyor reads or uses; decoration (lines, the frames of pictures) is left out.
bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QGroupBox*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w);
}

// Controls drawn over one another: two visible controls of the same parent that share pixels, and a
// control of a group box that reaches onto the box's frame line or its title.
QStringList OverlapFaults(QWidget* window) {
  QStringList faults;
  QList<QWidget*> parents{window};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isVisible()) parents << w;
  }
  for (QWidget* parent : parents) {
    QList<QWidget*> controls;
    for (QObject* o : parent->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      if (c && !c->isWindow() && c->isVisible() && IsControl(c)) controls << c;
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
      for (qsizetype j = i + 1; j < controls.size(); ++j) {
        if (controls[i]->geometry().intersects(controls[j]->geometry())) {
          faults << QStringLiteral("%1 (%2) and %3 (%4) overlap")
                        .arg(Describe(controls[i]), RectText(controls[i]->geometry()), Describe(controls[j]),
                             RectText(controls[j]->geometry()));
        }
      }
    }
    if (auto* box = qobject_cast<QGroupBox*>(parent); box && !controls.isEmpty()) {
      QStyleOptionGroupBox option;
      option.initFrom(box);
      option.text = box->title();
      option.lineWidth = 1;
      option.subControls = QStyle::SC_GroupBoxFrame | (box->title().isEmpty() ? QStyle::SC_None : QStyle::SC_GroupBoxLabel);
      const QRect inside = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
      for (QWidget* c : controls) {
        if (!inside.contains(c->geometry())) {
          faults << QStringLiteral("%1 (%2) lies on the frame of %3 (inside %4)")
                        .arg(Describe(c), RectText(c->geometry()), Describe(box), RectText(inside));
        }
      }
    }
  }
  return faults;
}

// Every fault of one window's controls, one line each.
QStringList ControlFaults(QWidget* window) {
  QStringList faults;
  if (window->layout() && (window->width() < window->minimumSizeHint().width() ||
                           window->height() < window->minimumSizeHint().height())) {
    faults << QStringLiteral("the window is %1, its controls need %2")
                  .arg(SizeText(window->size()), SizeText(window->minimumSizeHint()));
  }
  for (QWidget* c : window->findChildren<QWidget*>()) {
    if (!c->isVisible()) continue;
    const QString narrow = BelowLeastSize(c);
    if (!narrow.isEmpty()) faults << Describe(c) + QStringLiteral(": box narrower than its size hint, ") + narrow;
    if (!qobject_cast<QAbstractButton*>(c) && !qobject_cast<QLabel*>(c) && !qobject_cast<QLineEdit*>(c)) continue;
    const QString clipped = Clipping(c);
    if (!clipped.isEmpty()) faults << Describe(c) + QStringLiteral(": text clipped, ") + clipped;
    const QString cut = CutOff(c, window);
    if (!cut.isEmpty()) faults << Describe(c) + QStringLiteral(": ") + cut;
  }
  return faults;
}

QMdiSubWindow* FrameOf(QWidget* window) {
  for (QWidget* w = window; w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

// Where a window's frame does not lie whole in the work area (on the screen for an independent
// window); empty when it does.
QString FrameFault(QWidget* window, QMdiArea& area) {
  const QMdiSubWindow* sub = FrameOf(window);
  const QRect frame = sub ? sub->geometry() : window->frameGeometry();
  const QRect room = sub ? QRect(QPoint(0, 0), area.maximumViewportSize()) : window->screen()->availableGeometry();
  if (room.contains(frame)) return {};
  return QStringLiteral("the frame %1 reaches past the %2 %3")
      .arg(RectText(frame), sub ? QStringLiteral("work area") : QStringLiteral("screen"), RectText(room));
}

// Texts some boxes must show whole whatever they hold when their window opens: scales, dates,
// signed four-digit limits, meridians.
struct Sample {
  const char* window;
  const char* box;
  const char* text;
};
constexpr Sample kSamples[] = {
    {"zdcad", "Text6", "10000"},   {"zdcad", "Text14", "2013.10"}, {"gzhdcad", "Text15", "2013.10"},
    {"form2", "Text4", "-8888"},   {"form2", "Text5", "-8888"},    {"form2", "Text6", "-8888"},
    {"form2", "Text7", "-8888"},   {"form2", "Text8", "-8888"},    {"form2", "Text9", "-8888"},
    {"form2", "Text12", "-8888"},  {"form2", "Text13", "-8888"},    {"hd92", "Text1", "130.1959"},
    {"hd92", "Text2", "130.1959"}, {"dhdcad", "Text8", "2000"},  {"dhdcad", "Text9", "1000"},
    {"dhdcad", "Text10", "1200"},
    // The meridian boxes of the point-file windows take the same ddd.mmss meridians as hd92's.
    {"gstyzs", "Text1", "130.1959"}, {"gstyfs", "Text3", "130.1959"}, {"hdddjs", "Text1", "130.1959"},
    {"hdddjs", "Text2", "130.1959"},
};

void PutSamples(QWidget* window) {
  for (const Sample& s : kSamples) {
    if (window->objectName() != QLatin1String(s.window)) continue;
    auto* box = window->findChild<QLineEdit*>(QLatin1String(s.box));
    ASSERT_NE(box, nullptr) << s.window << " " << s.box;
    box->setText(QLatin1String(s.text));
  }
}

TEST_F(LaptopScreen, TheMainWindowFillsTheScreen) {
  EXPECT_TRUE(main().isMaximized());
  // At 125 % and 150 % the device pixels are rounded to logical ones in two ways: a pixel either way.
  const QRect frame = main().frameGeometry();
  const QRect screen = main().screen()->availableGeometry();
  for (const auto& [got, wanted] : {std::pair{frame.left(), screen.left()}, std::pair{frame.top(), screen.top()},
                                    std::pair{frame.right(), screen.right()}, std::pair{frame.bottom(), screen.bottom()}}) {
    EXPECT_LE(std::abs(got - wanted), 1) << RectText(frame).toStdString() << " on " << RectText(screen).toStdString();
  }
}

// On a smaller screen, or with a larger font, a window may still reach past the work area: then
// the work area scrolls to every edge of it.
TEST_F(LaptopScreen, TheWorkAreaScrollsToAWindowPastItsEdge) {
  QWidget* w = windows().show(QStringLiteral("guanyu"));
  ASSERT_NE(w, nullptr);
  QMdiSubWindow* sub = FrameOf(w);
  ASSERT_NE(sub, nullptr);
  const QSize view = area().viewport()->size();
  sub->move(view.width() - 50, view.height() - 50);
  QCoreApplication::processEvents();
  const QScrollBar* h = area().horizontalScrollBar();
  const QScrollBar* v = area().verticalScrollBar();
  EXPECT_TRUE(h->isVisible());
  EXPECT_TRUE(v->isVisible());
  EXPECT_GE(h->maximum(), sub->geometry().right() + 1 - area().viewport()->width());
  EXPECT_GE(v->maximum(), sub->geometry().bottom() + 1 - area().viewport()->height());
  windows().unload(QStringLiteral("guanyu"));
  Settle();
}

TEST_F(LaptopScreen, EveryWindowIsWholeAndReadable) {
  QString pictures = qEnvironmentVariable("VELMORA_WINDOW_PICTURES");
  // One folder a screen, within one a desktop font when the run names it.
  if (const QString font = qEnvironmentVariable(kFontVariable); !pictures.isEmpty() && !font.isEmpty()) {
    pictures = QDir(pictures).filePath(QString(font).remove(QLatin1Char(' ')));
  }
  if (!pictures.isEmpty()) pictures = QDir(pictures).filePath(QString::fromLatin1(CurrentScreen()->name));
  if (!pictures.isEmpty()) QDir().mkpath(pictures);
  QStringList names = windows().registeredNames();
  names.sort();
  ASSERT_GT(names.size(), 40);
  for (const QString& name : names) {
    QWidget* w = windows().show(name);
    ASSERT_NE(w, nullptr) << name.toStdString();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // layouts settle; no painting
    if (!pictures.isEmpty()) {  // as the window opens, before the samples below
      QWidget* shown = w->isWindow() ? w : static_cast<QWidget*>(&main());
      EXPECT_TRUE(shown->grab().save(QDir(pictures).filePath(name + QStringLiteral(".png"))));
    }
    PutSamples(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList faults;
    const QString frame = FrameFault(w, area());
    if (!frame.isEmpty()) faults << frame;
    faults << ControlFaults(w);
    faults << OverlapFaults(w);
    for (const QString& f : faults) ADD_FAILURE() << name.toStdString() << ": " << f.toStdString();
    windows().unload(name);
    Settle();
  }
}

// Their twips give left 2500 / 4800 and top 100; where that would reach past the right edge of a
// smaller work area, the window moves in as far as it fits.
TEST_F(LaptopScreen, SingleProfileWindowsArePlacedFromTheirLeftAndTop) {
  for (const auto& [name, left] : {std::pair{"dyzdcad", 2500}, std::pair{"dyzdxxzdy", 4800}}) {
    QWidget* w = windows().show(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr);
    const int room = area().viewport()->width() - w->parentWidget()->width();
    const int x = std::max(0, std::min(TwipsToPixels(left), room));
    EXPECT_EQ(w->parentWidget()->pos(), QPoint(x, TwipsToPixels(100))) << name;
    windows().unload(QString::fromLatin1(name));
    Settle();
  }
}

}  // namespace
}  // namespace velmora
