// The debug trace.
#include "core/AssistantDebugLog.h"

#include "base/Files.h"
#include "core/App.h"

namespace Assistant {

namespace {

std::string formatTime(const char* format, const std::tm& when) {
  char buffer[128];
  // strftime returns 0 when the text does not fit the 128 bytes, so the result is then empty.
  size_t length = std::strftime(buffer, sizeof buffer, format, &when);
  return std::string(buffer, length);
}

}  // namespace

std::string DebugLogFileLine(std::string_view message, const std::tm& when) {
  // For 2003-12-25 22:30:15 and the message hi this gives #2003-12-25 22:30:15#,"hi" then CR LF;
  // quotes inside the message are not escaped.
  return "#" + formatTime("%Y-%m-%d %H:%M:%S", when) + "#,\"" + std::string(message) + "\"\r\n";
}

std::string DebugLogWindowLine(std::string_view message, const std::tm& when) {
  return "#" + formatTime("%x %X", when) + "#, \"" + std::string(message) + "\"\r\n";
}

void DebugLog(std::string_view message) {
  core::App& app = core::app();
  if (!app.shared.DebugMode) return;
  std::time_t now = std::time(nullptr);
  std::tm when{};
  // One time is taken for both lines, and localtime_r fills the caller's struct rather than shared
  // static storage.
  localtime_r(&now, &when);
  app.ui().appendDebugText(DebugLogWindowLine(message, when));
  vel::appendToFile("DebugLog.txt", DebugLogFileLine(message, when));
}

}  // namespace Assistant
