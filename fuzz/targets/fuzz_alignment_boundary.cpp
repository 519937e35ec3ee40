// The worker case "alignment_boundary" on whatever the fuzzer makes of its input file.
#include "support/fuzz_support.h"

VELMORA_FUZZ_WORKER_CASE("alignment_boundary")
