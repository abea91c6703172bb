// The network module's web requests: GET over Qt's network access, with a time-out and a size
// limit.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

#include "platform/net/WebFetch.h"

namespace net {
namespace {

// What one reply has gathered: the body read so far and why it was stopped, if it was.
struct Transfer {
  QByteArray body;
  bool timedOut = false;
  bool tooLarge = false;
  bool cut = false;
  bool redirectRefused = false;
};

// The requests of one fetcher of the program, with its rules.
class QtFetcher : public QObject, public WebFetcher {
 public:
  QtFetcher(FetchRules rules, QObject* parent)
      : QObject(parent), m_manager(this), m_rules(std::move(rules)) {}
  void get(const QUrl& url, std::function<void(FetchResult)> done) override;

 private:
  bool allowedScheme(const QUrl& url) const;

  QNetworkAccessManager m_manager;
  FetchRules m_rules;
};

bool QtFetcher::allowedScheme(const QUrl& url) const {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("https") || (m_rules.plainHttp && scheme == QLatin1String("http"));
}

void QtFetcher::get(const QUrl& url, std::function<void(FetchResult)> done) {
  if (!url.isValid() || url.host().isEmpty() || !allowedScheme(url)) {
    const char* why = m_rules.plainHttp ? "the address is not an HTTP or HTTPS address"
                                        : "the address is not an HTTPS address";
    QTimer::singleShot(0, this, [done = std::move(done), why] { done({false, {}, why}); });
    return;
  }
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  if (!m_rules.userAgent.isEmpty()) request.setHeader(QNetworkRequest::UserAgentHeader, m_rules.userAgent);
  QNetworkReply* reply = m_manager.get(request);
  auto transfer = std::make_shared<Transfer>();
  // A redirect is followed only to an allowed scheme and never from HTTPS down to HTTP.
  connect(reply, &QNetworkReply::redirected, reply, [this, reply, transfer](const QUrl& target) {
    const bool downgrade =
        reply->url().scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
    if (allowedScheme(target) && !downgrade) {
      emit reply->redirectAllowed();
      return;
    }
    transfer->redirectRefused = true;
    reply->abort();
  });
  // The whole request, however slowly the server answers, ends with the time-out.
  QTimer::singleShot(m_rules.timeout, reply, [reply, transfer] {
    transfer->timedOut = true;
    reply->abort();
  });
  connect(reply, &QNetworkReply::readyRead, reply, [this, reply, transfer] {
    transfer->body += reply->readAll();
    if (transfer->body.size() <= m_rules.maxBody) return;
    (m_rules.cutAtMaxBody ? transfer->cut : transfer->tooLarge) = true;
    transfer->body.truncate(m_rules.maxBody);
    reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [reply, transfer, done = std::move(done)] {
    reply->deleteLater();
    if (!transfer->cut && reply->isOpen()) transfer->body += reply->readAll();
    if (reply->error() != QNetworkReply::NoError && !transfer->cut) {
      const std::string why = transfer->timedOut          ? "no answer within the time-out"
                              : transfer->tooLarge        ? "the answer is larger than allowed"
                              : transfer->redirectRefused ? "a redirect to a refused address"
                                                          : reply->errorString().toStdString();
      done({false, {}, why});
      return;
    }
    const QByteArray& body = transfer->body;
    done({true, std::string(body.constData(), static_cast<size_t>(body.size())), {}});
  });
}

}  // namespace
}  // namespace net

// What the module exports: a fetcher with a copy of `rules`, a child of `parent`.
extern "C" __attribute__((visibility("default"))) net::WebFetcher* vel_net_create_fetcher(
    const net::FetchRules* rules, QObject* parent) {
  return new net::QtFetcher(*rules, parent);
}
