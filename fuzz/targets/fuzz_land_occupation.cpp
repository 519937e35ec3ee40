// The worker case "land_occupation" on whatever the fuzzer makes of its input file.
#include "support/fuzz_support.h"

VELMORA_FUZZ_WORKER_CASE("land_occupation")
