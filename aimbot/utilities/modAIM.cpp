/*
 * Stand-alone helpers with no shared state: a file check that never throws, a busy-wait pause that
 * can keep the event loop running, rich-text escaping, INI wrappers over the platform calls, a
 * one-star wildcard match and query-text encoding.
 */
#include "aimbot/utilities/modAIM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <system_error>

#include "base/Text.h"
#include "base/VelError.h"
#include "gui/NestedWait.h"
#include "platform/win/IniFile.h"

namespace modAIM {

namespace {

// The read buffer of the INI read: 256 characters, the last for the terminator.
constexpr size_t kIniBuffer = 256;

}  // namespace

bool FileExistsQuiet(std::string_view name) {
  if (name.empty()) return false;
  // With the error code, a bad path or an access failure gives false instead of an exception.
  std::error_code error;
  return std::filesystem::is_regular_file(std::filesystem::path(std::string(name)), error);
}

void Pause(int milliseconds, bool noYield) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    if (!noYield) gui::doEvents(QEventLoop::AllEvents, 10);
    // The 1 ms sleep keeps the loop from spinning the processor between polls.
    QThread::msleep(1);
  }
}

std::string EscapeRtfText(std::string_view text) {
  // Backslashes go first so that those added before braces are not doubled.
  std::string escaped = vel::replaceAll(text, "\\", "\\\\");
  escaped = vel::replaceAll(escaped, "}", "\\}");
  return vel::replaceAll(escaped, "{", "\\{");
}

bool WriteIniValue(std::string_view section, std::string_view key, std::string_view value,
                   const std::filesystem::path& file) {
  try {
    win::WritePrivateProfileStringA(section, key, value, file);
    return true;
  } catch (const vel::VelError&) {
    return false;
  }
}

std::string ReadIniValue(std::string_view section, std::string_view key, const std::filesystem::path& file,
                         std::string_view defaultValue) {
  return win::GetPrivateProfileStringA(section, key, defaultValue, kIniBuffer, file);
}

bool MatchWildcard(std::string_view pattern, std::string_view text) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == text;
  const std::string_view before = pattern.substr(0, star);
  const std::string_view after = pattern.substr(star + 1);
  // The size check stops the two ends from overlapping: "ab*ba" against "aba" needs 4 characters
  // but has 3, so it fails.
  return text.size() >= before.size() + after.size() && text.starts_with(before) && text.ends_with(after);
}

std::string UrlQueryDigits(std::string_view text) {
  std::string digits = "AIM";
  for (char c : vel::toUpper(vel::replaceAll(text, " ", "")))
    digits += static_cast<char>('0' + static_cast<unsigned char>(c) % 10);
  return digits;
}

std::string UrlQueryText(std::string_view text, std::string_view word) {
  std::string query =
      word.empty() ? std::string(text) : vel::replaceAllNoCase(text, word, UrlQueryDigits(word));
  // The word is replaced before blanks become "+", so a word holding blanks still matches.
  query = vel::replaceAll(query, " ", "+");
  query = vel::replaceAll(query, "&", "");
  return vel::replaceAll(query, "=", "");
}

}  // namespace modAIM
