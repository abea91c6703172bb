// The POP3 conversation of the new-mail check.
#include "organizer/logic/Pop3Dialogue.h"

#include <algorithm>

#include "base/Text.h"
#include "organizer/logic/MailHeaders.h"

namespace organizer {

namespace {

bool isOk(const std::string& line) {
  // rfind at position 0 is a prefix test: "+OK" and "+OK ready" pass, "-ERR ..." fails.
  return line.rfind("+OK", 0) == 0;
}

Pop3Dialogue::Step sending(std::string line) {
  Pop3Dialogue::Step step;
  step.send.push_back(std::move(line));
  return step;
}

bool hasLineBreak(const std::string& text) {
  // A CR or LF inside the user name or password would end the command line early and send the rest
  // as a separate command, so login refuses such values.
  return text.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

std::optional<std::string> Pop3LineReader::nextLine() {
  const size_t end = m_buffer.find('\n', m_start);
  if (end == std::string::npos) {
    // With no LF yet, the unread tail is still checked against the limit, so a stream that never
    // ends a line cannot grow unnoticed.
    if (m_buffer.size() - m_start > kMaxLine) m_overlong = true;
    // Once everything received has been read, the buffer is emptied instead of kept.
    if (m_start > 0 && m_start == m_buffer.size()) clear();
    return std::nullopt;
  }
  size_t length = end - m_start;
  if (length > kMaxLine) m_overlong = true;
  // A CR before the LF is dropped: "abc\r\n" and "abc\n" both give "abc".
  if (length > 0 && m_buffer[end - 1] == '\r') --length;
  std::string line = m_buffer.substr(m_start, length);
  m_start = end + 1;
  // Consumed bytes are erased only past 4096 and when they are over half the buffer. For example,
  // m_start 5000 in 8000 bytes compacts, while 5000 in 12000 does not.
  if (m_start > 4096 && m_start * 2 > m_buffer.size()) {
    m_buffer.erase(0, m_start);
    m_start = 0;
  }
  return line;
}

std::string MailAnnouncements::line(const std::string& sender, const std::string& subject) {
  // Without a sender, the "from" part is left out.
  if (sender.empty()) return "You received an email titled: " + subject + ", ";
  return "You received an email from " + sender + " titled: " + subject + ", ";
}

void MailAnnouncements::ReadEmail(const std::string& sender, const std::string& subject) {
  const std::string text = line(sender, subject);
  announcementLines += text + "\r\n";
  // The whole line, including its trailing ", ", is looked up in the previous list. A subject such
  // as "Re: " (4 characters) never counts as new.
  if (!vel::containsNoCase(previousList, text) && subject.size() > 4) newLines += text + " ";
}

std::string MailAnnouncements::spokenText() const {
  return newLines.empty() ? std::string() : "New email has arrived. " + newLines;
}

Pop3Dialogue::Pop3Dialogue(std::string user, std::string password, bool tls, bool plainLoginAllowed)
    : m_user(std::move(user)),
      m_password(std::move(password)),
      m_tls(tls),
      m_plainAllowed(plainLoginAllowed) {}

std::optional<int> Pop3Dialogue::statCount(std::string_view reply) {
  // Anything other than "+OK " followed by at least one more character is malformed; "+OK" alone
  // gives nothing.
  if (reply.size() < 5 || reply.substr(0, 4) != "+OK ") return std::nullopt;
  std::string_view rest = reply.substr(4);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const size_t blank = rest.find(' ');
  const std::string_view digits = rest.substr(0, blank);
  // A blank must follow the count: "+OK 3 1200" gives 3, "+OK 3" gives nothing. Capping at five
  // digits keeps stoi from overflowing.
  if (digits.empty() || digits.size() > 5 || blank == std::string_view::npos) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const int count = std::stoi(std::string(digits));
  // "+OK 40000 0" passes the digit test but is refused here.
  if (count > 32767) return std::nullopt;
  return count;
}

Pop3Dialogue::Step Pop3Dialogue::fail(std::string reason) {
  // In Done, every later line is ignored.
  m_state = State::Done;
  Step step;
  step.close = true;
  step.reason = std::move(reason);
  return step;
}

Pop3Dialogue::Step Pop3Dialogue::login() {
  if (hasLineBreak(m_user) || hasLineBreak(m_password))
    return fail("the user name or password holds a line break");
  m_state = State::User;
  return sending("USER " + m_user);
}

Pop3Dialogue::Step Pop3Dialogue::onTlsReady() {
  // Encryption is only expected after the server accepted STLS.
  if (m_state != State::Stls) return fail("unexpected encryption");
  m_tls = true;
  return login();
}

Pop3Dialogue::Step Pop3Dialogue::requestTop() {
  m_state = State::TopStatus;
  m_headers.clear();
  // TOP with 0 asks for the headers and no body lines.
  return sending("TOP " + std::to_string(m_next) + " 0");
}

// The headers of the message last asked for are read (or it was refused): on to the next one,
// or the end of the check after the newest.
Pop3Dialogue::Step Pop3Dialogue::nextHeaders() {
  ++m_next;
  if (m_next <= m_count) return requestTop();
  m_state = State::Done;
  Step step;
  step.send = {"QUIT"};
  step.completed = true;
  return step;
}

Pop3Dialogue::Step Pop3Dialogue::onLine(const std::string& line) {
  switch (m_state) {
    case State::Greeting:
      if (!isOk(line)) return fail("the server refused the connection");
      // An encrypted connection logs in at once; a plain one asks for STLS first.
      if (m_tls) return login();
      m_state = State::Stls;
      return sending("STLS");
    case State::Stls:
      if (isOk(line)) {
        Step step;
        // Nothing is sent. Pop3Check starts the handshake, and onTlsReady continues with the
        // login.
        step.startTls = true;
        return step;
      }
      if (!m_plainAllowed)
        return fail("the server offers no encryption and unencrypted login is not allowed");
      return login();
    case State::User:
      if (!isOk(line)) return fail("the server refused the user name");
      m_state = State::Pass;
      return sending("PASS " + m_password);
    case State::Pass:
      if (!isOk(line)) return fail("the server refused the login");
      m_state = State::Stat;
      return sending("STAT");
    case State::Stat: {
      const std::optional<int> count = statCount(line);
      if (!count) return fail("unreadable STAT reply");
      // An empty mailbox closes rather than completes, so no announcement file or speech follows.
      if (*count == 0) return fail("the mailbox is empty");
      m_count = *count;
      // Only the newest messages are read: a count of 25 starts at 15 and reads 15 to 25 (eleven
      // messages), while a count of 4 starts at 1.
      m_next = std::max(1, m_count - 10);
      return requestTop();
    }
    case State::TopStatus:
      // A refused TOP skips that message instead of ending the check.
      if (!isOk(line)) return nextHeaders();  // that message is gone: on to the next
      m_state = State::TopBody;
      // An empty step sends nothing and waits for the header lines.
      return {};
    case State::TopBody: {
      if (line != ".") {
        // The server doubles a leading dot on data lines, so one is removed: "..x" becomes ".x". A
        // lone "." ends the block.
        m_headers += (line.rfind('.', 0) == 0 ? line.substr(1) : line) + "\r\n";
        // The collected headers of one message are capped at 1 MiB.
        if (m_headers.size() > 1024 * 1024) return fail("header block too long");
        return {};
      }
      const MailHeaders headers = readMailHeaders(m_headers);
      m_announcements.ReadEmail(headers.sender, headers.subject);
      return nextHeaders();
    }
    case State::Done:
      return {};
  }
  return {};
}

}  // namespace organizer
