// The detached signature check on arbitrary data: the input is the signed text, a NUL byte, the
// signature (raw or Base64), and, after a second NUL byte, the public key in PEM form (a fixed
// key when absent). A signature that checks out must stop doing so for a changed text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/signing/Ed25519.h"
#include "tests/fuzz/inputs/FuzzFile.h"

namespace fuzz_input {

// A public key made for the fuzz seeds; nothing else trusts it.
inline constexpr std::string_view kSeedPublicKey =
    "-----BEGIN PUBLIC KEY-----\n"
    "MCowBQYDK2VwAyEAUyZe4ziW4NHMetqWqS9hVwzxzVFzJO1biHfpKKr1kck=\n"
    "-----END PUBLIC KEY-----\n";

}  // namespace fuzz_input

// False when a signature checks out for the text and for the text with one more byte.
inline bool signatureFuzzInputHolds(const uint8_t* data, size_t size) {
  const auto [message, rest] = fuzz_input::splitAtNul({reinterpret_cast<const char*>(data), size});
  auto [signature, key] = fuzz_input::splitAtNul(rest);
  if (key.empty()) key = fuzz_input::kSeedPublicKey;
  const signing::Verdict verdict = signing::verifyEd25519(key, message, signature);
  if (!verdict.valid) return !verdict.reason.empty();
  return !signing::verifyEd25519(key, std::string(message) + "!", signature).valid;
}
