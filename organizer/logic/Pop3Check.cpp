// One new-mail check over the network.
#include "organizer/logic/Pop3Check.h"

#include <QHostAddress>
#include <QLoggingCategory>
#include <QSslConfiguration>

Q_LOGGING_CATEGORY(lcMail, "vel.organizer.mail")

namespace organizer {

Pop3Check::Pop3Check(Pop3Connection connection, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)) {
  m_connectTimer.setSingleShot(true);
  m_checkTimer.setSingleShot(true);
  connect(&m_connectTimer, &QTimer::timeout, this, [this] { onFailure("no answer"); });
  connect(&m_checkTimer, &QTimer::timeout, this, [this] { finish("the check timed out", false); });
}

// A socket that is done with goes later, from the event loop, and with the check at the latest.
QSslSocket* Pop3Check::retire(QSslSocket* socket) {
  socket->setParent(this);
  return socket;
}

Pop3Check::~Pop3Check() {
  if (m_socket) m_socket->disconnect(this);
}

void Pop3Check::start(const Pop3Account& account, std::string previousList) {
  if (running()) return;
  m_account = account;
  m_previousList = std::move(previousList);
  m_checkTimer.start(m_connection.checkTimeoutMs);
  connectTo(Phase::TlsPort);
}

void Pop3Check::connectTo(Phase phase) {
  if (m_socket) {
    m_socket->disconnect(this);
    m_socket->abort();
    retire(m_socket.release())->deleteLater();
  }
  m_phase = phase;
  m_encrypted = false;
  m_dialogue.reset();
  m_reader = Pop3LineReader();
  m_socket = std::make_unique<QSslSocket>();
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificates(m_connection.extraCertificates);
  configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
  m_socket->setSslConfiguration(configuration);
  QSslSocket* socket = m_socket.get();
  connect(socket, &QSslSocket::readyRead, this, &Pop3Check::onReadable);
  connect(socket, &QSslSocket::errorOccurred, this, [this, socket] { onFailure(socket->errorString()); });
  connect(socket, &QSslSocket::disconnected, this, [this] { onFailure("the server closed the connection"); });
  connect(socket, &QSslSocket::encrypted, this, [this] {
    m_connectTimer.stop();
    const bool afterStls = m_phase == Phase::PlainPort;
    m_encrypted = true;
    if (afterStls) apply(m_dialogue->onTlsReady());
  });
  const QString host = QString::fromStdString(m_account.server);
  if (phase == Phase::TlsPort) {
    makeDialogue(true, false);
    m_connectTimer.start(m_connection.connectTimeoutMs);
    socket->connectToHostEncrypted(host, m_connection.tlsPort);
  } else {
    connect(socket, &QSslSocket::connected, this, [this, socket] {
      const bool loopback = socket->peerAddress().isLoopback();
      makeDialogue(false, m_account.allowPlainLogin || loopback);
    });
    socket->connectToHost(host, m_connection.plainPort);
  }
}

void Pop3Check::makeDialogue(bool tls, bool plainLoginAllowed) {
  m_dialogue = std::make_unique<Pop3Dialogue>(m_account.user, m_account.password, tls, plainLoginAllowed);
  m_dialogue->announcements().previousList = m_previousList;
}

void Pop3Check::onReadable() {
  if (!m_socket || !m_dialogue) return;
  m_reader.append(m_socket->readAll().toStdString());
  while (m_socket && !m_reader.overlong()) {
    std::optional<std::string> line = m_reader.nextLine();
    if (!line) break;
    apply(m_dialogue->onLine(*line));
  }
  if (m_socket && m_reader.overlong()) finish("a reply line is too long", false);
}

void Pop3Check::apply(const Pop3Dialogue::Step& step) {
  for (const std::string& line : step.send) m_socket->write(QByteArray::fromStdString(line + "\r\n"));
  if (step.startTls) {
    m_reader.clear();
    m_socket->startClientEncryption();
  }
  if (step.completed)
    finish("", true);
  else if (step.close)
    finish(step.reason, false);
}

void Pop3Check::onFailure(const QString& what) {
  if (!m_socket) return;
  if (m_phase == Phase::TlsPort && !m_encrypted) {
    qCInfo(lcMail) << "TLS port" << m_connection.tlsPort << "of" << m_account.server.c_str() << ":" << what
                   << "- trying STLS on port" << m_connection.plainPort;
    m_connectTimer.stop();
    connectTo(Phase::PlainPort);
    return;
  }
  finish(what.toStdString(), false);
}

void Pop3Check::finish(const std::string& reason, bool completedCheck) {
  if (!m_socket) return;
  m_connectTimer.stop();
  m_checkTimer.stop();
  // The socket goes once what is still queued (QUIT) is sent, or after a grace period.
  QSslSocket* socket = retire(m_socket.release());
  socket->disconnect(this);
  connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
  socket->disconnectFromHost();
  if (socket->state() == QAbstractSocket::UnconnectedState)
    socket->deleteLater();
  else
    QTimer::singleShot(5000, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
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
  finish("abandoned", false);
}

}  // namespace organizer
