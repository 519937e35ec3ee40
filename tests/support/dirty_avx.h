#pragma once
// A thread whose wide registers' upper halves are in use when it starts workers. A new thread starts
// with the register state of the thread that made it, so workers started by a window's thread, which
// may just have run wide instructions in a library, begin in that state. Plain (non-VEX)
// instructions run beside such a state much slower on many processors, and any that a build mixes
// in by hand are run with it: the outputs must be the same as from a clean thread.
#include <functional>

namespace velmora::test {

enum class DirtyAvx {
  Ran,          // work ran with the upper halves in use (seen by the processor's own report)
  RanUnseen,    // work ran after the wide instruction; the processor cannot report the state
  NotDirtied,   // the processor reports the upper halves clean after the wide instruction
  NoAvx,        // the processor has no AVX: work not run
};

// Runs `work` on a new thread right after a wide (256-bit AVX) instruction has filled a register's
// upper half there, where the processor has AVX.
DirtyAvx RunFromDirtyAvxThread(const std::function<void()>& work);

}  // namespace velmora::test
