// Asynchronous HTTPS GET requests of texts, for the web plug-in update.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <string>

namespace controller {

// The answer to one request: the body when `ok`, otherwise what went wrong.
struct FetchResult {
  bool ok = false;
  std::string body;
  std::string error;
};

class WebFetcher {
 public:
  virtual ~WebFetcher() = default;
  // Asks for the URL and calls `done` once with the answer, always later than this call returns.
  virtual void get(const QUrl& url, std::function<void(FetchResult)> done) = 0;
};

// Requests over HTTPS only, with the certificate checks of the TLS library: a plain HTTP address,
// a redirect to one, a certificate that does not check out, an answer other than success, an
// answer larger than kMaxBody and a request that takes longer than the time-out all fail.
class HttpsFetcher : public QObject, public WebFetcher {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxBody = 8 * 1024 * 1024;

  explicit HttpsFetcher(std::chrono::milliseconds timeout = std::chrono::seconds(15), QObject* parent = nullptr);
  void get(const QUrl& url, std::function<void(FetchResult)> done) override;

 private:
  QNetworkAccessManager m_manager;
  std::chrono::milliseconds m_timeout;
};

}  // namespace controller
