// The worker case "height_diff" on whatever the fuzzer makes of its input file.
#include "support/fuzz_support.h"

VELMORA_FUZZ_WORKER_CASE("height_diff")
