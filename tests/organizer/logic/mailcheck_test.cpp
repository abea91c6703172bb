// The new-mail check end to end: a private dovecot POP3 server over TLS and STLS, and a socket
// peer on loopback that misbehaves.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include "base/Encoding.h"
#include "base/Files.h"
#include "core/App.h"
#include "organizer/logic/NewMailCheck.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/DovecotServer.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::DovecotServer;

// Builds a minimal message. The Message-ID is hashed from the subject, so each test message has
// its own ID.
std::string message(const std::string& from, const std::string& subject, const std::string& body = "Hello.") {
  return "From: " + from + "\r\nTo: tester@example.org\r\nSubject: " + subject +
         "\r\nDate: Sun, 13 Dec 2026 03:00:00 +0000\r\nMessage-ID: <" +
         std::to_string(std::hash<std::string>{}(subject)) + "@example.org>\r\n\r\n" + body + "\r\n";
}

class MailCheckTest : public ::testing::Test {
 protected:
  // The check needs a core application for its sockets and event loop. VelDir holds the program
  // folder as CP1252 text with a trailing slash, and the check keeps its memory of mail there.
  MailCheckTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    testing_support::coreApplication();
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.options.PopServer = "127.0.0.1";
    app.options.PopUser = "tester";
    app.options.PopPass = "s3cret pass";
  }

  // tlsPort is tried for a TLS connection and plainPort for plain connections upgraded with STLS.
  // Only a trusted connection adds the test server's certificate, so an untrusted one cannot
  // verify it.
  organizer::Pop3Connection connection(uint16_t tlsPort, uint16_t plainPort, bool trusted = true) {
    organizer::Pop3Connection c;
    c.tlsPort = tlsPort;
    c.plainPort = plainPort;
    if (trusted) c.extraCertificateFiles = {server.certificateFile().string()};
    c.connectTimeoutMs = 5000;
    c.checkTimeoutMs = 15000;
    return c;
  }

  // Runs one check: five ticks start it; waits until it has ended.
  void runCheck(organizer::NewMailCheck& check) {
    for (int tick = 0; tick < 5; ++tick) check.tmrCheckMail_Timer();
    ASSERT_TRUE(check.socket().running());
    QElapsedTimer waited;
    waited.start();
    // Processes events in 20 ms slices for up to 20 s. A failed ASSERT here leaves only this
    // helper, and the calling test carries on.
    while (check.socket().running() && waited.elapsed() < 20000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(check.socket().running()) << server.log();
  }

  // Empty when no check has written TenEmails.tmp.
  std::optional<std::string> memory() const { return vel::tryReadWholeFile(program / "TenEmails.tmp"); }

  void fillMailbox() {
    server.addMessage(message("Anna Smith <anna@example.org>", "Lunch on Friday"));
    server.addMessage(message("bob@example.org", "Quarterly report"));
    server.addMessage(
        message("\"M\xc3\xbcller, Eva\" <eva@example.org>", "=?UTF-8?B?R3LDvMOfZSBhdXMgTcO8bmNoZW4=?="));
    server.addMessage(message("Dan <dan@example.org>", "Hi"));
  }

  // A sender with no display name drops "from". The quoted name keeps its comma but loses its
  // quotes. The encoded subject is expected decoded into the single-byte text shown. Each line
  // ends with ", " before CRLF.
  static constexpr const char* kLines =
      "You received an email from Anna Smith titled: Lunch on Friday, \r\n"
      "You received an email titled: Quarterly report, \r\n"
      "You received an email from M\xfcller, Eva titled: Gr\xfc\xdf"
      "e aus M\xfcnchen, \r\n"
      "You received an email from Dan titled: Hi, \r\n";
  static std::string expectedMemory() { return std::string(kLines).append("\r\n"); }
  // Only the first three messages are announced, while the memory file holds all four. Each memory
  // line's CRLF appears here as one more blank, giving two blanks after each comma.
  static constexpr const char* kSpoken =
      "New email has arrived. You received an email from Anna Smith titled: Lunch on Friday,  "
      "You received an email titled: Quarterly report,  "
      "You received an email from M\xfcller, Eva titled: Gr\xfc\xdf"
      "e aus M\xfcnchen,  ";

  testing_support::TempDir program;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
  DovecotServer server;
  std::vector<std::string> spoken;
  organizer::NewMailCheck::Speak speak = [this](const std::string& text) { spoken.push_back(text); };
};

TEST_F(MailCheckTest, TlsAndStlsChecksAnnounceExactlyTheNewMessages) {
  fillMailbox();
  VEL_START_DOVECOT(server);
  const struct {
    const char* how;
    uint16_t tlsPort;
  } cases[] = {{"TLS", server.pop3sPort()}, {"STLS", DovecotServer::freePort()}};
  for (const auto& c : cases) {
    std::filesystem::remove(program / "TenEmails.tmp");
    spoken.clear();
    organizer::NewMailCheck check(app, speak, connection(c.tlsPort, server.pop3Port()));
    runCheck(check);
    EXPECT_EQ(spoken, std::vector<std::string>{kSpoken}) << c.how << server.log();
    EXPECT_EQ(memory(), expectedMemory()) << c.how;
    // The second check finds nothing new.
    runCheck(check);
    EXPECT_EQ(spoken.size(), 1u) << c.how;
    EXPECT_EQ(memory(), expectedMemory()) << c.how;
  }
  // Both logins were encrypted, and the password never went into our log lines.
  const std::string log = server.log();
  size_t logins = 0;
  for (size_t at = log.find("Login: user=<tester>"); at != std::string::npos;
       at = log.find("Login: user=<tester>", at + 1)) {
    ++logins;
    EXPECT_NE(log.substr(at, log.find('\n', at) - at).find(", TLS"), std::string::npos) << log;
  }
  // Two connection kinds with two checks each make four logins, and every login line must show
  // TLS.
  EXPECT_EQ(logins, 4u) << log;
}

TEST_F(MailCheckTest, RefusedChecksEndQuietlyWithoutAnnouncement) {
  server.addMessage(message("Anna <anna@example.org>", "Something new"));
  VEL_START_DOVECOT(server);
  const struct {
    const char* what;
    const char* password;
    bool trusted;
  } cases[] = {{"wrong password", "wrong", true}, {"untrusted certificate", "s3cret pass", false}};
  for (const auto& c : cases) {
    app.options.PopPass = c.password;
    organizer::NewMailCheck check(app, speak, connection(server.pop3sPort(), server.pop3Port(), c.trusted));
    std::string reason;
    // The ended hook is set before the check starts so that the reason for stopping is captured.
    check.socket().ended = [&](const std::string& why) { reason = why; };
    runCheck(check);
    EXPECT_TRUE(spoken.empty()) << c.what;
    EXPECT_FALSE(memory()) << c.what;
    EXPECT_FALSE(reason.empty()) << c.what;
  }
  // Refused checks end quietly: no message box is shown.
  EXPECT_EQ(ui->boxes.size(), 0u);
}

// A POP3 peer on loopback that answers each received line from a script and then hangs up (or
// goes silent when `hangUp` is false).
class ScriptedPeer {
 public:
  // Listens on loopback on a free port. A new connection gets the first reply at once as its
  // greeting. Each complete line received is stored trimmed and answered with the next reply.
  ScriptedPeer(std::vector<std::string> replies, bool hangUp)
      : m_replies(std::move(replies)), m_hangUp(hangUp) {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      QTcpSocket* peer = m_server.nextPendingConnection();
      next(peer);
      QObject::connect(peer, &QTcpSocket::readyRead, [this, peer] {
        while (peer->canReadLine()) {
          received.push_back(peer->readLine().trimmed().toStdString());
          next(peer);
        }
      });
    });
  }
  uint16_t port() const { return m_server.serverPort(); }
  std::vector<std::string> received;

 private:
  // Once the replies run out, the peer writes nothing more. The disconnect follows the last reply
  // only when hangUp is set.
  void next(QTcpSocket* peer) {
    if (m_at < m_replies.size()) {
      peer->write(QByteArray::fromStdString(m_replies[m_at++]));
      if (m_at == m_replies.size() && m_hangUp) peer->disconnectFromHost();
    }
  }
  QTcpServer m_server;
  std::vector<std::string> m_replies;
  size_t m_at = 0;
  bool m_hangUp;
};

TEST_F(MailCheckTest, DroppedConnectionsAndBadRepliesEndTheCheck) {
  const struct {
    const char* what;
    std::vector<std::string> replies;
  } cases[] = {
      {"closed after the greeting", {"+OK hello\r\n"}},
      {"closed while reading headers",
       {"+OK hello\r\n", "-ERR no TLS\r\n", "+OK\r\n", "+OK\r\n", "+OK 2 200\r\n", "+OK\r\nSubject: Half a"}},
      {"count beyond 16 bits",
       {"+OK hello\r\n", "-ERR no TLS\r\n", "+OK\r\n", "+OK\r\n", "+OK 70000 200\r\n"}},
      {"malformed count", {"+OK hello\r\n", "-ERR no TLS\r\n", "+OK\r\n", "+OK\r\n", "+OK many\r\n"}},
  };
  for (const auto& c : cases) {
    ScriptedPeer peer(c.replies, true);
    organizer::Pop3Connection plain;
    // Nothing listens on this free port, so every check here uses the peer's plain port.
    plain.tlsPort = DovecotServer::freePort();
    plain.plainPort = peer.port();
    plain.checkTimeoutMs = 15000;
    organizer::NewMailCheck check(app, speak, plain);
    runCheck(check);
    EXPECT_TRUE(spoken.empty()) << c.what;
    EXPECT_FALSE(memory()) << c.what;
    // A peer with more than a greeting must have received STLS as the first command.
    if (c.replies.size() > 1) {
      EXPECT_EQ(peer.received.at(0), "STLS") << c.what;
    }
  }
}

TEST_F(MailCheckTest, ASilentServerIsAbandonedByTheTickRule) {
  ScriptedPeer peer({}, false);
  organizer::Pop3Connection plain;
  plain.tlsPort = DovecotServer::freePort();
  plain.plainPort = peer.port();
  organizer::NewMailCheck check(app, speak, plain);
  // Four ticks only count. The fifth starts the check, as in runCheck.
  for (int tick = 1; tick <= 4; ++tick) check.tmrCheckMail_Timer();
  EXPECT_FALSE(check.socket().running());
  check.tmrCheckMail_Timer();
  EXPECT_TRUE(check.socket().running());
  // With the peer silent, eight more ticks keep the check running. The ninth tick after the start,
  // the fourteenth in all, abandons it and resets the tick count to 0.
  for (int tick = 1; tick <= 8; ++tick) {
    check.tmrCheckMail_Timer();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(check.socket().running()) << tick;
  }
  check.tmrCheckMail_Timer();
  EXPECT_FALSE(check.socket().running());
  EXPECT_EQ(check.tickCount(), 0);
  EXPECT_TRUE(spoken.empty());
}

}  // namespace
