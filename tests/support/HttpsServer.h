// A local HTTPS server for one test: listens on 127.0.0.1 with a self-signed certificate made
// for the test, answers GET requests from a table of paths, and records what it was asked. The
// certificate is trusted only inside the test process, through trustInThisProcess(). Started with
// startPlain() it speaks plain HTTP instead.
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslServer>
#include <QTcpServer>
#include <QUrl>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace testing_support {

class HttpsServer {
 public:
  struct Response {
    int status = 200;
    QByteArray body;
    bool silent = false;    // the request is taken but never answered
    QByteArray location{};  // sent as the Location header (for redirects)
  };

  HttpsServer();
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  // Makes the certificate (with the openssl program) and starts listening on a free port. False
  // with a reason in error() when it cannot run.
  bool start();
  // Starts listening for plain HTTP on a free port.
  bool startPlain();
  const std::string& error() const { return m_error; }

  // "https://127.0.0.1:<port>" ("http://" when plain).
  QUrl url() const;
  // The answer to a path (without its query); any other path is answered 404.
  void serve(const std::string& path, Response response) { m_responses[path] = std::move(response); }
  void remove(const std::string& path) { m_responses.erase(path); }
  // Each request as it came: "<path>?<query>" exactly as sent.
  const std::vector<std::string>& requests() const { return m_requests; }
  // The head (request line and header lines) of each request.
  const std::vector<std::string>& heads() const { return m_heads; }

  // Adds the certificate to this process's default TLS configuration.
  void trustInThisProcess() const;

 private:
  bool listen(QTcpServer& server);
  void answer(QTcpSocket* socket);

  TempDir m_folder;
  QSslServer m_server;
  QTcpServer m_plainServer;
  bool m_plain = false;
  QSslCertificate m_certificate;
  std::map<std::string, Response> m_responses;
  std::vector<std::string> m_requests;
  std::vector<std::string> m_heads;
  std::string m_error;
};

}  // namespace testing_support
