// An Ed25519 key pair made for one test with the openssl program, and signatures made with it.
#pragma once

#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

class SigningKey {
 public:
  // Makes the key pair; check ok() (the reason is in error()).
  SigningKey();
  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }

  // The public key in PEM form.
  std::string publicKeyPem() const;
  // The 64-byte signature of the bytes, raw.
  std::string sign(const std::string& message) const;
  // The same, as Base64 text.
  std::string signBase64(const std::string& message) const;

 private:
  TempDir m_folder;
  std::string m_error;
};

}  // namespace testing_support
