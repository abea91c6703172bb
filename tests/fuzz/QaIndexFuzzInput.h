// What the compiled question-and-answer fuzzer does with one input (shared with the replay test):
// the bytes are told apart as a form and read as a compiled file, whole and in parts. A file that
// passes the checks must keep what they promise: every record offset at an "@" line of the text
// part, records that read, and a text part that compiles again into a file that passes them too.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "matcher/Parts.h"
#include "platform/brain/QaIndex.h"

// What the reader that answers questions makes of the bytes as a file, read whole or in `parts`
// at once: empty when it reads them, the reason it refuses them (without the file's name)
// otherwise; nothing when no file could hold them.
inline std::optional<std::string> qaLookupRefusal(const std::string& bytes, std::size_t parts = 1) {
  const int fd = ::memfd_create("fuzz.brn", MFD_CLOEXEC);
  if (fd < 0) return std::nullopt;
  bool written = true;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  const std::string path = "/proc/self/fd/" + std::to_string(fd);
  std::optional<std::string> refusal;
  {
    struct Parts {
      explicit Parts(std::size_t n) { matcher::setPartsForTesting(n); }
      ~Parts() { matcher::setPartsForTesting(0); }
    } inParts(parts);
    try {
      if (written) refusal = brain::readQaLookup(path) ? "" : "read as text";
    } catch (const brain::QaFileError& e) {
      refusal = std::string(e.what()).substr(path.size());
    }
  }
  ::close(fd);
  return refusal;
}

// False when a file that passed the checks breaks one of their promises, or when the reader that
// answers questions refuses a compiled file otherwise than the index's reader.
inline bool qaIndexFuzzInputHolds(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string refusal;
  std::optional<brain::QaIndex> index;
  try {
    index = brain::QaIndex::read(bytes, "fuzz.brn");
  } catch (const brain::QaFileError& e) {
    refusal = std::string(e.what()).substr(std::string("fuzz.brn").size());
    // A file that begins with "@" and fails as compiled is a text file.
    if (!bytes.empty() && bytes[0] == '@') refusal = "read as text";
  }
  if (brain::qaFormOf(bytes) == brain::QaForm::Compiled) {
    // Read in parts, the file is read in pieces at once and its text part checked in chunks.
    for (const std::size_t parts : {1, 3}) {
      const auto lookupRefusal = qaLookupRefusal(bytes, parts);
      if (lookupRefusal && *lookupRefusal != refusal) return false;
    }
  }
  if (!index) return true;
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
