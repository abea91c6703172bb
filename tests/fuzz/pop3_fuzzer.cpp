// The new-mail check's POP3 line reader, conversation and header reading on arbitrary server data.
#include "tests/fuzz/Pop3FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runPop3FuzzInput(data, size);
  return 0;
}
