// An Ed25519 key pair for tests.
#include "tests/support/SigningKey.h"

#include "tests/support/Openssl.h"

#include <QByteArray>

namespace testing_support {
namespace {

// Gives the path of a file in the key's folder as a QString, the form used in the openssl argument
// lists below.
QString pathOf(const TempDir& folder, const char* name) {
  return QString::fromStdString((folder / name).string());
}

}  // namespace

SigningKey::SigningKey() {
  // The public key is derived only when the private key was made; a failure leaves its reason in
  // m_error, which ok() checks.
  if (!runOpenssl({"genpkey", "-algorithm", "ed25519", "-out", pathOf(m_folder, "private.pem")}, m_error))
    return;
  runOpenssl(
      {"pkey", "-in", pathOf(m_folder, "private.pem"), "-pubout", "-out", pathOf(m_folder, "public.pem")},
      m_error);
}

std::string SigningKey::publicKeyPem() const {
  return m_folder.read("public.pem");
}

std::string SigningKey::sign(const std::string& message) const {
  // Each call overwrites the message and signature files left by the one before.
  m_folder.write("message", message);
  std::string error;
  // A failed signing returns an empty string, and its reason is dropped rather than stored in
  // m_error.
  if (!runOpenssl({"pkeyutl", "-sign", "-rawin", "-inkey", pathOf(m_folder, "private.pem"), "-in",
                   pathOf(m_folder, "message"), "-out", pathOf(m_folder, "signature")},
                  error))
    return {};
  return m_folder.read("signature");
}

std::string SigningKey::signBase64(const std::string& message) const {
  // An empty signature from a failed sign() encodes to empty text.
  const std::string raw = sign(message);
  return QByteArray(raw.data(), static_cast<qsizetype>(raw.size())).toBase64().toStdString();
}

}  // namespace testing_support
