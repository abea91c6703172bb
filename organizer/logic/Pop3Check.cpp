// One new-mail check over the network.
#include "organizer/logic/Pop3Check.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMail, "vel.organizer.mail")

namespace organizer {

Pop3Check::Pop3Check(Pop3Connection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)) {
  // Both timers fire once. The connect timer bounds only the TLS-port attempt, and the check timer
  // bounds everything from start to finish.
  m_connectTimer.setSingleShot(true);
  m_checkTimer.setSingleShot(true);
  // A silent TLS port goes through onFailure, which falls back to the plain port while still in
  // the TLS phase and unencrypted.
  connect(&m_connectTimer, &QTimer::timeout, this, [this] { onFailure("no answer"); });
  // Running out of the whole check's time finishes directly, with no fallback.
  connect(&m_checkTimer, &QTimer::timeout, this, [this] { finish("the check timed out", false); });
}

// A socket that is done with goes later, from the event loop, and with the check at the latest.
net::TlsStream* Pop3Check::retire(net::TlsStream* socket) {
  // Making the check the parent deletes the socket together with the check if its deferred
  // deletion has not yet run.
  socket->setParent(this);
  return socket;
}

Pop3Check::~Pop3Check() {
  // Clearing the handlers keeps a socket still owned here from calling back into a half-destroyed
  // object.
  if (m_socket) m_socket->clearHandlers();
}

void Pop3Check::start(const Pop3Account& account, std::string previousList) {
  // running() is true while a socket is held, so a second start during a check is ignored.
  if (running()) return;
  m_account = account;
  m_previousList = std::move(previousList);
  m_checkTimer.start(m_connection.checkTimeoutMs);
  connectTo(Phase::TlsPort);
}

void Pop3Check::connectTo(Phase phase) {
  if (m_socket) {
    // The old socket (the failed TLS attempt) is silenced before abort so its failed or
    // disconnected callbacks cannot reenter onFailure. It is then deleted later, since this may
    // run inside one of its own callbacks.
    m_socket->clearHandlers();
    m_socket->abort();
    retire(m_socket.release())->deleteLater();
  }
  m_phase = phase;
  m_encrypted = false;
  // Each connection gets a fresh dialogue and reader, so the plain-port attempt starts again at
  // the greeting with no leftover bytes.
  m_dialogue.reset();
  m_reader = Pop3LineReader();
  std::string error;
  m_socket = net::makeTlsStream(m_connection.extraCertificateFiles, error);
  // m_socket stays null here, so running() is false. Reporting from the event loop means the ended
  // callback never runs inside start itself.
  if (!m_socket) {
    // Ended from the event loop, as every other failure.
    QTimer::singleShot(0, this, [this, error] {
      m_checkTimer.stop();
      qCInfo(lcMail) << "mail check ended:" << error.c_str();
      if (ended) ended(error);
    });
    return;
  }
  net::TlsStream* socket = m_socket.get();
  socket->readable = [this] { onReadable(); };
  socket->failed = [this](const std::string& what) { onFailure(what); };
  socket->disconnected = [this] { onFailure("the server closed the connection"); };
  socket->encrypted = [this] {
    m_connectTimer.stop();
    // Only on the plain port does "encrypted" mean STLS finished. On the TLS port the dialogue was
    // built as encrypted and simply waits for the greeting.
    const bool afterStls = m_phase == Phase::PlainPort;
    m_encrypted = true;
    if (afterStls) apply(m_dialogue->onTlsReady());
  };
  if (phase == Phase::TlsPort) {
    makeDialogue(true, false);
    m_connectTimer.start(m_connection.connectTimeoutMs);
    socket->connectEncrypted(m_account.server, m_connection.tlsPort);
  } else {
    // The dialogue is built only once connected because peerIsLoopback needs the peer. A plain
    // login is allowed when the account permits it or the server is this computer.
    socket->connected = [this, socket] {
      makeDialogue(false, m_account.allowPlainLogin || socket->peerIsLoopback());
    };
    socket->connectPlain(m_account.server, m_connection.plainPort);
  }
}

void Pop3Check::makeDialogue(bool tls, bool plainLoginAllowed) {
  m_dialogue = std::make_unique<Pop3Dialogue>(m_account.user, m_account.password, tls, plainLoginAllowed);
  m_dialogue->announcements().previousList = m_previousList;
}

void Pop3Check::onReadable() {
  if (!m_socket || !m_dialogue) return;
  m_reader.append(m_socket->readAll());
  // m_socket is rechecked each turn because apply may finish the check and release the socket
  // mid-loop. Lines still buffered are then dropped.
  while (m_socket && !m_reader.overlong()) {
    std::optional<std::string> line = m_reader.nextLine();
    if (!line) break;
    apply(m_dialogue->onLine(*line));
  }
  if (m_socket && m_reader.overlong()) finish("a reply line is too long", false);
}

void Pop3Check::apply(const Pop3Dialogue::Step& step) {
  // The dialogue's lines carry no line end, so CR LF is added here.
  for (const std::string& line : step.send) m_socket->write(line + "\r\n");
  if (step.startTls) {
    // Bytes buffered before the handshake are discarded, so nothing received in plain text is read
    // as a reply after STLS.
    m_reader.clear();
    m_socket->startEncryption();
  }
  if (step.completed)
    finish("", true);
  else if (step.close)
    finish(step.reason, false);
}

void Pop3Check::onFailure(const std::string& what) {
  if (!m_socket) return;
  // The fallback happens at most once. After connectTo(PlainPort) the phase is PlainPort, so any
  // later failure finishes the check.
  if (m_phase == Phase::TlsPort && !m_encrypted) {
    qCInfo(lcMail) << "TLS port" << m_connection.tlsPort << "of" << m_account.server.c_str() << ":"
                   << what.c_str() << "- trying STLS on port" << m_connection.plainPort;
    m_connectTimer.stop();
    connectTo(Phase::PlainPort);
    return;
  }
  finish(what, false);
}

void Pop3Check::finish(const std::string& reason, bool completedCheck) {
  // A null socket means the check already finished, so a timer and a failure firing together
  // report only once.
  if (!m_socket) return;
  m_connectTimer.stop();
  m_checkTimer.stop();
  // The socket goes once what is still queued (QUIT) is sent, or after a grace period.
  retire(m_socket.release())->closeAndDelete(std::chrono::seconds(5));
  // The dialogue is moved out and the socket released before the callbacks run, so running() is
  // already false if a callback starts a new check.
  std::unique_ptr<Pop3Dialogue> dialogue = std::move(m_dialogue);
  if (completedCheck) {
    qCInfo(lcMail) << "mail check done:" << dialogue->count() << "messages on the server";
    if (completed) completed(dialogue->announcements());
    return;
  }
  qCInfo(lcMail) << "mail check ended:" << reason.c_str();
  if (ended) ended(reason);
}

void Pop3Check::Close() {
  // Close ends like any failure, calling ended with "abandoned". With no check running it does
  // nothing.
  finish("abandoned", false);
}

}  // namespace organizer
