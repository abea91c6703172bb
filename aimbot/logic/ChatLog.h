// The conversation log: lines collected in a buffer and appended to the log file in blocks.
#pragma once

#include <string>
#include <string_view>

namespace aimbot {

class ChatLog {
 public:
  static constexpr size_t kBlock = 4097;

  // The log file; the log is written only when the path holds ".txt" (any case).
  void setPath(std::string path) { m_path = std::move(path); }
  // Adds the line; a buffer of 4097 characters or more is written (when logging) and emptied.
  void AppendChatLog(std::string_view line);
  // The bot window closed: what is buffered is written (an empty buffer as an empty line).
  void flush();
  const std::string& buffer() const { return m_buffer; }
  bool writing() const;

  // The settings' log path: `LogFile` when `UseLog` is exactly "True", else empty.
  static std::string logPath(const std::string& logFile, const std::string& useLog);

 private:
  void write(std::string block);

  std::string m_path;
  std::string m_buffer;
};

// The reconnect countdown of the sign-on window: one-second ticks, then a new sign-on. The first
// wait after a good connection is 600 seconds; each further failure to sign on doubles it, up to
// kMaxSeconds. A server that says the bot connects too often counts as one failure more; a refused
// screen name or password stops the retries until the user signs on again.
class RetryCountdown {
 public:
  static constexpr int kSeconds = 600;
  static constexpr int kMaxSeconds = 4800;
  static constexpr const char* kRefusedLabel = "No retry: check the screen name and password.";
  // Follows the seconds left once a wait has been doubled.
  static constexpr const char* kDoublingNote =
      " (the wait doubles after each failed try, up to 4800 seconds)";

  // A status line with "error" arrived while the bot window was hidden. A running countdown goes
  // on from where it is and keeps the message that started it; a stopped one stays stopped.
  void start(const std::string& message);
  // One second passed; true when the time is up and the bot is to sign on again.
  bool tick();
  // "OK" in the retry frame: no reconnect.
  void ok();
  // The server refused the screen name or password: no retry until the user signs on.
  void refuse();
  // The server said the bot connects too often: the next wait is longer.
  void tooFrequent() { ++m_failures; }
  // A sign-on was started (by the user or by the countdown).
  void signOnStarted() { m_refused = false; }
  // The server confirmed a sign-on: the next failure waits the first time again.
  void signedOn() { m_failures = 0; }

  bool running() const { return m_running; }
  int counter() const { return m_counter; }
  // The seconds this countdown waits in all.
  int seconds() const { return m_seconds; }
  const std::string& message() const { return m_message; }
  const std::string& label() const { return m_label; }

 private:
  bool m_running = false;
  bool m_refused = false;
  int m_counter = 0;
  int m_failures = 0;
  int m_seconds = kSeconds;
  std::string m_message = "An error has occured while trying to connect to the AOL TOC server.";
  std::string m_label = "Will retry in";

  // "Will retry in" and the seconds left.
  std::string labelFor(int secondsLeft) const;
};

}  // namespace aimbot
