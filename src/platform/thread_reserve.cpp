#include "platform/thread_reserve.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora {

namespace {
// How long the pool's threads are given to start: each is started at once or never.
constexpr int kStartWaitMs = 10000;

}  // namespace

// Each is started and kept waiting until all have been tried, then ended.
int StartableThreads(int most) {
  QSemaphore gate;
  std::vector<std::thread> threads;
  threads.reserve(static_cast<size_t>(most));
  for (int i = 0; i < most; ++i) {
    try {
      threads.emplace_back([&gate] { gate.acquire(); });
    } catch (const std::system_error&) {
      break;
    }
  }
  const int started = static_cast<int>(threads.size());
  gate.release(started);
  for (std::thread& t : threads) t.join();
  return started;
}

bool ReserveGuiThreads(int most) {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int threads = StartableThreads(std::max(1, std::min(most, QThread::idealThreadCount())));
  if (threads == 0) return false;
  pool->setMaxThreadCount(threads);
  pool->setExpiryTimeout(-1);  // kept: a thread ended could not be started again
  // Each task waits until every one has started, so that each has a thread of its own.
  struct Start {
    QSemaphore started, gate;
  };
  const auto start = std::make_shared<Start>();
  for (int i = 0; i < threads; ++i) {
    pool->start([start] {
      start->started.release();
      start->gate.acquire();
    });
  }
  const bool all = start->started.tryAcquire(threads, kStartWaitMs);
  start->gate.release(threads);
  // A thread that could not start (another process of the user took its place meanwhile) holds its
  // place in the pool forever: a later paint could wait for it.
  return all;
}

QString NoThreadsMessage() {
  // Either limit stops a thread: each thread counts as a process (ulimit -u), and its stack takes its
  // room in the address space (ulimit -v); the system tells the program the same for both.
  return QStringLiteral("本程序无法启动线程：系统对本用户可以运行的进程（线程）数（ulimit -u）或本程序可以使用的内存"
                        "（ulimit -v）设了限制，现已达到。请提高这一限制或关闭其他程序后重新启动本程序。");
}

QString NoThreadsTitle() { return QStringLiteral("Velmora：进程（线程）数已达限制"); }

}  // namespace velmora
