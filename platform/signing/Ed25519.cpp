// Detached Ed25519 signatures through the signing module, opened on the first check.
#include "platform/signing/Ed25519.h"

#include "base/RuntimeModule.h"
#include "base/VelError.h"

namespace signing {
namespace {

using Verify = void (*)(const std::string_view*, const std::string_view*, const std::string_view*, Verdict*);

// The function-local static opens the module on the first call; if its constructor throws, the
// next call tries again.
vel::RuntimeModule& module() {
  static vel::RuntimeModule opened("libVelSigning.so", VEL_SIGNING_MODULE_DIR);
  return opened;
}

}  // namespace

Verdict verifyEd25519(std::string_view publicKeyPem, std::string_view message, std::string_view signature) {
  Verify verify = nullptr;
  try {
    // A failure to open the module or find the symbol becomes an invalid verdict carrying its
    // description, not an exception.
    verify = reinterpret_cast<Verify>(module().symbol("vel_signing_verify"));
  } catch (const vel::VelError& failure) {
    return {false, "the signature cannot be checked: " + failure.description()};
  }
  Verdict verdict;
  // The views and the verdict pass by pointer, and the module's function writes the verdict.
  verify(&publicKeyPem, &message, &signature, &verdict);
  return verdict;
}

}  // namespace signing
