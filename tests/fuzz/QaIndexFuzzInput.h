// What the compiled question-and-answer fuzzer does with one input (shared with the replay test):
// the bytes are told apart as a form and read as a compiled file. A file that passes the checks
// must keep what they promise: every record offset at an "@" line of the text part, records that
// read, and a text part that compiles again into a file that passes them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/brain/QaIndex.h"

// False when a file that passed the checks breaks one of their promises.
inline bool qaIndexFuzzInputHolds(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)brain::qaFormOf(bytes);
  std::optional<brain::QaIndex> index;
  try {
    index = brain::QaIndex::read(bytes, "fuzz.brn");
  } catch (const brain::QaFileError&) {
    return true;
  }
  const auto text = index->textPart();
  for (const auto& keyword : index->keywords()) {
    if (keyword.word.empty()) return false;
    for (auto offset : keyword.offsets)
      if (offset >= text.size() || text[offset] != '@') return false;
  }
  (void)index->records();
  std::optional<std::string> again;
  try {
    again = brain::compileQaText(text, "fuzz.brn");
  } catch (const brain::QaFileError&) {
    // A text part may hold records without keywords whose first line is no "@" line, or no
    // record at all; the compiler refuses those.
    return true;
  }
  if (!again) return false;
  try {
    (void)brain::QaIndex::read(*again, "fuzz.brn");
  } catch (const brain::QaFileError&) {
    return false;  // the compiler wrote what its own reader refuses
  }
  return true;
}
