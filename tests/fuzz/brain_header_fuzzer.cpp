// The brain script's header and menu block reader on arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/BrainHeaderFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brainheader_fuzz::readInput(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
