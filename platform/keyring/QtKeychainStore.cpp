// The keyring module (VelKeyring): the desktop's secret store through QtKeychain, asked from a
// thread of its own.
#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QMetaObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/Encoding.h"
#include "platform/keyring/SecretStore.h"

namespace keyring {

// One asked question: the answer, filled in by the keyring thread, waited for by the caller. Shared,
// because a caller that gave up may be gone when the answer comes.
struct KeychainAnswer {
  std::mutex mutex;
  std::condition_variable ready;
  std::optional<SecretStatus> status;
  std::string text;
};

namespace {

QString toQString(const std::string& text) {
  return QString::fromStdString(vel::cp1252ToUtf8(text));
}

SecretStatus statusOf(QKeychain::Error error) {
  switch (error) {
    case QKeychain::NoError:
      return SecretStatus::Ok;
    case QKeychain::EntryNotFound:
      return SecretStatus::NotFound;
    case QKeychain::AccessDeniedByUser:
      // The store was reached; the user declined its question.
      return SecretStatus::Declined;
    default:
      return SecretStatus::Unavailable;
  }
}

// Why a write the store refused failed, as the desktop's Secret Service tells it: Declined when it
// answers but holds no keyring for new secrets (no "default" one: the desktop asked the user to
// make one, and the user declined); Locked when that keyring is there but still locked (the
// desktop could not ask the user to unlock it, or the user declined); otherwise Unavailable.
SecretStatus refusedWrite() {
  const QString secrets = "org.freedesktop.secrets";
  QDBusInterface service(secrets, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                         QDBusConnection::sessionBus());
  if (!service.isValid()) return SecretStatus::Unavailable;
  const QDBusReply<QDBusObjectPath> alias = service.call("ReadAlias", QString("default"));
  if (!alias.isValid()) return SecretStatus::Unavailable;
  if (alias.value().path() == "/") return SecretStatus::Declined;
  QDBusInterface properties(secrets, alias.value().path(), "org.freedesktop.DBus.Properties",
                            QDBusConnection::sessionBus());
  const QDBusReply<QDBusVariant> locked =
      properties.call("Get", QString("org.freedesktop.Secret.Collection"), QString("Locked"));
  return locked.isValid() && locked.value().variant().toBool() ? SecretStatus::Locked
                                                               : SecretStatus::Unavailable;
}

// Whether the desktop's Secret Service answers at all, within a short wait: a read it has not
// answered may be waiting for the user (to unlock the keyring), not for a store that is gone.
bool serviceAnswers() {
  const QDBusMessage ask =
      QDBusMessage::createMethodCall("org.freedesktop.secrets", "/org/freedesktop/secrets",
                                     "org.freedesktop.Secret.Service", "ReadAlias")
      << QString("default");
  return QDBusConnection::sessionBus().call(ask, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
}

// Every keyring job of the process runs in this one thread: QtKeychain queues its jobs in an object
// of the thread that started the first one, and the D-Bus connection behind them answers in the
// thread that opened it; the caller's own thread never runs a nested event loop while it waits. The
// thread lives until the process ends, across application objects.
class KeyringThread {
 public:
  // An object living in the keyring thread, for calls to run there.
  static QObject* context() {
    std::lock_guard lock(s_mutex);
    if (!s_thread) {
      s_thread = new QThread;
      s_thread->setObjectName("keyring");
      s_context = new QObject;
      s_context->moveToThread(s_thread);
      s_thread->start();
      std::atexit(stop);
    }
    return s_context;
  }

 private:
  static void stop() {
    std::lock_guard lock(s_mutex);
    s_thread->quit();
    s_thread->wait();
    delete s_context;
    delete s_thread;
    s_context = nullptr;
    s_thread = nullptr;
  }

  static inline std::mutex s_mutex;
  static inline QThread* s_thread = nullptr;
  static inline QObject* s_context = nullptr;
};

// Each call hands its question to the keyring thread and waits for the answer. Without a
// QCoreApplication, or after one unanswered call, the store counts as unavailable.
class QtKeychainStore : public SecretStore {
 public:
  QtKeychainStore(std::string service, std::chrono::milliseconds timeout)
      : m_service(std::move(service)), m_timeout(timeout) {}

  SecretStatus read(const std::string& name, std::string& value) override;
  SecretStatus write(const std::string& name, const std::string& value) override;
  PendingRead readLater(const std::string& name) override;
  void giveUpAfter(std::chrono::milliseconds grace) override;

 private:
  using Clock = std::chrono::steady_clock;
  // Makes the job in the keyring thread (the job deletes itself when it ends, also after a
  // timeout) and returns its answer, still to come.
  std::shared_ptr<KeychainAnswer> start(std::function<QKeychain::Job*()> makeJob, const std::string& name,
                                        bool read = false);
  // Waits for the answer up to the timeout; `text` receives what a read found. A write waits until
  // the answer comes: before storing, the desktop may ask the user something (a password for a
  // new keyring, the password that unlocks one), and the store answers once the user has. Either
  // wait ends, GivenUp, when the program's end gives up (`giveUpAfter`).
  SecretStatus finish(KeychainAnswer& answer, std::string* text = nullptr, bool untilAnswered = false);

  std::string m_service;
  std::chrono::milliseconds m_timeout;
  // Asked from the threads that put questions and set by the one collecting an answer: a read went
  // unanswered (later reads are not asked), and the service did not answer either (nothing more is
  // asked).
  std::atomic<bool> m_timedOut = false;
  std::atomic<bool> m_unreachable = false;
  // The questions asked, so that giving up can wake those still waiting, and when waiting ends
  // for every question once the program ends (the clock's count; 0 while it does not).
  std::mutex m_askedMutex;
  std::vector<std::weak_ptr<KeychainAnswer>> m_asked;
  std::atomic<Clock::rep> m_giveUpAt = 0;
};

void QtKeychainStore::giveUpAfter(std::chrono::milliseconds grace) {
  m_giveUpAt = (Clock::now() + grace).time_since_epoch().count();
  std::vector<std::shared_ptr<KeychainAnswer>> waiting;
  {
    std::lock_guard lock(m_askedMutex);
    for (const auto& asked : m_asked)
      if (auto answer = asked.lock()) waiting.push_back(answer);
  }
  // Under each answer's lock, so that a waiter between its test and its wait is not missed.
  for (const auto& answer : waiting) {
    std::lock_guard lock(answer->mutex);
    answer->ready.notify_all();
  }
}

std::shared_ptr<KeychainAnswer> QtKeychainStore::start(std::function<QKeychain::Job*()> makeJob,
                                                       const std::string& name, bool read) {
  if (m_unreachable || (read && m_timedOut) || !QCoreApplication::instance()) return nullptr;
  auto answer = std::make_shared<KeychainAnswer>();
  // Past the program's end nothing more is asked (the desktop might ask the user).
  const Clock::rep giveUpAt = m_giveUpAt;
  if (giveUpAt != 0 && Clock::now() >= Clock::time_point(Clock::duration(giveUpAt))) {
    answer->status = SecretStatus::GivenUp;
    return answer;
  }
  {
    std::lock_guard lock(m_askedMutex);
    std::erase_if(m_asked, [](const std::weak_ptr<KeychainAnswer>& asked) { return asked.expired(); });
    m_asked.push_back(answer);
  }
  QMetaObject::invokeMethod(
      KeyringThread::context(),
      [answer, makeJob = std::move(makeJob), key = toQString(name)] {
        QKeychain::Job* job = makeJob();
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [answer](QKeychain::Job* done) {
          std::lock_guard lock(answer->mutex);
          if (answer->status) return;  // given up
          answer->status = statusOf(done->error());
          // The store's own error for a refused write says only what it could not do (the keyring
          // it wanted is missing, or locked: "access denied"); the service tells which.
          if (answer->status == SecretStatus::Unavailable && qobject_cast<QKeychain::WritePasswordJob*>(done))
            answer->status = refusedWrite();
          if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            answer->text = read->textData().toStdString();
          answer->ready.notify_all();
        });
        job->start();
      },
      Qt::QueuedConnection);
  return answer;
}

SecretStatus QtKeychainStore::finish(KeychainAnswer& answer, std::string* text, bool untilAnswered) {
  std::unique_lock lock(answer.mutex);
  // After one unanswered read later reads are not asked. The store's own calls end within the bus's
  // time limit; only the user's answer to the desktop's question may take longer (to unlock the
  // keyring a read needs, or to make or unlock the one a write needs), so a write waits for it,
  // until the program gives up at its end. A read waits no longer than the timeout: then the store
  // counts as gone, unless its service still answers (it waits for the user), so that a later write
  // is still asked and its answer told as it is.
  const Clock::time_point readUntil =
      Clock::now() + (m_timedOut ? Clock::duration::zero() : Clock::duration(m_timeout));
  while (!answer.status) {
    const Clock::rep giveUpAt = m_giveUpAt;
    if (giveUpAt != 0 && Clock::now() >= Clock::time_point(Clock::duration(giveUpAt))) {
      answer.status = SecretStatus::GivenUp;
      break;
    }
    if (!untilAnswered && Clock::now() >= readUntil) {
      m_timedOut = true;
      lock.unlock();
      if (!serviceAnswers()) m_unreachable = true;
      return SecretStatus::Unavailable;
    }
    Clock::time_point until = untilAnswered ? Clock::time_point::max() : readUntil;
    if (giveUpAt != 0) until = std::min(until, Clock::time_point(Clock::duration(giveUpAt)));
    if (until == Clock::time_point::max())
      answer.ready.wait(lock);
    else
      answer.ready.wait_until(lock, until);
  }
  if (text && answer.status == SecretStatus::Ok) *text = vel::utf8ToCp1252(answer.text);
  return *answer.status;
}

SecretStore::PendingRead QtKeychainStore::readLater(const std::string& name) {
  auto answer =
      start([service = toQString(m_service)] { return new QKeychain::ReadPasswordJob(service); }, name, true);
  return [this, answer](std::string& value) {
    return answer ? finish(*answer, &value) : SecretStatus::Unavailable;
  };
}

SecretStatus QtKeychainStore::read(const std::string& name, std::string& value) {
  return readLater(name)(value);
}

SecretStatus QtKeychainStore::write(const std::string& name, const std::string& value) {
  auto finished = [this](const std::shared_ptr<KeychainAnswer>& answer) {
    return answer ? finish(*answer, nullptr, true) : SecretStatus::Unavailable;
  };
  if (value.empty()) {
    SecretStatus status = finished(
        start([service = toQString(m_service)] { return new QKeychain::DeletePasswordJob(service); }, name));
    return status == SecretStatus::NotFound ? SecretStatus::Ok : status;
  }
  return finished(start(
      [service = toQString(m_service), secret = toQString(value)] {
        auto* job = new QKeychain::WritePasswordJob(service);
        job->setTextData(secret);
        return job;
      },
      name));
}

}  // namespace
}  // namespace keyring

// What the module exports: a store of the service's secrets, waiting up to `timeoutMs` for each
// answer.
extern "C" __attribute__((visibility("default"))) keyring::SecretStore* vel_keyring_create(
    const std::string* service, long long timeoutMs) {
  return new keyring::QtKeychainStore(*service, std::chrono::milliseconds(timeoutMs));
}
