// A local HTTPS server for tests.
#include "tests/support/HttpsServer.h"

#include "tests/support/Openssl.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>

namespace testing_support {
namespace {

// The whole file's bytes, or empty when it cannot be opened.
QByteArray readFile(const std::filesystem::path& path) {
  QFile file(QString::fromStdString(path.string()));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

HttpsServer::HttpsServer() = default;

HttpsServer::~HttpsServer() {
  m_server.close();
  m_plainServer.close();
}

bool HttpsServer::start() {
  const QString key = QString::fromStdString((m_folder / "key.pem").string());
  const QString certificate = QString::fromStdString((m_folder / "certificate.pem").string());
  if (!runOpenssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", key, "-out", certificate, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1,DNS:localhost"},
                  m_error))
    return false;
  m_certificate = QSslCertificate(readFile(m_folder / "certificate.pem"), QSsl::Pem);
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.setLocalCertificate(m_certificate);
  configuration.setPrivateKey(QSslKey(readFile(m_folder / "key.pem"), QSsl::Ec, QSsl::Pem));
  // VerifyNone: the server asks the client for no certificate.
  configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
  m_server.setSslConfiguration(configuration);
  return listen(m_server);
}

// m_plain switches url() to the plain server; no certificate is made.
bool HttpsServer::startPlain() {
  m_plain = true;
  return listen(m_plainServer);
}

bool HttpsServer::listen(QTcpServer& server) {
  // The signal fires for both kinds of server; a QSslServer queues a connection only once its
  // handshake is done.
  QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
    while (server.hasPendingConnections()) {
      QTcpSocket* socket = server.nextPendingConnection();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
      QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      // Bytes that arrived before readyRead was connected would raise no further signal, so they
      // are handled at once.
      if (socket->bytesAvailable() > 0) answer(socket);
    }
  });
  // Port 0 lets the system choose; url() reads the chosen port back.
  if (!server.listen(QHostAddress::LocalHost, 0)) {
    m_error = "the web server cannot listen: " + server.errorString().toStdString();
    return false;
  }
  return true;
}

QUrl HttpsServer::url() const {
  const quint16 port = m_plain ? m_plainServer.serverPort() : m_server.serverPort();
  return QUrl(QString(m_plain ? "http://127.0.0.1:%1" : "https://127.0.0.1:%1").arg(port));
}

void HttpsServer::trustInThisProcess() const {
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificate(m_certificate);
  QSslConfiguration::setDefaultConfiguration(configuration);
}

// Answers once the request's head has arrived; the connection closes after the answer.
void HttpsServer::answer(QTcpSocket* socket) {
  // The head builds up across reads in a property of the socket, so a request split over several
  // reads is answered once its blank line arrives; "answered" makes any later bytes on that
  // connection ignored.
  QByteArray head = socket->property("head").toByteArray() + socket->readAll();
  socket->setProperty("head", head);
  if (!head.contains("\r\n\r\n") || socket->property("answered").toBool()) return;
  socket->setProperty("answered", true);
  // "GET /feed?x=1 HTTP/1.1" gives the target "/feed?x=1", recorded whole, and the path "/feed"
  // used for the lookup.
  const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
  const std::string target = requestLine.size() > 1 ? requestLine[1].toStdString() : std::string();
  m_requests.push_back(target);
  m_heads.push_back(head.left(head.indexOf("\r\n\r\n")).toStdString());
  const std::string path = target.substr(0, target.find('?'));
  const auto found = m_responses.find(path);
  Response response = found == m_responses.end() ? Response{404, "not found"} : found->second;
  // A silent response is recorded but left open with no reply.
  if (response.silent) return;
  // The reason phrase is " OK" only for 200 and " Error" for any other status; Location is sent
  // only when set.
  QByteArray reply =
      "HTTP/1.1 " + QByteArray::number(response.status) + (response.status == 200 ? " OK" : " Error") +
      (response.location.isEmpty() ? QByteArray() : "\r\nLocation: " + response.location) +
      "\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(response.body.size()) +
      "\r\nConnection: close\r\n\r\n" + response.body;
  socket->write(reply);
  // The reply is written before the disconnect; the disconnected signal then deletes the socket
  // through deleteLater.
  socket->disconnectFromHost();
}

}  // namespace testing_support
