// The new-mail check's side of a POP3 conversation, without the socket: received bytes in, lines
// to send and what to do next out. It logs in (after STLS on a plain connection), asks for the
// message count, reads the headers of the newest messages one TOP request at a time and collects
// their announcement lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace organizer {

// Splits a byte stream into lines ended by CR LF (or a bare LF). A line longer than the limit
// makes the stream unreadable.
class Pop3LineReader {
 public:
  static constexpr size_t kMaxLine = 64 * 1024;
  void append(std::string_view bytes) { m_buffer.append(bytes); }
  // The next complete line without its line end; nothing when none is complete yet.
  std::optional<std::string> nextLine();
  bool overlong() const { return m_overlong; }
  // Drops what was received and not yet read (bytes sent before a TLS handshake).
  void clear() {
    m_buffer.clear();
    m_start = 0;
  }

 private:
  std::string m_buffer;
  size_t m_start = 0;
  bool m_overlong = false;
};

// The announcement of the messages read over one connection, and what was announced before.
struct MailAnnouncements {
  std::string previousList;       // "TenEmails.tmp" as read when the check began
  std::string announcementLines;  // one line per message read, each ended by CR LF
  std::string newLines;           // the lines judged new, each followed by one blank

  // Adds the message's line; it is new unless it already stands in the previous list (in any
  // letter case) or the subject has 4 characters or fewer.
  void ReadEmail(const std::string& sender, const std::string& subject);
  // The announcement line of one message.
  static std::string line(const std::string& sender, const std::string& subject);
  // The content of "TenEmails.tmp" after a completed check.
  std::string fileText() const { return announcementLines + "\r\n"; }
  // What is said aloud after a completed check; empty when nothing is new.
  std::string spokenText() const;
};

class Pop3Dialogue {
 public:
  struct Step {
    std::vector<std::string> send;  // lines to send, without their line end
    bool startTls = false;          // begin the TLS handshake now (after STLS)
    bool completed = false;         // every header was read: write the file, speak, close
    bool close = false;             // the check ends without announcement
    std::string reason;             // why it ended (for the log; never holds the password)
  };

  // `tls`: the connection is encrypted from the start. `plainLoginAllowed`: the login may go
  // unencrypted when the server refuses STLS.
  Pop3Dialogue(std::string user, std::string password, bool tls, bool plainLoginAllowed);

  // Handles one received line.
  Step onLine(const std::string& line);
  // The TLS handshake after STLS succeeded.
  Step onTlsReady();

  MailAnnouncements& announcements() { return m_announcements; }
  // The message count of the STAT reply (0 before it).
  int count() const { return m_count; }

  // Reads the count of a STAT reply ("+OK 3 1200"): nothing when malformed or beyond 16 bits.
  static std::optional<int> statCount(std::string_view reply);

 private:
  enum class State { Greeting, Stls, User, Pass, Stat, TopStatus, TopBody, Done };

  Step login();
  Step requestTop();
  Step nextHeaders();
  Step fail(std::string reason);

  std::string m_user, m_password;
  bool m_tls;
  bool m_plainAllowed;
  State m_state = State::Greeting;
  int m_count = 0;
  int m_next = 0;
  std::string m_headers;
  MailAnnouncements m_announcements;
};

}  // namespace organizer
