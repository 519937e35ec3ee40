#pragma once
// The one place that maps names to windows: which window each menu item and toolbar key opens (and
// what it presets in it), and which factory creates each window. A window exists at most once; it is
// created on first use, shown modeless and brought to the front when it is shown again. A name
// without a registered factory is a tool that is not built yet: its items are shown disabled.
#include <QHash>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>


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

struct ItemTarget {
  const char* item;     // menu item or toolbar key
  const char* window;   // window it opens
  Preset preset;
  const char* control;  // the control the preset applies to
};

// The window a menu item or toolbar key opens, of the one table of every item and key that opens a
// window (the exit item and the sheet-number query do something else and are not listed).
const ItemTarget* FindItemTarget(const QString& item);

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

  void registerWindow(const QString& name, Factory factory);
  bool has(const QString& name) const { return factories_.contains(name); }
  QStringList registeredNames() const { return factories_.keys(); }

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
  void forget(QWidget* window);

  QHash<QString, QPointer<QWidget>> loaded_;
};

}  // namespace velmora
