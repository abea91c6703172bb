// The bot as a whole, below its windows: the TOC session, the reply engine, the warning handling,
// the logs and the reconnect countdown, joined as the sign-on window and the bot window use them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "aimbot/logic/ChatLog.h"
#include "aimbot/logic/ReplyEngine.h"
#include "aimbot/logic/TocSession.h"
#include "aimbot/logic/Warnings.h"
#include "base/Calendar.h"

namespace aimbot {

// The connection to the TOC server.
class BotSocket {
 public:
  virtual ~BotSocket() = default;
  // Bytes for the server, dropped while not connected.
  virtual void write(std::string_view bytes) = 0;
  // Closes the connection and connects anew to the host and port.
  virtual void connectTo(const std::string& host, int port) = 0;
  virtual void close() = 0;
};

// What the bot needs of its windows.
class BotHost {
 public:
  virtual ~BotHost() = default;
  virtual bool botWindowVisible() = 0;
  // Loads the bot window hidden when it is not loaded.
  virtual void loadBotWindow() = 0;
  // The sign-on was confirmed: the bot window shows, the sign-on window hides.
  virtual void showBotWindow() = 0;
  // Unloads the bot window (which closes the socket, shows the sign-on window and flushes the
  // conversation log).
  virtual void unloadBotWindow() = 0;
  // The retry frame shows the countdown's message and label.
  virtual void countdownStarted() = 0;

  enum class Entry { Status, Incoming, Outgoing };
  // One entry of the activity log: for messages the header ("[time] From sender: ") and the text.
  virtual void activity(Entry kind, const std::string& header, const std::string& text) = 0;
};

class AimBot : private TocListener, private WarningActions {
 public:
  using Clock = std::function<vel::calendar::DateTime()>;
  AimBot(BotHost& host, BotSocket& socket, BotBrain& brain, Clock clock);

  TocSession& session() { return m_session; }
  ReplyEngine& engine() { return m_engine; }
  Warnings& warnings() { return m_warnings; }
  RetryCountdown& countdown() { return m_countdown; }
  ReplyContext& context() { return m_context; }

  // Starts a connection: a new sign-on of the session, then the socket connects.
  void signOn(std::string_view screenName, std::string_view password, const std::string& tocHost, int tocPort,
              int32_t sequenceStart, int portDigit);
  // Socket events.
  void connected() { m_session.onConnected(); }
  void received(std::string_view bytes) { m_session.onBytes(bytes); }
  // The connection failed or broke; the description says why.
  void socketError(const std::string& description);
  // The server closed the connection.
  void socketClosed();

  // The bot window's load: its settings and the conversation log's path.
  void botWindowLoaded(const std::string& warn, const std::string& learn, const std::string& logPath);
  // The bot window's unload: the socket closes and the conversation log is written out.
  void botWindowClosed();

  // One tick of the engine's timer; returns the timer's next interval in milliseconds. While the
  // bot is not signed on the queue waits.
  int tick();

  void LogStatus(const std::string& text);
  void AppendChatLog(std::string_view line) { m_chatLog.AppendChatLog(line); }
  // Logs and sends one instant message; a text too long for a frame is shortened to fit. While the
  // bot is not signed on nothing is sent, and the log says so.
  void SendInstantMessage(const std::string& screenName, const std::string& text);
  void WarnUser(const std::string& screenName);

  // The current time as the logs show it.
  std::string timeText() const;

 private:
  // TocListener
  void write(std::string_view bytes) override { m_socket.write(bytes); }
  void status(const std::string& line) override { LogStatus(line); }
  void signedOn() override;
  void instantMessage(const std::string& sender, bool autoResponse, const std::string& text) override;
  void serverError(const std::string& code) override;
  void warned(const std::string& level, const std::string& warner) override {
    m_warnings.onWarned(level, warner);
  }
  void streamBroken(const std::string& reason) override { connectionEnded("ERROR: " + reason); }
  // Each name is logged at most once a minute, with the count of those not logged since.
  void ignoredCommand(const std::string& name, const std::string& rest) override;
  // WarningActions
  void warnUser(const std::string& name) override { WarnUser(name); }
  void sendInstantMessage(const std::string& name, const std::string& text) override {
    SendInstantMessage(name, text);
  }

  void connectionEnded(const std::string& line);
  // Signed on and not yet disconnected: what is sent leaves.
  bool online() const;
  // The sender is the bot itself, in any spelling the server treats as the same screen name.
  bool isOwnName(const std::string& sender) const;

  BotHost& m_host;
  BotSocket& m_socket;
  Clock m_clock;
  TocSession m_session;
  ReplyEngine m_engine;
  Warnings m_warnings;
  ChatLog m_chatLog;
  RetryCountdown m_countdown;
  ReplyContext m_context;
  // Unknown server messages by name (those past the first few names share the empty name): when
  // one was last logged, and how many came since.
  struct IgnoredCommands {
    int64_t loggedAt = 0;
    size_t since = 0;
  };
  std::map<std::string, IgnoredCommands> m_ignored;
  // Unknown names tracked one by one; later names are counted together.
  static constexpr size_t kIgnoredNames = 16;
  bool m_namelessLogged = false;  // a message without a sender was logged
};

// The local date and time of the computer.
vel::calendar::DateTime localNow();

}  // namespace aimbot
