// What the POP3 fuzzer does with one input (shared with the replay test): the bytes, as a server
// would send them, in pieces whose size the first byte picks, go through the line reader into a
// mail-check conversation; the whole input is also read as a header block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "organizer/logic/MailHeaders.h"
#include "organizer/logic/Pop3Dialogue.h"

inline void runPop3FuzzInput(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const size_t piece = 1 + data[0] % 64;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  organizer::Pop3LineReader reader;
  organizer::Pop3Dialogue dialogue("user", "password", (data[0] & 0x80) != 0, (data[0] & 0x40) != 0);
  bool ended = false;
  for (size_t at = 0; at < stream.size() && !ended; at += piece) {
    reader.append(stream.substr(at, piece));
    while (!ended && !reader.overlong()) {
      auto line = reader.nextLine();
      if (!line) break;
      organizer::Pop3Dialogue::Step step = dialogue.onLine(*line);
      if (step.startTls) step = dialogue.onTlsReady();
      ended = step.close || step.completed;
    }
  }
  (void)dialogue.announcements().spokenText();
  (void)organizer::readMailHeaders(stream);
}
