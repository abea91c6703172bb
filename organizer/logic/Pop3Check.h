// One new-mail check over the network: POP3 over TLS (port 995), or STLS on the plain port (110)
// when the TLS port does not answer; the server's certificate is always verified. A plain-text
// login happens only when the account allows it or the server is on this computer.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "organizer/logic/Pop3Dialogue.h"
#include "platform/net/TlsStream.h"

namespace organizer {

struct Pop3Account {
  std::string server;  // host name or address
  std::string user;
  std::string password;
  bool allowPlainLogin = false;  // the user allows an unencrypted login
};

// Where and how long to try; the defaults are the standard ports.
struct Pop3Connection {
  uint16_t tlsPort = 995;
  uint16_t plainPort = 110;
  std::vector<std::string> extraCertificateFiles;  // PEM files of certificates trusted besides the system's
  int connectTimeoutMs = 15000;                    // for the TLS port before falling back
  int checkTimeoutMs = 120000;                     // for the whole check
};

class Pop3Check : public QObject {
 public:
  explicit Pop3Check(Pop3Connection connection = {}, QObject* parent = nullptr);
  ~Pop3Check() override;

  // Starts a check; `previousList` is what was announced before. Does nothing while one runs.
  void start(const Pop3Account& account, std::string previousList);
  // True from start until the check has ended.
  bool running() const { return m_socket != nullptr; }
  // Abandons a running check without announcement.
  void Close();

  // Every header was read; the announcements of this check.
  std::function<void(const MailAnnouncements&)> completed;
  // The check ended without announcement (refused, failed, timed out, closed by the server).
  std::function<void(const std::string& reason)> ended;

 private:
  enum class Phase { TlsPort, PlainPort };

  void connectTo(Phase phase);
  void makeDialogue(bool tls, bool plainLoginAllowed);
  void onReadable();
  void onFailure(const std::string& what);
  void apply(const Pop3Dialogue::Step& step);
  void finish(const std::string& reason, bool completedCheck);
  net::TlsStream* retire(net::TlsStream* socket);

  Pop3Connection m_connection;
  Pop3Account m_account;
  std::string m_previousList;
  Phase m_phase = Phase::TlsPort;
  bool m_encrypted = false;
  std::unique_ptr<net::TlsStream> m_socket;
  std::unique_ptr<Pop3Dialogue> m_dialogue;
  Pop3LineReader m_reader;
  QTimer m_connectTimer;
  QTimer m_checkTimer;
};

}  // namespace organizer
