// Fuzz target for the four exported matching functions (see tests/matcher/FuzzCase.h).
#include "tests/matcher/FuzzCase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  matcher::fuzzing::runFuzzCase(data, size);
  return 0;
}
