// The network module's TLS connections, over Qt's TLS socket with peer verification.
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include "platform/net/TlsStream.h"

namespace net {
namespace {

class QtTlsStream : public TlsStream {
 public:
  // The socket is created as a child of this object, so Qt destroys it along with the stream.
  explicit QtTlsStream(const std::vector<std::string>& extraCertificateFiles)
      : m_socket(new QSslSocket(this)) {
    // The stream starts from the default configuration, so the system's certificate authorities
    // stay trusted and those read from each named file are added to them; a file that holds no
    // readable certificate adds none.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    for (const std::string& file : extraCertificateFiles)
      configuration.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(file)));
    // With peer verification the handshake is refused when the server's certificate does not check
    // out against these authorities.
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket->setSslConfiguration(configuration);
    // Each handler is copied before it runs: it may clear the handlers, itself among them.
    connect(m_socket, &QSslSocket::readyRead, this, [this] { call(readable); });
    connect(m_socket, &QSslSocket::connected, this, [this] { call(connected); });
    connect(m_socket, &QSslSocket::encrypted, this, [this] { call(encrypted); });
    connect(m_socket, &QSslSocket::disconnected, this, [this] { call(disconnected); });
    // The failure handler is copied before the call, like the others in call(), and gets the
    // socket's error text.
    connect(m_socket, &QSslSocket::errorOccurred, this, [this] {
      if (auto handler = failed) handler(m_socket->errorString().toStdString());
    });
  }

  void connectEncrypted(const std::string& host, uint16_t port) override {
    m_socket->connectToHostEncrypted(QString::fromStdString(host), port);
  }
  void connectPlain(const std::string& host, uint16_t port) override {
    m_socket->connectToHost(QString::fromStdString(host), port);
  }
  void startEncryption() override { m_socket->startClientEncryption(); }
  void write(const std::string& bytes) override { m_socket->write(QByteArray::fromStdString(bytes)); }
  std::string readAll() override { return m_socket->readAll().toStdString(); }
  bool peerIsLoopback() const override { return m_socket->peerAddress().isLoopback(); }
  void abort() override { m_socket->abort(); }

  // The handlers are cleared first, so no callback reaches the owner once it has given the stream
  // up; after that the object deletes itself when the socket reports it is disconnected.
  void closeAndDelete(std::chrono::milliseconds grace) override {
    clearHandlers();
    connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    m_socket->disconnectFromHost();
    // When disconnectFromHost leaves the socket unconnected at once (nothing left to send, or it
    // never connected), there is no disconnect to wait for, so deletion is scheduled right away.
    if (m_socket->state() == QAbstractSocket::UnconnectedState) {
      deleteLater();
      return;
    }
    // Otherwise the grace period caps the wait: a peer that never finishes closing is aborted and
    // the stream deleted. The timer is bound to this object, so it does not fire if the object
    // goes first.
    QTimer::singleShot(grace, this, [this] {
      m_socket->abort();
      deleteLater();
    });
  }

 private:
  // An empty handler is skipped, and the copy keeps the callable alive while it runs even if it
  // clears the member it came from.
  static void call(const std::function<void()>& handler) {
    if (auto copy = handler) copy();
  }

  QSslSocket* m_socket;
};

}  // namespace
}  // namespace net

// What the module exports: a new stream trusting the system's certificates and those in the PEM
// files named.
extern "C" __attribute__((visibility("default"))) net::TlsStream* vel_net_create_tls_stream(
    const std::vector<std::string>* extraCertificateFiles) {
  // The pointer must not be null. The caller owns the new stream and hands it back through
  // closeAndDelete.
  return new net::QtTlsStream(*extraCertificateFiles);
}
