// The bot as a whole, below its windows.
#include "aimbot/logic/AimBot.h"

#include <cmath>
#include <ctime>

#include "aimbot/logic/BotLogging.h"
#include "aimbot/logic/BotSettings.h"
#include "base/Text.h"
#include "core/DateFormat.h"

namespace aimbot {

// What a partner writes is shown in the logs with its control characters as blanks.
using vel::shownInLog;

namespace {

// Turns a calendar date-time into whole seconds by multiplying its serial day count by 86400 and
// rounding to the nearest second. For example, serial 1.5 gives 129600.
int64_t clockSecond(const vel::calendar::DateTime& t) {
  return static_cast<int64_t>(std::floor(vel::calendar::serialOf(t) * 86400.0 + 0.5));
}

}  // namespace

vel::calendar::DateTime localNow() {
  // std::tm counts years from 1900 and months from 0, so both are shifted to the calendar's plain
  // year and month.
  const std::time_t t = std::time(nullptr);
  std::tm parts{};
  localtime_r(&t, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// With no clock given, the local clock is used. m_clock is declared before m_warnings, so the
// warnings receive the clock after it has been set.
AimBot::AimBot(BotHost& host, BotSocket& socket, BotBrain& brain, Clock clock)
    : m_host(host),
      m_socket(socket),
      m_clock(clock ? std::move(clock) : Clock(localNow)),
      m_session(*this),
      m_engine(brain),
      m_warnings(*this, m_clock) {
  // The engine's status lines take the same path as the bot's own: debug log, activity log and
  // conversation log.
  m_engine.setStatus([this](const std::string& line) { LogStatus(line); });
  m_context.webAddress = kMakerAddress;
  m_context.now = m_clock;
}

std::string AimBot::timeText() const {
  return core::formatDate(m_clock(), "Long Time");
}

void AimBot::signOn(std::string_view screenName, std::string_view password, const std::string& tocHost,
                    int tocPort, int32_t sequenceStart, int portDigit) {
  m_countdown.signOnStarted();
  // The logs show only the time of each line: each sign-on says which day it is.
  LogStatus("Session started on " + core::formatDate(m_clock(), "Long Date") + " at " + timeText() + ".");
  // The session is prepared before the socket connects, so any event the connection raises finds
  // it in its new sign-on.
  m_session.start(screenName, password, sequenceStart, portDigit);
  m_session.setServerName(tocHost);
  m_socket.connectTo(tocHost, tocPort);
}

void AimBot::LogStatus(const std::string& text) {
  qCDebug(lcAimBot, "%s", text.c_str());
  // The window is loaded first, so the visibility test and the activity entry below have a window
  // to act on.
  m_host.loadBotWindow();
  // A line containing "error" in any letter case starts the reconnect countdown, but only while
  // the bot window is hidden. For example, the line from socketClosed does this after
  // connectionEnded has unloaded the window.
  if (vel::containsNoCase(text, "error") && !m_host.botWindowVisible()) {
    m_countdown.start(text);
    m_host.countdownStarted();
  }
  m_host.activity(BotHost::Entry::Status, {}, text);
  AppendChatLog(text);
}

bool AimBot::online() const {
  return m_session.state() == TocState::SignedOn || m_session.state() == TocState::Configured;
}

bool AimBot::isOwnName(const std::string& sender) const {
  const std::string name = TocSession::normalize(sender);
  // The nick is compared only when the session has one.
  return name == m_session.normalizedName() ||
         (!m_session.nick().empty() && name == TocSession::normalize(m_session.nick()));
}

void AimBot::signedOn() {
  m_countdown.signedOn();
  m_host.showBotWindow();
}

void AimBot::serverError(const std::string& code) {
  // "980" ends retrying for good and "983" tells the countdown that sign-ons came too often; any
  // other code changes nothing here.
  if (code == "980") {
    m_countdown.refuse();
    LogStatus("The server refused the screen name or password, so the bot will not sign on again by itself.");
  } else if (code == "983") {
    m_countdown.tooFrequent();
  }
}

void AimBot::SendInstantMessage(const std::string& screenName, const std::string& text) {
  if (!online()) {
    LogStatus("The message to " + shownInLog(screenName) + " was not sent: the bot is not signed on.");
    return;
  }
  // The "<tormelin>" marker is removed in any letter case before fitting, so its length does not
  // count against the limit.
  const std::string plain = vel::replaceAllNoCase(text, "<tormelin>", "");
  const std::string fitted = TocSession::fitInstantMessage(screenName, plain);
  const std::string header = "[" + timeText() + "] To " + shownInLog(screenName) + ": ";
  // The partner's program shows the text as HTML: the log shows what the partner reads.
  const std::string shown = shownInLog(decodeHtmlEntities(fitted));
  m_host.activity(BotHost::Entry::Outgoing, header, shown);
  AppendChatLog(header + shown);
  // For example, with a 3000-character plain text fitted to 2000, the line reads "shortened from
  // 3000 to 2000 characters".
  if (fitted.size() < plain.size())
    LogStatus("The message to " + shownInLog(screenName) + " was shortened from " +
              std::to_string(plain.size()) + " to " + std::to_string(fitted.size()) +
              " characters to fit the server's limit.");
  m_session.sendInstantMessage(screenName, fitted);
}

void AimBot::WarnUser(const std::string& screenName) {
  m_session.WarnUser(screenName);
  LogStatus("A warning has been issued to " + shownInLog(screenName));
}

void AimBot::instantMessage(const std::string& sender, bool autoResponse, const std::string& text) {
  // No one to answer: an answer would go to an empty name.
  if (TocSession::normalize(sender).empty()) {
    if (!m_namelessLogged)
      LogStatus("A message without a sender's screen name was ignored; such messages are not logged again.");
    // The flag is set after the first such message, so only that one is logged.
    m_namelessLogged = true;
    return;
  }
  const std::string header = "[" + timeText() + "] From " + shownInLog(sender) + ": ";
  const std::string shown = shownInLog(decodeHtmlEntities(StripHtmlTags(text)));
  m_host.activity(BotHost::Entry::Incoming, header, shown);
  AppendChatLog(header + shown);
  // Answering these would never end: an away message answers every message, and a server that
  // echoes the bot's own messages would have it talk to itself.
  if (autoResponse) {
    LogStatus("Not answered: the message from " + shownInLog(sender) + " is an automatic response.");
    return;
  }
  if (isOwnName(sender)) {
    LogStatus("Not answered: the message came from the bot's own screen name.");
    return;
  }
  // Every arrival is counted by the queue and the warnings, even one that is dropped. It is
  // enqueued only when the queue is open, the warnings allow the sender, and the incoming text is
  // not empty.
  const auto arrival = m_engine.queue().arrive(sender, text);
  if (arrival == MessageQueue::Arrival::DroppedHead) LogStatus(MessageQueue::kDroppedHeadText);
  if (arrival == MessageQueue::Arrival::DroppedFull) LogStatus(MessageQueue::kDroppedFullText);
  const bool allowed = m_warnings.onMessage(sender);
  if (arrival == MessageQueue::Arrival::Open && allowed && !incomingText(text).empty())
    m_engine.queue().EnqueueMessage(sender, text);
}

void AimBot::ignoredCommand(const std::string& name, const std::string& rest) {
  std::string key = name.substr(0, TocSession::kIgnoredNameLength);
  // Once 16 distinct names are tracked, each new name is counted under the empty key. For example,
  // a 17th name shares its counts with every later one.
  if (!m_ignored.count(key) && m_ignored.size() >= kIgnoredNames) key.clear();
  const int64_t now = clockSecond(m_clock());
  auto [entry, first] = m_ignored.try_emplace(key);
  IgnoredCommands& ignored = entry->second;
  // A clock set back counts as a minute gone.
  if (!first && now - ignored.loggedAt < 60 && now >= ignored.loggedAt) {
    ++ignored.since;
    return;
  }
  std::string line = TocSession::ignoredLine(name, rest);
  if (ignored.since > 0)
    line += " (and " + std::to_string(ignored.since) + (key.empty() ? " more of other names" : " more") +
            " since the last one logged)";
  ignored.loggedAt = now;
  ignored.since = 0;
  LogStatus(line);
}

void AimBot::socketError(const std::string& description) {
  // The socket's error numbers are its own and mean nothing to the user.
  connectionEnded("ERROR: " + description);
}

void AimBot::socketClosed() {
  if (m_session.state() == TocState::Idle) return;
  connectionEnded("ERROR: The TOC server closed the connection.");
}

void AimBot::connectionEnded(const std::string& line) {
  // The session is closed before the window unloads, and the line is logged after, so LogStatus
  // judges the window's visibility as the unload left it.
  m_session.onClosed();
  m_host.unloadBotWindow();
  LogStatus(line);
  // Queued messages are kept across the disconnect, and only their count is reported.
  if (const size_t waiting = m_engine.queue().count())
    LogStatus(std::to_string(waiting) + (waiting == 1 ? " queued message waits" : " queued messages wait") +
              " until the bot is signed on again.");
}

void AimBot::botWindowLoaded(const std::string& warn, const std::string& learn, const std::string& logPath) {
  m_warnings.setWarnOption(warn);
  m_context.learn = learn;
  m_chatLog.setPath(logPath);
}

void AimBot::botWindowClosed() {
  m_session.onClosed();
  m_socket.close();
  m_chatLog.flush();
}

int AimBot::tick() {
  // While offline the engine is not ticked, but the timer still gets its interval, so the queue
  // resumes after the next sign-on.
  if (!online()) return m_engine.pacer().interval();
  m_context.botName = m_session.nick();
  m_engine.tick(m_warnings.level(), m_context, [&](const ReplyEngine::Reply& reply) {
    // The sender and negativity of each reply are recorded with the warnings before the reply is
    // sent.
    m_warnings.PushRecentTalker(reply.sender, reply.negativity);
    // What the brain gave is sent all the same; the user learns why it is short or empty.
    if (!reply.brainFailure.empty())
      LogStatus(
          shownInLog("The brain failed on the message from " + reply.sender + ": " + reply.brainFailure));
    if (!reply.emptyBecause.empty())
      LogStatus(shownInLog("The reply to " + reply.sender + " is empty: " + reply.emptyBecause + "."));
    SendInstantMessage(reply.sender, reply.text);
  });
  return m_engine.pacer().interval();
}

}  // namespace aimbot
