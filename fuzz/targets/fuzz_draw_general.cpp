// The worker case "draw_general" on whatever the fuzzer makes of its input file.
#include "support/fuzz_support.h"

VELMORA_FUZZ_WORKER_CASE("draw_general")
