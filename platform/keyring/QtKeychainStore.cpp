// The keyring module (VelKeyring): the desktop's secret store through QtKeychain, asked from a
// thread of its own.
#include <qt6keychain/keychain.h>

#include <QCoreApplication>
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
    default:
      return SecretStatus::Unavailable;
  }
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

 private:
  // Makes the job in the keyring thread (the job deletes itself when it ends, also after a
  // timeout) and returns its answer, still to come.
  std::shared_ptr<KeychainAnswer> start(std::function<QKeychain::Job*()> makeJob, const std::string& name);
  // Waits for the answer up to the timeout; `text` receives what a read found. A write waits until
  // the answer comes: before storing, the desktop may ask the user something (a password for a
  // new keyring, the password that unlocks one), and the store answers once the user has.
  SecretStatus finish(KeychainAnswer& answer, std::string* text = nullptr, bool untilAnswered = false);

  std::string m_service;
  std::chrono::milliseconds m_timeout;
  // Asked from the threads that put questions and set by the one collecting an answer.
  std::atomic<bool> m_timedOut = false;
};

std::shared_ptr<KeychainAnswer> QtKeychainStore::start(std::function<QKeychain::Job*()> makeJob,
                                                       const std::string& name) {
  if (m_timedOut || !QCoreApplication::instance()) return nullptr;
  auto answer = std::make_shared<KeychainAnswer>();
  QMetaObject::invokeMethod(
      KeyringThread::context(),
      [answer, makeJob = std::move(makeJob), key = toQString(name)] {
        QKeychain::Job* job = makeJob();
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, job, [answer](QKeychain::Job* done) {
          std::lock_guard lock(answer->mutex);
          answer->status = statusOf(done->error());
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
  if (untilAnswered) {
    // The store's own calls end within the bus's time limit; only the user's answer may take longer.
    answer.ready.wait(lock, [&] { return answer.status.has_value(); });
    return *answer.status;
  }
  // After one unanswered question the store is taken as gone: later answers are not waited for.
  answer.ready.wait_for(lock, m_timedOut ? std::chrono::milliseconds(0) : m_timeout,
                        [&] { return answer.status.has_value(); });
  if (!answer.status) m_timedOut = true;
  if (text && answer.status == SecretStatus::Ok) *text = vel::utf8ToCp1252(answer.text);
  return answer.status.value_or(SecretStatus::Unavailable);
}

SecretStore::PendingRead QtKeychainStore::readLater(const std::string& name) {
  auto answer =
      start([service = toQString(m_service)] { return new QKeychain::ReadPasswordJob(service); }, name);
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
