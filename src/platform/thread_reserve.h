#pragma once
// Threads under a limit on processes (a per-user limit, RLIMIT_NPROC, counts threads). Qt paints a
// large image in parts on its global thread pool and waits for every part; a part handed to a pool
// thread that could not be started is never done, and the program froze before its first paint.
// So the pool is given, once at start, the threads that can be started then, started at once and
// kept for the program's life: later paints hand their parts to those and start none. The
// program's own threads (writers, parallel drawing) fall back to the calling thread where none can
// be started.
#include <QString>

namespace velmora {

// How many threads could be started beside this one now, up to `most` (each started, then ended).
int StartableThreads(int most);
// Starts and keeps the global pool's threads (at most as many as the machine has cores, and at most
// `most`, at least one). False when not one could be started: the program cannot paint, and says so
// (the text below).
bool ReserveGuiThreads(int most = 1 << 16);
// "本程序无法启动线程……": the one message of a program that cannot run under its limit on processes
// (or on memory, which the thread stacks take their room in).
QString NoThreadsMessage();
// The title of its message box.
QString NoThreadsTitle();

}  // namespace velmora
