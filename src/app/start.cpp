#include "app/start.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMessageBox>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pthread.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

#include "app/program.h"
#include "platform/thread_reserve.h"
#include "shell/ui/display_check.h"

namespace velmora {

namespace {

void PrintLine(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  std::fflush(stderr);
}

// Qt's messages while the program starts. A platform plugin that gives up does so with a fatal
// message and an abort (eglfs without a DRM device, linuxfb without a frame buffer): the program
// says so in its one line instead, with Qt's words inside it, and ends with status 2. Qt's other
// lines of the start are held and passed on once the program has started, so that a start that
// fails prints the one line alone.
class StartMessages {
 public:
  explicit StartMessages(DisplaySetting setting) : setting_(std::move(setting)) {
    self_ = this;
    previous_ = qInstallMessageHandler(&StartMessages::Take);
  }
  ~StartMessages() { passOn(); }
  StartMessages(const StartMessages&) = delete;
  StartMessages& operator=(const StartMessages&) = delete;

  // The start is over: Qt's messages go where they went before, the held ones first.
  void passOn() {
    if (self_ != this) return;
    qInstallMessageHandler(previous_);
    self_ = nullptr;
    std::vector<std::pair<QtMsgType, QString>> held;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      held.swap(held_);
    }
    for (const auto& [type, text] : held) {
      if (previous_ != nullptr) {
        previous_(type, QMessageLogContext(), text);
      } else {
        PrintLine(text);
      }
    }
  }

 private:
  static void Take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartMessages* self = self_;
    if (self == nullptr) return;
    if (type == QtFatalMsg) {
      PrintLine(PlatformFailedLine(self->setting_, text));
      std::_Exit(2);
    }
    Q_UNUSED(context);
    const std::lock_guard<std::mutex> lock(self->mutex_);
    self->held_.emplace_back(type, text);
  }

  static inline StartMessages* self_ = nullptr;
  DisplaySetting setting_;
  QtMessageHandler previous_ = nullptr;
  std::mutex mutex_;
  std::vector<std::pair<QtMsgType, QString>> held_;
};

// One request answered by the display on Qt's own connection: a server (or a forward) that greeted
// the connection and then stopped answering is found here, under the start's limit, rather than by
// a window that never appears.
void FirstRoundTrip() {
#if QT_CONFIG(xcb)
  // (The offscreen platform answers for X too, with a connection of its own or none.)
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 != nullptr ? x11->connection() : nullptr;
  if (c != nullptr) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
#endif
}

// The program's application: memory that runs out while a window runs a tool (std::bad_alloc from
// the run's thread, or thrown again there from a thread of the run) has unwound the run, giving up
// its outputs and keeping every earlier file, by the time it reaches the event it came from; the
// user is told so in one titled box, and the program goes on.
class ProgramApplication final : public QApplication {
 public:
  using QApplication::QApplication;

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      try {
        QMessageBox::critical(QApplication::activeWindow(), OutOfMemoryTitle(), RunOutOfMemoryMessage());
      } catch (const std::bad_alloc&) {
        PrintLine(RunOutOfMemoryMessage());  // no room even for the box
      }
      return true;
    }
  }
};

int Start(int& argc, char** argv, const StartSteps& steps, std::unique_ptr<QApplication>& app) {
  // Qt would abort with its plugin message (and a core dump); the user is told what could not be
  // opened and how to give the program a display instead.
  if (const QString missing = NoDisplayLine(argc, argv); !missing.isEmpty()) {
    PrintLine(missing);
    return 2;
  }
  // The window system reads the display's events on a thread of its own: with none to be started
  // under a limit on processes no window can ever be painted, nor a message shown.
  if (StartableThreads(1) == 0) {
    PrintLine(NoThreadsMessage());
    return 3;
  }
  const DisplaySetting setting = CurrentDisplaySetting(argc, argv);
  StartMessages messages(setting);
  const QString stalled = StalledDisplayLine(setting);
  ArmStartLimit(stalled);
  app = std::make_unique<ProgramApplication>(argc, argv);
  DisarmStartLimit();
  if (steps.applicationMade) steps.applicationMade(*app);
  // On a desktop's display Qt's D-Bus connection (the accessibility bridge, the menu bar's look for
  // a global menu) runs on a thread of its own, and Qt waits for that thread: started now, while one
  // can be, or the program ends saying why (a message box would wait for it too).
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))) {
    if (StartableThreads(1) == 0) {
      messages.passOn();
      PrintLine(NoThreadsMessage());
      return 3;
    }
    (void)QDBusConnection::sessionBus();
  }
  // Under a limit on processes that leaves no thread to paint with: one message, then the end
  // (rather than a window that never paints).
  if (!ReserveGuiThreads()) {
    messages.passOn();
    PrintLine(NoThreadsMessage());
    QMessageBox::critical(nullptr, NoThreadsTitle(), NoThreadsMessage());
    return 3;
  }
  ArmStartLimit(stalled);
  Program program;
  FirstRoundTrip();
  DisarmStartLimit();
  messages.passOn();
  return steps.run ? steps.run() : QApplication::exec();
}

}  // namespace

QString OutOfMemoryTitle() { return QStringLiteral("Velmora：内存不足"); }

QString RunOutOfMemoryMessage() {
  return QStringLiteral("本程序内存不足，本次计算停止，没有写入任何文件，原有文件保持不变：系统对本程序可以使用的内存设了限制"
                        "（ulimit -v），或内存已经用完。请提高这一限制或关闭其他程序后重新计算。");
}

QString StartOutOfMemoryMessage() {
  return QStringLiteral("本程序内存不足，无法继续：系统对本程序可以使用的内存设了限制（ulimit -v），或内存已经用完。"
                        "请提高这一限制或关闭其他程序后重新启动本程序。");
}

namespace {
// Under a limit on the address space (ulimit -v) what the program reserves without using is room it
// lacks for its data:
//   - every thread's stack, 8 MB by default: a limit of 150 MB left no room for the window system's
//     threads. Its threads (Qt's included) take 1 MB each then, far more than any of them uses;
//   - the C library's memory pools (arenas), one more for each thread that allocates beside another,
//     each reserving 64 MB of address space at once. Under 250 MB the first pools took the room, a
//     later one could not be made and a pool that could not grow took every block of a worker from
//     the system one by one: a cross-section drawing took 60 times its time, and other runs aborted
//     or crashed where a library met memory it could not get. One pool for every thread then: it
//     grows as the program needs, and a run takes its usual time (docs/DECISIONS.md, "Threads under
//     a limit").
void FitTheLimitOnTheAddressSpace() {
#if defined(__GLIBC__)
  rlimit as{};
  if (::getrlimit(RLIMIT_AS, &as) != 0 || as.rlim_cur == RLIM_INFINITY) return;
  ::mallopt(M_ARENA_MAX, 1);
  pthread_attr_t attr;
  if (::pthread_getattr_default_np(&attr) != 0) return;
  ::pthread_attr_setstacksize(&attr, size_t{1} << 20);
  ::pthread_setattr_default_np(&attr);
  ::pthread_attr_destroy(&attr);
#endif
}
}  // namespace

int RunProgram(int& argc, char** argv, const StartSteps& steps) {
  FitTheLimitOnTheAddressSpace();
#ifdef SIGXFSZ
  // A write past the file-size limit then fails (EFBIG) and the run reports it, keeping the earlier
  // file, instead of the program being killed.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::unique_ptr<QApplication> app;
  try {
    return Start(argc, argv, steps, app);
  } catch (const std::bad_alloc&) {
    // Out of memory with no run to refuse it (a limit on the address space at start, or in the
    // event loop outside a run): said once, the box only where the program has a screen, then the
    // end with status 4 rather than an abort without a word.
    DisarmStartLimit();
    PrintLine(StartOutOfMemoryMessage());
    if (app) {
      try {
        QMessageBox::critical(nullptr, OutOfMemoryTitle(), StartOutOfMemoryMessage());
      } catch (const std::bad_alloc&) {
      }
    }
    return 4;
  }
}

}  // namespace velmora
