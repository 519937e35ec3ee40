#include "shell/ui/window_registry.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "platform/ui/keyboard.h"

namespace velmora {
namespace {

constexpr auto kTwipsProperty = "velmoraTwipsGeometry";


QMdiSubWindow* SubWindowOf(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  }
  return nullptr;
}

QRect PixelRect(const QRect& twips) {
  return {TwipsToPixels(twips.x()), TwipsToPixels(twips.y()), TwipsToPixels(twips.width()),
          TwipsToPixels(twips.height())};
}

// A window whose controls need more room than it has (a larger font than its twips were made for,
// a text set after it was placed) grows, with its frame, rather than squeezing them over each
// other. Sizes are known once the window is shown.
void GrowToFit(QWidget* window) {
  if (!window->layout()) return;
  window->setMinimumSize(window->minimumSizeHint());
  const QSize missing = (window->minimumSize() - window->size()).expandedTo(QSize(0, 0));
  if (missing.isEmpty()) return;
  if (QMdiSubWindow* sub = SubWindowOf(window)) {
    sub->resize(sub->size() + missing);
  } else if (window->isWindow()) {
    window->resize(window->size() + missing);
  }
}

// A window whose controls need more height than a small work area has: its layouts' spacing and
// margins shrink to a few pixels, which is what a style's generous spacing costs on a short screen.
void Tighten(QWidget* window) {
  for (QLayout* l : window->findChildren<QLayout*>()) {
    l->setSpacing(std::min(l->spacing() < 0 ? 6 : l->spacing(), 2));
    QMargins m = l->contentsMargins();
    l->setContentsMargins(std::min(m.left(), 4), std::min(m.top(), 2), std::min(m.right(), 4), std::min(m.bottom(), 2));
  }
  window->setMinimumSize(window->minimumSizeHint());
}

// A window whose twips place it past the right or bottom edge of a smaller work area (a 1280x720
// screen, a desktop scaled to 150 %) moves in, as far as it fits, when it first opens: its buttons
// are then in sight without scrolling. One larger than the work area shrinks to it as far as its
// layout allows (the twips of a 620-pixel window were a larger screen's); a window whose controls are
// placed by twips keeps its size. Where the user moves it later is the user's business.
void FitIntoWorkArea(QWidget* window) {
  QMdiSubWindow* sub = SubWindowOf(window);
  if (!sub || sub->property("velmoraMovedIn").toBool() || !sub->mdiArea()) return;
  sub->setProperty("velmoraMovedIn", true);
  const QSize room = sub->mdiArea()->viewport()->size();
  QRect frame = sub->geometry();
  if (window->layout()) {
    const QSize decoration = sub->size() - window->size();
    if (window->minimumSizeHint().height() + decoration.height() > room.height()) Tighten(window);
    const QSize least = window->minimumSizeHint() + decoration;
    frame.setSize(frame.size().boundedTo(room).expandedTo(least).boundedTo(frame.size()));
  }
  if (frame.right() >= room.width()) frame.moveLeft(std::max(0, room.width() - frame.width()));
  if (frame.bottom() >= room.height()) frame.moveTop(std::max(0, room.height() - frame.height()));
  if (frame != sub->geometry()) sub->setGeometry(frame);
}

void ApplyGeometry(QWidget* window) {
  const QVariant v = window->property(kTwipsProperty);
  if (!v.isValid()) return;
  const QRect r = PixelRect(v.toRect());
  // The twips give the place and size; the controls keep the room they need (GrowToFit once shown).
  if (window->layout()) window->setMinimumSize(window->minimumSizeHint());
  if (QMdiSubWindow* sub = SubWindowOf(window)) {
    sub->setGeometry(QRect(r.topLeft(), r.size().expandedTo(sub->minimumSizeHint())));
  } else if (window->isWindow()) {
    window->move(r.topLeft());
    window->resize(r.size().expandedTo(window->minimumSize()));
  }
}

}  // namespace



bool IsIndependentWindow(const QString& name) {
  return name == QLatin1String("gaochazg") || name == QLatin1String("qcblsz") || name == QLatin1String("zbxhelp");
}

void SetTwipsGeometry(QWidget* window, int top, int left, int width, int height) {
  window->setProperty(kTwipsProperty, QRect(left, top, width, height));
  ApplyGeometry(window);
}

WindowRegistry::WindowRegistry(Ui& ui) : context_{ui, *this} {}

WindowRegistry::~WindowRegistry() {
  for (const QPointer<QWidget>& w : std::as_const(loaded_)) {
    if (w && w->isWindow()) delete w.data();
  }
}

void WindowRegistry::setWorkArea(QMdiArea* area) { area_ = area; }

void WindowRegistry::registerWindow(const QString& name, Factory factory, WindowDeclaration declaration) {
  factories_.insert(name, std::move(factory));
  for (const WindowOpener& o : declaration.opens) {
    targets_.insert(QString::fromLatin1(o.item), ItemTarget{name, o.preset, o.control});
  }
  declarations_.insert(name, std::move(declaration));
  emit windowRegistered(name);
}

const WindowDeclaration* WindowRegistry::declarationOf(const QString& name) const {
  const auto it = declarations_.find(name);
  return it == declarations_.end() ? nullptr : &*it;
}

const ItemTarget* WindowRegistry::itemTarget(const QString& item) const {
  const auto it = targets_.find(item);
  return it == targets_.end() ? nullptr : &*it;
}

QWidget* WindowRegistry::find(const QString& name) const {
  const auto it = loaded_.find(name);
  return it == loaded_.end() ? nullptr : it.value().data();
}

QWidget* WindowRegistry::create(const QString& name) {
  const auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  QWidget* w = it.value()(context_);
  if (!w) return nullptr;
  w->setObjectName(name);
  if (!IsIndependentWindow(name) && area_) {
    QMdiSubWindow* sub = area_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(this);
  } else {
    w->setParent(nullptr, w->windowFlags() | Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
  }
  w->installEventFilter(this);
  // Enter, Esc and Tab work alike in every window (platform/ui/keyboard.h).
  DriveFromKeyboard(w, [w] { Unload(w); });
  ApplyGeometry(w);
  loaded_.insert(name, w);
  return w;
}

void WindowRegistry::forget(QWidget* window) {
  for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
    if (it.value() == window) {
      loaded_.erase(it);
      return;
    }
  }
}

// A window is gone from the moment its close is accepted, although Qt deletes it only when the
// event loop runs again: a run that unloads a window and shows it again gets a new one.
bool WindowRegistry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Close || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  auto* sub = qobject_cast<QMdiSubWindow*>(widget);
  QWidget* window = sub ? sub->widget() : widget;
  QMdiSubWindow* frame = sub ? sub : SubWindowOf(widget->parentWidget());
  if (frame && !sub && frame->property("velmoraClosing").toBool()) return false;  // asked by the frame
  if (frame) frame->setProperty("velmoraClosing", true);
  watched->event(event);  // the window's own close handling
  if (frame) frame->setProperty("velmoraClosing", false);
  if (event->isAccepted()) {
    forget(window);
    if (frame && !sub) {  // the window closed itself: its frame goes with it
      frame->hide();
      frame->deleteLater();
    }
  }
  return true;
}

QWidget* WindowRegistry::show(const QString& name) {
  QWidget* w = find(name);
  const bool made = w == nullptr;
  if (!w) w = create(name);
  if (!w) return nullptr;
  if (QMdiSubWindow* sub = SubWindowOf(w)) {
    w->show();
    sub->show();
    sub->raise();
    if (area_) area_->setActiveSubWindow(sub);
  } else {
    w->show();
    w->raise();
    w->activateWindow();
  }
  GrowToFit(w);
  FitIntoWorkArea(w);
  if (made) FocusWhereEnterActs(w);
  return w;
}

QWidget* WindowRegistry::open(const ItemTarget& target) {
  QWidget* w = show(target.window);
  if (!w || target.preset == Preset::None) return w;
  QWidget* control = w->findChild<QWidget*>(QString::fromLatin1(target.control));
  if (!control) return w;
  switch (target.preset) {
    case Preset::EnableAndFocus:
      control->setEnabled(true);
      control->setFocus();
      break;
    case Preset::Focus: control->setFocus(); break;
    case Preset::Select:
      if (auto* button = qobject_cast<QAbstractButton*>(control)) button->setChecked(true);
      break;
    case Preset::None: break;
  }
  return w;
}

void WindowRegistry::unload(const QString& name) {
  if (QWidget* w = find(name)) Unload(w);
}

void WindowRegistry::Unload(QWidget* widget) {
  if (!widget) return;
  if (QMdiSubWindow* sub = SubWindowOf(widget)) {
    sub->close();
  } else {
    widget->window()->close();
  }
}

}  // namespace velmora
