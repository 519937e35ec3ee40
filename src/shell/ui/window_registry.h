#pragma once
// The one place that maps names to windows: which factory creates each window, and, as each
// window's registration states it, which menu items and toolbar keys open it (and what they preset in
// it). A window exists at most once; it is created on first use, shown modeless and brought to the
// front when it is shown again. An item no registered window names belongs to a tool that is not
// built yet: it is shown disabled.
#include <QHash>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>
#include <vector>


namespace velmora {

class Ui;
class WindowRegistry;

// What the registry hands a window factory, and what the shell's own windows receive: the message
// boxes and progress windows, and the registry through which a window opens, finds or unloads other
// windows. The shared records are not the shell's: the composition root adds them (window_context.h).
struct ShellContext {
  Ui& ui;
  WindowRegistry& windows;
};

// What a menu item or toolbar key sets in its window after showing it, each time.
enum class Preset {
  None,
  EnableAndFocus,  // enable a text box and give it the focus
  Focus,           // give a text box the focus
  Select,          // select an option button
};

// A menu item or toolbar key that opens a window, and what it sets in it.
struct WindowOpener {
  const char* item;
  Preset preset = Preset::None;
  const char* control = nullptr;  // the control the preset applies to
};

// What a window's registration states beside its factory: the menu items and toolbar keys that open
// it, and the captions (blanks aside) of the buttons Enter and Esc run in it. enter: nullptr, no
// default action; u"", a button without a caption marked as the default. exit: nullptr, the window
// states no keys (the help and progress windows: Esc closes the window itself).
struct WindowDeclaration {
  std::vector<WindowOpener> opens;
  const char16_t* enter = nullptr;
  const char16_t* exit = nullptr;
};

// The window an item or key opens, and the preset it applies there.
struct ItemTarget {
  QString window;
  Preset preset = Preset::None;
  const char* control = nullptr;
};

// The independent top-level windows; every other window lives in the main window's work area.
bool IsIndependentWindow(const QString& name);

// Places a window at a position and size given in twips (15 twips per pixel): within the work area
// for a child window, on the screen for an independent one. Windows call it when they load.
void SetTwipsGeometry(QWidget* window, int top, int left, int width, int height);
constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

class WindowRegistry : public QObject {
  Q_OBJECT

 public:
  // Creates the window with its load handling done (settings read, twips geometry set); the
  // registry gives it its objectName-checked place in the work area or on the screen.
  using Factory = std::function<QWidget*(ShellContext&)>;

  explicit WindowRegistry(Ui& ui);
  ~WindowRegistry() override;  // unloads the independent windows still open

  ShellContext& context() { return context_; }
  void setWorkArea(QMdiArea* area);
  QMdiArea* workArea() const { return area_; }

  void registerWindow(const QString& name, Factory factory, WindowDeclaration declaration = {});
  bool has(const QString& name) const { return factories_.contains(name); }
  QStringList registeredNames() const { return factories_.keys(); }
  // What the window's registration states; nullptr for a name not registered.
  const WindowDeclaration* declarationOf(const QString& name) const;
  // The window a menu item or toolbar key opens: of the registered windows, the one whose
  // registration names it; nullptr when none does (the item waits disabled).
  const ItemTarget* itemTarget(const QString& item) const;

  // Opens a window: creates it on first use, shows it modeless, brings it to the front and
  // activates it. nullptr when no window of that name is registered.
  QWidget* show(const QString& name);
  // Opens the window of a menu item or toolbar key and applies the item's preset.
  QWidget* open(const ItemTarget& target);
  // The window of a name while it is loaded, else nullptr.
  QWidget* find(const QString& name) const;
  template <typename T>
  T* find(const QString& name) const {
    return qobject_cast<T*>(find(name));
  }
  // Unloads a window: it is closed (its close handling runs) and deleted, and the next show creates
  // it again. A window may also close itself (close()) or be closed by its close box.
  void unload(const QString& name);
  // Unloads the window that contains widget (the window itself or a control in it).
  static void Unload(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void windowRegistered(const QString& name);

 private:
  QWidget* create(const QString& name);

  ShellContext context_;
  QPointer<QMdiArea> area_;
  QHash<QString, Factory> factories_;
  QHash<QString, WindowDeclaration> declarations_;
  QHash<QString, ItemTarget> targets_;
  void forget(QWidget* window);

  QHash<QString, QPointer<QWidget>> loaded_;
};

}  // namespace velmora
