// The desktop entry reader and the Exec split on arbitrary text: the entry's command, and each
// split argument quoted again must split back to the same arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/DesktopEntry.h"

namespace fuzz_input {

// The arguments written as an Exec value: each in double quotes, with what the split undoes escaped.
inline std::string execLine(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& arg : args) {
    line += line.empty() ? "\"" : " \"";
    for (char c : arg) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') line += '\\';
      line += c;
      if (c == '%') line += '%';
    }
    line += '"';
  }
  return line;
}

}  // namespace fuzz_input

// False when a command starts with an empty program or arguments do not survive quoting.
inline bool desktopEntryFuzzInputHolds(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto entry = win::parseDesktopEntry(text)) {
    const auto command = entry->command();
    if (!command.empty() && command.front().empty()) return false;
    (void)entry->startable();
  }
  const auto args = win::splitExec(text);
  return !args || win::splitExec(fuzz_input::execLine(*args)) == args;
}
