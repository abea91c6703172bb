// The bot's TCP connection to the TOC server.
#include "aimbot/logic/QtBotSocket.h"

#include <QString>

namespace aimbot {

// The lambdas capture this, and the socket is owned through m_socket, so its connections end with
// it. Every event is ignored while no bot is set.
QtBotSocket::QtBotSocket() : m_socket(std::make_unique<QTcpSocket>()) {
  QObject::connect(m_socket.get(), &QTcpSocket::connected, [this] {
    if (m_bot) m_bot->connected();
  });
  QObject::connect(m_socket.get(), &QTcpSocket::readyRead, [this] { onReadable(); });
  QObject::connect(m_socket.get(), &QTcpSocket::errorOccurred,
                   [this](QAbstractSocket::SocketError error) { onError(error); });
  QObject::connect(m_socket.get(), &QTcpSocket::disconnected, [this] {
    if (!m_closing && m_bot) m_bot->socketClosed();
  });
}

QtBotSocket::~QtBotSocket() {
  // The bot is forgotten before abort, so the events that abort raises are not passed to it.
  m_bot = nullptr;
  m_socket->abort();
}

bool QtBotSocket::connected() const {
  return m_socket->state() == QAbstractSocket::ConnectedState;
}

void QtBotSocket::write(std::string_view bytes) {
  // Bytes written while the socket is not connected are dropped.
  if (!connected()) return;
  m_socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void QtBotSocket::connectTo(const std::string& host, int port) {
  // Closing first ends any earlier connection without reporting it as the server's close.
  close();
  m_host = host;
  m_port = port;
  m_socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
}

void QtBotSocket::close() {
  // m_closing is set only around abort, so the disconnected and error events raised during it are
  // not passed on as the server's.
  m_closing = true;
  m_socket->abort();
  m_closing = false;
}

void QtBotSocket::onReadable() {
  const QByteArray bytes = m_socket->readAll();
  if (m_bot) m_bot->received(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void QtBotSocket::onError(QAbstractSocket::SocketError error) {
  // The server's close comes as its own event.
  if (error == QAbstractSocket::RemoteHostClosedError || m_closing || !m_bot) return;
  std::string description = m_socket->errorString().toStdString();
  // Only a missing host or a refused connection adds the server and port, since those point at a
  // setting.
  if (error == QAbstractSocket::HostNotFoundError || error == QAbstractSocket::ConnectionRefusedError)
    description += " (server " + m_host + ", port " + std::to_string(m_port) + "; it is set under Options)";
  m_bot->socketError(description);
}

}  // namespace aimbot
