#pragma once
// What every fuzz target needs: a Qt application object, a scratch folder that is also the settings
// folder, the input written as the file a user would pick, and the check that no run writes to it.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace velmora::fuzz {

// Once per process: the application object and the scratch folder (VELMORA_FUZZ_SCRATCH, else
// /dev/shm or /tmp).
void Initialize();

// Writes the input to a file of that name in the scratch folder and empties the output folder.
QString WriteInput(const uint8_t* data, size_t size, const QString& name);
// The output folder of the current input (empty after WriteInput).
QString OutputDir();
// Aborts when the file no longer holds exactly these bytes: a run wrote to its input.
void CheckUnchanged(const QString& path, const uint8_t* data, size_t size);
// A seed drawn from the input, so that options and answers follow the input deterministically.
uint32_t SeedOf(const uint8_t* data, size_t size);

// Runs the worker case of that name (see worker_cases.h) on the input.
void RunWorkerCase(const char* name, const uint8_t* data, size_t size);

}  // namespace velmora::fuzz

// A target that runs one worker case.
#define VELMORA_FUZZ_WORKER_CASE(name)                                                     \
  extern "C" int LLVMFuzzerInitialize(int*, char***) {                                     \
    velmora::fuzz::Initialize();                                                           \
    return 0;                                                                              \
  }                                                                                        \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                \
    velmora::fuzz::RunWorkerCase(name, data, size);                                        \
    return 0;                                                                              \
  }
