// An Ed25519 key pair for tests.
#include "tests/support/SigningKey.h"

#include <QByteArray>
#include <QProcess>

namespace testing_support {
namespace {

bool run(const QStringList& arguments, std::string& error) {
  QProcess process;
  process.start("openssl", arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    error = "openssl failed: " + process.readAllStandardError().toStdString();
    return false;
  }
  return true;
}

QString pathOf(const TempDir& folder, const char* name) { return QString::fromStdString((folder / name).string()); }

}  // namespace

SigningKey::SigningKey() {
  if (!run({"genpkey", "-algorithm", "ed25519", "-out", pathOf(m_folder, "private.pem")}, m_error)) return;
  run({"pkey", "-in", pathOf(m_folder, "private.pem"), "-pubout", "-out", pathOf(m_folder, "public.pem")}, m_error);
}

std::string SigningKey::publicKeyPem() const { return m_folder.read("public.pem"); }

std::string SigningKey::sign(const std::string& message) const {
  m_folder.write("message", message);
  std::string error;
  if (!run({"pkeyutl", "-sign", "-rawin", "-inkey", pathOf(m_folder, "private.pem"), "-in", pathOf(m_folder, "message"),
            "-out", pathOf(m_folder, "signature")},
           error))
    return {};
  return m_folder.read("signature");
}

std::string SigningKey::signBase64(const std::string& message) const {
  const std::string raw = sign(message);
  return QByteArray(raw.data(), static_cast<qsizetype>(raw.size())).toBase64().toStdString();
}

}  // namespace testing_support
