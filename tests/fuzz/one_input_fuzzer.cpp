// A libFuzzer target around one check of inputs/: VEL_FUZZ_HEADER names its header and
// VEL_FUZZ_CHECK the check. An input that breaks the check's promise stops the run as a finding.
#include VEL_FUZZ_HEADER

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!VEL_FUZZ_CHECK(data, size)) __builtin_trap();
  return 0;
}
