// The conversation log and the reconnect countdown.
#include "aimbot/logic/ChatLog.h"

#include <algorithm>

#include "aimbot/logic/BotLogging.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"

namespace aimbot {

bool ChatLog::writing() const {
  return vel::containsNoCase(m_path, ".txt");
}

std::string ChatLog::logPath(const std::string& logFile, const std::string& useLog) {
  return useLog == "True" ? logFile : std::string();
}

void ChatLog::write(std::string block) {
  if (!vel::skipFailure([&] { vel::appendToFile(m_path, block + "\r\n"); }))
    qCWarning(lcAimBot, "The conversation log %s could not be written", m_path.c_str());
}

void ChatLog::AppendChatLog(std::string_view line) {
  m_buffer.append(line);
  m_buffer += "\r\n";
  if (m_buffer.size() < kBlock) return;
  if (writing()) write(m_buffer.substr(0, m_buffer.size() - 2));
  m_buffer.clear();
}

void ChatLog::flush() {
  if (writing()) {
    std::string block = m_buffer;
    if (block.size() > 16 && block.ends_with("\r\n")) block.resize(block.size() - 2);
    write(std::move(block));
  }
  m_buffer.clear();
}

void RetryCountdown::start(const std::string& message) {
  if (m_refused) {
    // The first line after the refusal says why there is no countdown.
    if (m_message.empty()) m_message = message;
    return;
  }
  // The line that started the countdown says why; later lines of the same failure (the server
  // closing after refusing a sign-on) do not replace it.
  if (!m_running) {
    m_message = message;
    m_counter = 0;
    ++m_failures;
    m_seconds = kSeconds;
    for (int i = 1; i < m_failures && m_seconds < kMaxSeconds; ++i) m_seconds *= 2;
    m_seconds = std::min(m_seconds, kMaxSeconds);
  }
  m_running = true;
  m_label = labelFor(m_seconds);
}

bool RetryCountdown::tick() {
  if (!m_running) return false;
  bool due = false;
  if (++m_counter >= m_seconds) {
    m_counter = 0;
    m_running = false;
    due = true;
  }
  m_label = labelFor(m_seconds - m_counter);
  return due;
}

std::string RetryCountdown::labelFor(int secondsLeft) const {
  std::string label = "Will retry in " + std::to_string(secondsLeft) + " seconds";
  if (m_seconds > kSeconds) label += kDoublingNote;
  return label;
}

void RetryCountdown::ok() {
  m_counter = 0;
  m_running = false;
}

void RetryCountdown::refuse() {
  ok();
  m_refused = true;
  m_label = kRefusedLabel;
  m_message.clear();
}

}  // namespace aimbot
