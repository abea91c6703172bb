// libFuzzer target: the script host compiling and running arbitrary text under a step budget.
#include <cstddef>
#include <cstdint>

#include "script/fuzz/ScriptFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  script_fuzz::runInput(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
