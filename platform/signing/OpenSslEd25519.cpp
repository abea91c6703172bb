// The signing module (VelSigning): detached Ed25519 signatures over OpenSSL's EVP interface.
#include "platform/signing/Ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>

namespace signing {
namespace {

// Size in bytes of an Ed25519 signature.
constexpr size_t kSignatureSize = 64;

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
using ContextPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

// Strips blanks, tabs, CR and LF at both ends; a text of blanks only gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The raw signature: the 64 bytes as given, or decoded from Base64.
std::optional<std::string> rawSignature(std::string_view signature) {
  // Exactly 64 bytes are taken raw and are not trimmed. Base64 text of that length decodes to only
  // 48 bytes, so it could never be a valid signature anyway.
  if (signature.size() == kSignatureSize) return std::string(signature);
  const std::string_view text = trimmed(signature);
  // Base64 of 64 bytes is 88 characters, so longer texts are refused before decoding. The buffer
  // is as long as the text, which is more than the three quarters decoding needs.
  if (text.empty() || text.size() > 4 * kSignatureSize) return std::nullopt;
  std::string decoded(text.size(), '\0');
  const int length =
      EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  // A negative length means the text is not valid Base64.
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t size = static_cast<size_t>(length);
  // Each trailing '=' removes one counted zero byte: 88 characters ending in "==" decode to 66,
  // and 66 - 2 gives 64.
  for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && size > 0; --i) --size;
  if (size != kSignatureSize) return std::nullopt;
  decoded.resize(size);
  return decoded;
}

// Reads the PEM from a memory BIO; any failure gives a null key, and the BIO is freed on return.
KeyPtr readPublicKey(std::string_view pem) {
  BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), &BIO_free);
  if (!bio) return KeyPtr(nullptr, &EVP_PKEY_free);
  return KeyPtr(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
}

Verdict check(std::string_view publicKeyPem, std::string_view message, std::string_view signature) {
  KeyPtr key = readPublicKey(publicKeyPem);
  if (!key) return {false, "the public key cannot be read"};
  // Keys of other types are refused here, since the verify step would otherwise check with
  // whatever algorithm the key has.
  if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
    return {false, "the public key is not an Ed25519 key"};
  const std::optional<std::string> raw = rawSignature(signature);
  if (!raw) return {false, "the signature is malformed"};
  // Ed25519 is checked in one shot with EVP_DigestVerify and no digest, so the message is passed
  // whole rather than fed in pieces.
  ContextPtr context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return {false, "the signature cannot be checked"};
  const int result =
      EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(raw->data()), raw->size(),
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
  // Both 0 (no match) and a negative result (error) are reported as a mismatch.
  if (result != 1) return {false, "the signature does not match"};
  return {true, {}};
}

}  // namespace
}  // namespace signing

// What the module exports: the check, its verdict written to `verdict`.
extern "C" __attribute__((visibility("default"))) void vel_signing_verify(
    const std::string_view* publicKeyPem, const std::string_view* message, const std::string_view* signature,
    signing::Verdict* verdict) {
  *verdict = signing::check(*publicKeyPem, *message, *signature);
}
