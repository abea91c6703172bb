// Web requests through the network module.
#include "platform/net/WebFetch.h"

#include <QTimer>

#include "base/VelError.h"
#include "platform/net/NetModule.h"

namespace net {

HttpsFetcher::HttpsFetcher(FetchRules rules, QObject* parent) : QObject(parent), m_rules(std::move(rules)) {}

void HttpsFetcher::get(const QUrl& url, std::function<void(FetchResult)> done) {
  // The backend is made on the first request; a failure leaves it null, so a later request tries
  // opening the module again.
  if (!m_backend) {
    try {
      using Create = WebFetcher* (*)(const FetchRules*, QObject*);
      auto create = reinterpret_cast<Create>(networkSymbol("vel_net_create_fetcher"));
      m_backend = create(&m_rules, this);
    } catch (const vel::VelError& failure) {
      // The failure is answered from the event loop, so `done` still runs later than get returns,
      // as WebFetcher promises.
      QTimer::singleShot(0, this, [done = std::move(done), why = failure.description()] {
        done({false, {}, "the network cannot be reached: " + why});
      });
      return;
    }
  }
  m_backend->get(url, std::move(done));
}

}  // namespace net
