// The bot's command line.
#include "aimbot/logic/CommandLine.h"

#include "base/Text.h"

namespace aimbot {

// The program's arguments are joined with single blanks, so a value never runs past the argument
// it came in.
CommandLine CommandLine::fromArguments(const std::vector<std::string>& arguments) {
  return CommandLine(vel::join(arguments, " "));
}

// inStrNoCase gives a 1-based position, 0 when absent. For "-sn:bob -pw:x" and "-sn:": at is 1,
// start 4 and end 7, so the value is "bob". A switch that ends the line runs to the end.
std::optional<std::string> CommandLine::value(std::string_view switchName) const {
  const size_t at = vel::inStrNoCase(m_line, switchName);
  if (at == 0) return std::nullopt;
  const size_t start = at - 1 + switchName.size();
  const size_t end = m_line.find(' ', start);
  return m_line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool CommandLine::has(std::string_view switchName) const {
  return vel::inStrNoCase(m_line, switchName) != 0;
}

// The 4 is the length of "-pw:". For example, "-sn:bob -pw:abc -debug" shows as "-sn:bob
// -pw:******** -debug", with eight stars whatever the password's length.
std::string CommandLine::masked() const {
  const size_t at = vel::inStrNoCase(m_line, "-pw:");
  if (at == 0) return m_line;
  const size_t start = at - 1 + 4;
  const size_t end = m_line.find(' ', start);
  std::string shown = m_line.substr(0, start) + "********";
  if (end != std::string::npos) shown += m_line.substr(end);
  return shown;
}

}  // namespace aimbot
