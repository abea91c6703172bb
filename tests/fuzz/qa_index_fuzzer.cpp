// The compiled question-and-answer file's reader and checks on arbitrary bytes.
#include "tests/fuzz/QaIndexFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!qaIndexFuzzInputHolds(data, size)) __builtin_trap();
  return 0;
}
