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
  const std::string& path() const { return m_path; }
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

// The reconnect countdown of the sign-on window: 600 one-second ticks, then a new sign-on.
class RetryCountdown {
 public:
  static constexpr int kSeconds = 600;
  // A status line with "error" arrived while the bot window was hidden. A running countdown goes
  // on from where it is and keeps the message that started it.
  void start(const std::string& message);
  // One second passed; true when the time is up and the bot is to sign on again.
  bool tick();
  // "OK" in the retry frame: no reconnect.
  void ok();
  bool running() const { return m_running; }
  int counter() const { return m_counter; }
  const std::string& message() const { return m_message; }
  const std::string& label() const { return m_label; }

 private:
  bool m_running = false;
  int m_counter = 0;
  std::string m_message = "An error has occured while trying to connect to the AOL TOC server.";
  std::string m_label = "Will retry in";
};

}  // namespace aimbot
