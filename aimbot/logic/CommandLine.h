// The bot's command line: switches found anywhere in the line, in any letter case; a value runs
// from after the colon to the next blank (or the end of the line).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aimbot {

class CommandLine {
 public:
  CommandLine() = default;
  explicit CommandLine(std::string line) : m_line(std::move(line)) {}
  // The program's arguments joined by blanks.
  static CommandLine fromArguments(const std::vector<std::string>& arguments);

  const std::string& line() const { return m_line; }
  // The value of "-sn:", "-pw:", "-sp:" or "-ln:"; nothing when the switch is absent.
  std::optional<std::string> value(std::string_view switchName) const;
  // True when the switch ("-debug", "-signon", "-warnlogger") is in the line.
  bool has(std::string_view switchName) const;
  // The line with the value of "-pw:" hidden, for showing.
  std::string masked() const;

 private:
  std::string m_line;
};

}  // namespace aimbot
