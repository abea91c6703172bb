// Detached Ed25519 signatures: checks that a text was signed by the holder of a public key.
#pragma once

#include <string>
#include <string_view>

namespace signing {

// The outcome of a check; `reason` says in plain words why a check failed.
struct Verdict {
  bool valid = false;
  std::string reason;
};

// Checks `signature` over the bytes of `message` against an Ed25519 public key in PEM form
// ("-----BEGIN PUBLIC KEY-----"). The signature is either the 64 raw bytes or their Base64 text
// (blanks and line ends around it are ignored). Any other key type, a malformed key or signature
// and a signature that does not match all give an invalid verdict.
Verdict verifyEd25519(std::string_view publicKeyPem, std::string_view message, std::string_view signature);

}  // namespace signing
