// The desktop's secret store through QtKeychain.
#include "platform/keyring/KeychainStore.h"

#include <qt6keychain/keychain.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "base/Encoding.h"

namespace keyring {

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

}  // namespace

KeychainStore::KeychainStore(std::string service, std::chrono::milliseconds timeout)
    : m_service(std::move(service)), m_timeout(timeout) {}

SecretStatus KeychainStore::run(QKeychain::Job* job, const std::string& name,
                                const std::function<void(QKeychain::Job&)>& onFinished) {
  if (m_timedOut || !QCoreApplication::instance()) {
    delete job;
    return SecretStatus::Unavailable;
  }
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  job->setKey(toQString(name));
  QEventLoop loop;
  std::optional<SecretStatus> status;
  QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* done) {
    status = statusOf(done->error());
    if (onFinished) onFinished(*done);
    loop.quit();
  });
  QTimer::singleShot(m_timeout, &loop, &QEventLoop::quit);
  job->start();
  if (!status) loop.exec();  // a job may end within start()
  m_timedOut = !status;
  return status.value_or(SecretStatus::Unavailable);
}

SecretStatus KeychainStore::read(const std::string& name, std::string& value) {
  auto* job = new QKeychain::ReadPasswordJob(toQString(m_service));
  std::string text;
  SecretStatus status = run(job, name, [&](QKeychain::Job& done) {
    text = vel::utf8ToCp1252(static_cast<QKeychain::ReadPasswordJob&>(done).textData().toStdString());
  });
  if (status == SecretStatus::Ok) value = text;
  return status;
}

SecretStatus KeychainStore::write(const std::string& name, const std::string& value) {
  if (value.empty()) {
    SecretStatus status = run(new QKeychain::DeletePasswordJob(toQString(m_service)), name);
    return status == SecretStatus::NotFound ? SecretStatus::Ok : status;
  }
  auto* job = new QKeychain::WritePasswordJob(toQString(m_service));
  job->setTextData(toQString(value));
  return run(job, name);
}

}  // namespace keyring
