// libFuzzer target: the script compiler on arbitrary text.
#include <cstddef>
#include <cstdint>

#include "script/fuzz/ScriptFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  script_fuzz::parseInput(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
