#include "shell/ui/progress_windows.h"

#include "shell/ui/window_registry.h"

#include <QVBoxLayout>

namespace velmora {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}

QPushButton* MakeButton(QWidget* parent, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QStringLiteral("Command1"));
  return b;
}

QProgressBar* MakeBar(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(QStringLiteral("ProgressBar1"));
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  bar->setValue(0);
  return bar;
}

// Heading, the wider current-item label, the caption, the bar across the window, the button.
void LayOut(QWidget* w, QLabel* heading, QLabel* item, QLabel* caption, QProgressBar* bar, QPushButton* button) {
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(24, 18, 24, 12);
  QFont big = item->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  item->setFont(big);
  item->setMinimumWidth(260);
  v->addWidget(heading);
  v->addWidget(item);
  v->addSpacing(10);
  v->addWidget(caption);
  v->addWidget(bar);
  v->addStretch();
  v->addWidget(button, 0, Qt::AlignHCenter);
}

}  // namespace

hdjd::hdjd(ShellContext&) {
  setWindowTitle(u"绘图进度窗口"_qs);
  Label1 = MakeLabel(this, "Label1", QString());
  Label2 = MakeLabel(this, "Label2", QString());
  Label3 = MakeLabel(this, "Label3", u"绘图进度指示 :"_qs);
  ProgressBar1 = MakeBar(this);
  Command1 = MakeButton(this, u"停  止"_qs);
  LayOut(this, Label1, Label2, Label3, ProgressBar1, Command1);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setSizeGripEnabled(false);
  static_cast<QVBoxLayout*>(layout())->addWidget(StatusBar1);
  layout()->setContentsMargins(24, 18, 24, 0);
  connect(Command1, &QPushButton::clicked, this, &hdjd::Command1_Click);
  SetTwipsGeometry(this, 2000, 3000, 6000, 4500);
}

// Files belong to the run that opened them and are closed when it ends, so unloading is all that
// is left to do.
void hdjd::Command1_Click() { WindowRegistry::Unload(this); }

zdjd::zdjd(ShellContext&) {
  setWindowTitle(u"纵断绘图进度指示窗口"_qs);
  Label1 = MakeLabel(this, "Label1", u"纵断桩号"_qs);
  Label2 = MakeLabel(this, "Label2", QString());
  Label3 = MakeLabel(this, "Label3", u"纵断进度指示 :"_qs);
  ProgressBar1 = MakeBar(this);
  Command1 = MakeButton(this, u"取  消"_qs);
  LayOut(this, Label1, Label2, Label3, ProgressBar1, Command1);
  connect(Command1, &QPushButton::clicked, this, &zdjd::Command1_Click);
  SetTwipsGeometry(this, 1500, 1500, 6000, 4500);
}

void zdjd::Command1_Click() { WindowRegistry::Unload(this); }

hdjsjd::hdjsjd(ShellContext&) {
  setWindowTitle(u"多点换带计算进度显示"_qs);
  Label1 = MakeLabel(this, "Label1", u"正在计算，稍后......"_qs);
  Command1 = MakeButton(this, u"确  定"_qs);
  auto* v = new QVBoxLayout(this);
  v->addStretch();
  v->addWidget(Label1, 0, Qt::AlignHCenter);
  v->addStretch();
  v->addWidget(Command1, 0, Qt::AlignHCenter);
  connect(Command1, &QPushButton::clicked, this, &hdjsjd::Command1_Click);
  SetTwipsGeometry(this, 2000, 3000, 4000, 3000);
}

void hdjsjd::Command1_Click() { WindowRegistry::Unload(this); }

QWidget* RegistryProgress::loaded() const { return windows_.find(name_); }

// The window is painted once when it opens, all of it; what changes in it afterwards is painted
// when the run lets the window's events through (at the progress rate, at a message box, at the
// end). Each control repainted at once as it changed painted the window and what lies under its
// controls several times over before the run had drawn a section.
void RegistryProgress::showWindow() {
  if (QWidget* w = windows_.show(name_)) w->repaint();
  open_ = true;
}

void RegistryProgress::setRange(int maximum) {
  QWidget* w = loaded();
  if (!w) w = windows_.show(name_);
  if (!w) return;
  if (auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))) {
    bar->setRange(0, std::max(maximum, 0));
  }
}

void RegistryProgress::setValue(int value, const QString& label) {
  QWidget* w = loaded();
  if (!w) return;
  if (auto* bar = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))) {
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
  }
  if (!label.isNull()) {
    if (auto* item = w->findChild<QLabel*>(QStringLiteral("Label2"))) {
      item->setText(label);
    }
  }
}

void RegistryProgress::setHeading(const QString& text) {
  QWidget* w = loaded();
  if (!w) return;
  if (auto* heading = w->findChild<QLabel*>(QStringLiteral("Label1"))) {
    heading->setText(text);
  }
}

void RegistryProgress::setStatus(const QString& text) {
  QWidget* w = loaded();
  if (!w) return;
  if (auto* bar = w->findChild<QStatusBar*>(QStringLiteral("StatusBar1"))) {
    bar->showMessage(text);
  }
}

void RegistryProgress::closeWindow() {
  open_ = false;
  windows_.unload(name_);
}

}  // namespace velmora
