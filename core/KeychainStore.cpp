// The desktop's secret store through QtKeychain.
#include "core/KeychainStore.h"

#include <qt6keychain/keychain.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "base/Encoding.h"

namespace core {

namespace {

// Program strings are Windows-1252 and Qt gets them as UTF-8. read converts the answer back.
QString toQString(const std::string& text) {
  return QString::fromStdString(vel::cp1252ToUtf8(text));
}

// Runs the job to its end or to the timeout; the job's result, or nothing after a timeout.
std::optional<QKeychain::Error> runJob(QKeychain::Job& job, const std::string& name,
                                       std::chrono::milliseconds timeout) {
  // Without an application object no event loop can run, so the call answers as it would after a
  // timeout.
  if (!QCoreApplication::instance()) return std::nullopt;
  // The job lives on the caller's stack, and read still needs its text after it finishes, so it
  // must not delete itself. No unencrypted fallback storage is used.
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  job.setKey(toQString(name));
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
  job.start();
  // A job that finished during start skips the loop. Otherwise the timer's quit leaves finished
  // false, and the result is nothing.
  if (!finished) loop.exec();
  if (!finished) return std::nullopt;
  return job.error();
}

SecretStatus statusOf(std::optional<QKeychain::Error> error) {
  // A timeout, and every error other than a missing entry, counts as unavailable.
  if (!error) return SecretStatus::Unavailable;
  switch (*error) {
    case QKeychain::NoError:
      return SecretStatus::Ok;
    case QKeychain::EntryNotFound:
      return SecretStatus::NotFound;
    default:
      return SecretStatus::Unavailable;
  }
}

}  // namespace

KeychainStore::KeychainStore(std::string service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout) {}

SecretStatus KeychainStore::read(const std::string& name, std::string& value) {
  QKeychain::ReadPasswordJob job(toQString(m_service));
  SecretStatus status = statusOf(runJob(job, name, m_timeout));
  if (status == SecretStatus::Ok) value = vel::utf8ToCp1252(job.textData().toStdString());
  return status;
}

SecretStatus KeychainStore::write(const std::string& name, const std::string& value) {
  // An empty value deletes the entry. An entry that is already missing counts as success.
  if (value.empty()) {
    QKeychain::DeletePasswordJob job(toQString(m_service));
    SecretStatus status = statusOf(runJob(job, name, m_timeout));
    return status == SecretStatus::NotFound ? SecretStatus::Ok : status;
  }
  QKeychain::WritePasswordJob job(toQString(m_service));
  job.setTextData(toQString(value));
  return statusOf(runJob(job, name, m_timeout));
}

}  // namespace core
