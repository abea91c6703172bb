// Asynchronous GET requests over HTTPS (and, where the caller allows it, plain HTTP) with a
// time-out and a size limit: the web plug-in update and the chat bot's page reader.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <string>

namespace net {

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

// What a fetcher accepts. By default: HTTPS only, answers up to 8 MB, 15 seconds.
struct FetchRules {
  std::chrono::milliseconds timeout = std::chrono::seconds(15);
  qint64 maxBody = 8 * 1024 * 1024;
  // Plain "http" addresses too (a redirect from HTTPS down to HTTP is still refused).
  bool plainHttp = false;
  // A larger answer is cut at maxBody and counts as success, instead of failing.
  bool cutAtMaxBody = false;
  // The User-Agent header; Qt's own when empty.
  QByteArray userAgent{};
};

// GET requests with the certificate checks of the TLS library. An address or redirect of another
// scheme, a certificate that does not check out, an answer other than success, an answer larger
// than the rules allow and a request that takes longer than the time-out all fail.
//
// The requests themselves are made in the network module (VelNet), opened on the first request;
// without the module every request fails, saying so.
class HttpsFetcher : public QObject, public WebFetcher {
 public:
  explicit HttpsFetcher(FetchRules rules = {}, QObject* parent = nullptr);
  void get(const QUrl& url, std::function<void(FetchResult)> done) override;

  const FetchRules& rules() const { return m_rules; }

 private:
  FetchRules m_rules;
  // The module's fetcher, a child of this object, made on the first request.
  WebFetcher* m_backend = nullptr;
};

}  // namespace net
