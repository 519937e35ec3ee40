#pragma once
// CommitAll's failure point as a test sets it: the steps it acts at, put in for the scope's lifetime.
#include <QString>

#include <functional>

#include "platform/text_writer.h"

namespace velmora::test {

class ScopedCommitFaults : public CommitFaults {
 public:
  // Once every output is stored, before the first rename.
  std::function<void()> beforeAllRenames;
  // Before each rename, with the renames done and the output's target.
  std::function<void(int renamed, const QString& target)> beforeEachRename;
  // The commit stops after this many renames, as a kill there would; -1: never.
  int stopAfterRenames = -1;
  // Non-zero for a target: the file system refuses to store that output with this errno.
  std::function<int(const QString& target)> storeErrorFor;
  // False: every output is staged under a hidden name, as on a file system without unnamed files;
  // as the failure point around it says otherwise.
  bool unnamed = OutputsMayBeUnnamed();

  ScopedCommitFaults() : in_(*this) {}

  void beforeRenames() override {
    if (beforeAllRenames) beforeAllRenames();
  }
  void beforeRename(int renamed, const QString& target) override {
    if (beforeEachRename) beforeEachRename(renamed, target);
  }
  bool killedAfter(int renamed) override { return renamed == stopAfterRenames; }
  int storeError(const QString& target) override { return storeErrorFor ? storeErrorFor(target) : 0; }
  bool unnamedOutputs() override { return unnamed; }

 private:
  CommitFaultsIn in_;
};

}  // namespace velmora::test
