// A private POP3 server for one test: Debian's dovecot with its own configuration, a self-signed
// certificate for 127.0.0.1 made with openssl, one passwd-file user and a Maildir of the test's
// messages, all in a temporary folder. It listens on loopback only, on two free ports: plain POP3
// (with STLS) and POP3 over TLS. Run as root (as CI does) its login and internal processes run as
// the package's unprivileged users and the mailbox belongs to "nobody"; run as any other user,
// everything runs as that user.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

class DovecotServer {
 public:
  DovecotServer(std::string user = "tester", std::string password = "s3cret pass");
  ~DovecotServer();
  DovecotServer(const DovecotServer&) = delete;
  DovecotServer& operator=(const DovecotServer&) = delete;

  // Adds a message (its raw text, CR LF lines) to the mailbox; later messages number higher.
  void addMessage(const std::string& rawMessage);
  // Makes the certificate and configuration, starts the server and waits until both ports accept
  // connections. False with a reason in error() when it cannot run here.
  bool start();
  void stop();

  uint16_t pop3Port() const { return m_pop3Port; }
  uint16_t pop3sPort() const { return m_pop3sPort; }
  const std::string& user() const { return m_user; }
  const std::string& password() const { return m_password; }
  // The server's certificate (PEM), for the client to trust.
  std::filesystem::path certificateFile() const { return m_dir.path() / "cert.pem"; }
  const std::string& error() const { return m_error; }
  // The server's log, for failure messages.
  std::string log() const;

  // Why the server cannot run here ("" when it can). With VEL_REQUIRE_DOVECOT=1 (the test
  // command sets it) a missing server is a failure, not a skip.
  static std::string unavailableReason();
  static bool required();
  // A free TCP port on 127.0.0.1 (nothing listens on it right now).
  static uint16_t freePort();

 private:
  bool makeCertificate();
  void writeConfiguration();

  std::string m_user, m_password;
  TempDir m_dir;
  pid_t m_pid = -1;
  uint16_t m_pop3Port = 0, m_pop3sPort = 0;
  int m_messages = 0;
  std::string m_error;
};

// Starts a test's POP3 server, or skips the test saying why it cannot run here (fails instead
// when the test command requires the server).
#define VEL_START_DOVECOT(server)                                                             \
  do {                                                                                        \
    const std::string velDovecotReason = testing_support::DovecotServer::unavailableReason(); \
    if (!velDovecotReason.empty()) {                                                          \
      if (testing_support::DovecotServer::required()) FAIL() << velDovecotReason;             \
      GTEST_SKIP() << velDovecotReason;                                                       \
    }                                                                                         \
    ASSERT_TRUE((server).start()) << (server).error();                                        \
  } while (0)

}  // namespace testing_support
