// The worker case "check_levelling" on whatever the fuzzer makes of its input file.
#include "support/fuzz_support.h"

VELMORA_FUZZ_WORKER_CASE("check_levelling")
