// The bot's side of a TOC connection, without the socket.
#include "aimbot/logic/TocSession.h"

#include "base/Text.h"

namespace aimbot {

namespace {

// The two bytes of FLAP version 1 that open a sign-on frame, doubled to four.
const std::string kFlapVersion("\0\0\0\1", 4);

// Splits at the first separator only, e.g. "a:b:c" gives "a" and "b:c"; without one the second
// part is empty.
std::pair<std::string, std::string> splitFirst(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  if (at == std::string_view::npos) return {std::string(text), std::string()};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

// The beginning of the text, at most `length` characters ("..." marks a cut), as a status line
// shows it.
std::string ignoredExcerpt(std::string_view text, size_t length) {
  // The cut comes before shownInLog, so the limit counts raw characters; e.g. 45 characters at
  // length 40 keep 40 and gain "...", while exactly 40 keep all with no mark.
  std::string out = vel::shownInLog(std::string(text.substr(0, length)));
  if (text.size() > length) out += "...";
  return out;
}

}  // namespace

void TocListener::ignoredCommand(const std::string& name, const std::string& rest) {
  // The default just logs the line that ignoredLine builds.
  status(TocSession::ignoredLine(name, rest));
}

std::string TocSession::ignoredLine(std::string_view name, std::string_view rest) {
  return ignoredExcerpt(name, kIgnoredNameLength) +
         " command received and ignored: " + ignoredExcerpt(rest, kIgnoredTextLength);
}

std::string TocSession::normalize(std::string_view screenName) {
  // e.g. "My Bot" becomes "mybot"; names are compared, and the sign-on name is sent, by this key.
  return vel::toLower(vel::replaceAll(screenName, " ", ""));
}

std::string TocSession::commandName(std::string_view screenName) {
  // Unlike normalize, the case is kept.
  return vel::trim(vel::replaceAll(screenName, " ", ""));
}

void TocSession::start(std::string_view screenName, std::string_view password, int32_t sequenceStart,
                       int portDigit) {
  m_name = normalize(screenName);
  m_roasted = RoastPassword(password);
  m_sequence.start(sequenceStart);
  // A set authorizer port wins; otherwise the digit makes the port, e.g. 3 gives "3234".
  m_signOnPort = m_authPort.empty() ? std::to_string(portDigit) + "234" : m_authPort;
  // Leftover bytes of an earlier connection are dropped so they cannot join the new stream.
  m_reader.clear();
  m_state = TocState::Connecting;
}

void TocSession::onConnected() {
  // Written raw, not framed, as the first thing on the connection; the server's sign-on frame is
  // awaited next, in Greeted.
  m_listener.write("FLAPON\r\n\r\n");
  m_state = TocState::Greeted;
  m_listener.status("Connection to " + serverText() + " has been established.");
}

std::string TocSession::serverText() const {
  return m_server.empty() ? std::string("the TOC server") : "the TOC server " + m_server;
}

void TocSession::onClosed() {
  m_state = TocState::Idle;
  m_reader.clear();
}

void TocSession::onBytes(std::string_view bytes) {
  // Bytes before start or after onClosed are dropped.
  if (m_state == TocState::Idle) return;
  m_reader.append(bytes);
  while (auto frame = m_reader.next()) {
    HandleTocFrame(frame->type, frame->data);
    if (m_state == TocState::Idle) return;  // the connection ended inside a handler
  }
  // Checked only after every whole frame is handled, so frames before the fault still take effect;
  // the session closes itself before telling the listener.
  if (m_reader.broken()) {
    const std::string reason = "The TOC server sent " + m_reader.fault() + ".";
    onClosed();
    m_listener.streamBroken(reason);
  }
}

bool TocSession::SendFlap(int type, std::string_view data) {
  if (data.size() > kMaxSendData) return false;
  m_listener.write(buildFlap(type, m_sequence.advance(), data));
  return true;
}

bool TocSession::sendCommand(std::string_view command) {
  std::string data(command);
  // The NUL counts toward the limit, so a command one byte shorter than kMaxSendData is the
  // longest that goes out.
  data += '\0';
  return SendFlap(kFrameData, data);
}

std::string TocSession::instantMessageCommand(std::string_view screenName, std::string_view text) {
  std::string html = "<HTML>";
  html.append(text);
  html += "</HTML>";
  // Only the quoted HTML is escaped; the screen name goes unquoted, with its blanks removed.
  return "toc_send_im " + commandName(screenName) + " \"" + EscapeTocText(html) + "\"";
}

std::string TocSession::profileCommand(std::string_view profile) {
  return "toc_set_info \"" + EscapeTocText(profile) + "\"";
}

size_t TocSession::profileExcess(std::string_view profile) {
  // The frame holds the command and its NUL.
  const size_t size = profileCommand(profile).size() + 1;
  // e.g. a 2100-byte command plus its NUL against the 2048-byte limit gives 53.
  return size > kMaxSendData ? size - kMaxSendData : 0;
}

std::string TocSession::fitInstantMessage(std::string_view screenName, std::string_view text) {
  // The frame holds the command and its NUL.
  const size_t fixed = instantMessageCommand(screenName, "").size() + 1;
  // When the whole escaped text fits, it comes back unchanged.
  if (fixed + EscapeTocText(text).size() <= kMaxSendData) return std::string(text);
  // Otherwise characters are counted in order at their escaped width until the next would pass the
  // limit, e.g. a fixed part of 2040 of 2048 bytes leaves room for 8 escaped bytes of text.
  size_t used = fixed, count = 0;
  for (char c : text) {
    const size_t width = EscapeTocText(std::string_view(&c, 1)).size();
    if (used + width > kMaxSendData) break;
    used += width;
    ++count;
  }
  return std::string(text.substr(0, count));
}

bool TocSession::sendInstantMessage(std::string_view screenName, std::string_view text) {
  return sendCommand(instantMessageCommand(screenName, text));
}

bool TocSession::WarnUser(std::string_view screenName) {
  return sendCommand("toc_evil " + commandName(screenName) + " norm");
}

void TocSession::HandleTocFrame(int type, const std::string& data) {
  if (type == kFrameSignOn) {
    // A sign-on frame with any other data is ignored and the session stays Greeted.
    if (data != kFlapVersion) return;
    m_listener.status("Sending username and password.");
    std::string signOn = kFlapVersion;
    signOn += std::string("\0\1", 2);
    // The name's length in two bytes, so a name of any length goes out whole.
    signOn += static_cast<char>(HiByte(static_cast<int32_t>(m_name.size())) & 0xFF);
    signOn += static_cast<char>(LoByte(static_cast<int32_t>(m_name.size() & 0xFFFF)));
    signOn += m_name;
    // The sign-on frame and then toc_signon go out back to back, each taking the next sequence
    // number.
    SendFlap(kFrameSignOn, signOn);
    sendCommand("toc_signon " + m_authHost + " " + m_signOnPort + "  " + m_name + " " + m_roasted +
                " english \"AOLInstantMessenger\"");
    m_state = TocState::SigningOn;
    m_listener.status("Logging on.");
  } else if (type == kFrameData) {
    handleServerMessage(data);
  }
}

void TocSession::handleServerMessage(const std::string& data) {
  // A server message is text: it ends at its NUL when it carries one.
  const std::string text = data.substr(0, data.find('\0'));
  // Everything after the first colon stays in rest, colons included; the name is upper-cased so
  // matching ignores case.
  auto [name, rest] = splitFirst(text, ':');
  name = vel::toUpper(name);
  if (name == "SIGN_ON") {
    m_state = TocState::SignedOn;
    m_listener.signedOn();
    m_listener.status("Connected to " + serverText() + ". Ready to receive configuration.");
  } else if (name == "NICK") {
    m_nick = rest;
  } else if (name == "CONFIG") {
    handleConfig(rest);
  } else if (name == "ERROR") {
    // Only the first colon ends the code, so the argument may itself hold colons.
    auto [code, argument] = splitFirst(rest, ':');
    m_listener.serverError(code);
    // serverError is told of every code; a status line follows only for a code errorLine knows.
    if (auto line = errorLine(code, argument)) m_listener.status(*line);
  } else if (name == "EVILED") {
    auto [level, warner] = splitFirst(rest, ':');
    m_listener.warned(level, warner);
  } else if (name == "IM_IN") {
    // IM_IN is sender:flag:text; the text is everything after the second colon, so its own colons
    // survive. With fewer than two colons no event is raised.
    const size_t first = rest.find(':');
    if (first == std::string::npos) return;
    const size_t second = rest.find(':', first + 1);
    if (second == std::string::npos) return;
    const std::string flag = vel::trim(rest.substr(first + 1, second - first - 1));
    // The flag means auto-response only when it reads T after trimming, in either case.
    m_listener.instantMessage(rest.substr(0, first), vel::toUpper(flag) == "T", rest.substr(second + 1));
  } else {
    m_listener.ignoredCommand(name, rest);
  }
}

void TocSession::handleConfig(const std::string& config) {
  m_listener.status("Buddy list and configuration options received from TOC Server.");
  m_listener.status("Buddy list saved back to TOC Server.");
  std::string batch;
  int inBatch = 0;
  bool sentBuddies = false;
  for (const std::string& line : vel::split(config, "\n")) {
    // Only lines that begin with b are buddies; every other configuration line is skipped.
    if (line.empty() || line[0] != 'b') continue;
    // Buddies go out ten to a command: a full batch is sent when the eleventh arrives, so 23
    // buddies give 10, 10 and, after toc_set_caps, 3.
    if (inBatch == 10) {
      sendCommand("toc_add_buddy" + batch);
      sentBuddies = true;
      batch.clear();
      inBatch = 0;
    }
    // Blanks inside the name are removed before it is quoted.
    batch += " \"" + vel::replaceAll(std::string_view(line).substr(1), " ", "") + "\"";
    ++inBatch;
  }
  sendCommand("toc_set_caps 0x003");
  if (inBatch > 0) {
    sendCommand("toc_add_buddy" + batch);
    sentBuddies = true;
  }
  // With no buddy lines at all, a single placeholder buddy is sent instead.
  if (!sentBuddies) sendCommand("toc_add_buddy \"dummy\"");
  sendCommand("toc_init_done");
  // The profile source is read here, at configuration time; without one the profile is empty.
  const std::string profile = m_profile ? m_profile() : std::string();
  const bool profileSent = sendCommand(profileCommand(profile));
  sendCommand("toc_set_config {m 4}");
  m_state = TocState::Configured;
  // A profile too long for a frame is not sent, yet the state is already Configured; the status
  // line gives the excess from profileExcess.
  if (profileSent)
    m_listener.status("Setting profile.");
  else
    m_listener.status("The profile is " + std::to_string(profileExcess(profile)) +
                      " characters too long for the server and was not sent. Shorten it under Options.");
}

std::optional<std::string> TocSession::errorLine(std::string_view code, std::string_view argument) {
  // The server's text stays within its line; the line breaks of 983 are the bot's own.
  const std::string arg = vel::shownInLog(std::string(argument));
  // Codes match as exact strings; an unknown code gives nothing, so no status line is written for
  // it.
  if (code == "901") return "General Error 901: " + arg + " is not currently available.";
  if (code == "902") return "General Error 902: Warning of " + arg + " is not currently available.";
  if (code == "903")
    return "General Error 903: A message has been dropped, you are exceeding the server speed limit.";
  if (code == "950") return "Chat Error 950: Chat in " + arg + " is unavailable.";
  if (code == "960") return "IM/Info Error 960: You are sending messages too fast to " + arg + ".";
  if (code == "961")
    return "IM/Info Error 961: You missed a message from " + arg + " because it was too big.";
  if (code == "962")
    return "IM/Info Error 962: You missed a a message from " + arg + " because it was sent too fast.";
  if (code == "970") return "Directory Error 970: Failure.";
  if (code == "971") return "Directory Error 971: Too many matches.";
  if (code == "972") return "Directory Error 972: Need more qualifiers.";
  if (code == "973") return "Directory Error 973: Dir service temporarily unavailable.";
  if (code == "974") return "Directory Error 974: Email lookup restricted.";
  if (code == "975") return "Directory Error 975: Keyword Ignored.";
  if (code == "976") return "Directory Error 976: No Keywords.";
  if (code == "977") return "Directory Error 977: Language not supported.";
  if (code == "978") return "Directory Error 978: Country not supported.";
  if (code == "979") return "Directory Error 979: Failure unknown " + arg + ".";
  if (code == "980") return "Authorization Error 980: Incorrect nickname or password.";
  if (code == "981") return "Authorization Error 981: The service is temporarily unavailable.";
  if (code == "982") return "Authorization Error 982: Your warning level is currently too high to sign on.";
  if (code == "983")
    return "Authorization Error 983: You have been connecting and disconnecting too frequently.\r\n"
           "Wait 10 minutes and try again.\r\n"
           "If you continue to try, you will need to wait even longer.";
  if (code == "989") return "Authorization Error 989: An unknown signon error has occurred " + arg + ".";
  return std::nullopt;
}

}  // namespace aimbot
