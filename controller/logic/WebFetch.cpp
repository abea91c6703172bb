// Asynchronous HTTPS GET requests.
#include "controller/logic/WebFetch.h"

#include <QNetworkReply>
#include <QTimer>

namespace controller {

HttpsFetcher::HttpsFetcher(std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_manager(this), m_timeout(timeout) {}

void HttpsFetcher::get(const QUrl& url, std::function<void(FetchResult)> done) {
  if (url.scheme() != QLatin1String("https")) {
    // The failure is delivered through a zero-time timer, so `done` always runs after get()
    // returns and never inside it.
    QTimer::singleShot(0, this, [done = std::move(done)] { done({false, {}, "the address is not an HTTPS address"}); });
    return;
  }
  QNetworkRequest request(url);
  // Redirects are followed, except from HTTPS to plain HTTP.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = m_manager.get(request);
  // The whole request, however slowly the server answers, ends with the time-out.
  QTimer::singleShot(m_timeout, reply, [reply] {
    reply->setProperty("timedOut", true);
    reply->abort();
  });
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
    // The download aborts as soon as the bytes received or the announced total pass kMaxBody. The
    // abort then reports as an error in `finished`.
    if (received > kMaxBody || total > kMaxBody) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [reply, done = std::move(done)] {
    // The reply is deleted later, so it is still usable in the rest of this slot.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
      // Only the time-out sets this property, which sets its abort apart from other errors such as
      // the size abort.
      const bool timedOut = reply->property("timedOut").toBool();
      done({false, {}, timedOut ? "no answer within the time-out" : reply->errorString().toStdString()});
      return;
    }
    const QByteArray body = reply->readAll();
    done({true, std::string(body.constData(), static_cast<size_t>(body.size())), {}});
  });
}

}  // namespace controller
