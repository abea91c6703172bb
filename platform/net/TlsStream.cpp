// TLS connections through the network module.
#include "platform/net/TlsStream.h"

#include "base/VelError.h"
#include "platform/net/NetModule.h"

namespace net {

std::unique_ptr<TlsStream> makeTlsStream(const std::vector<std::string>& extraCertificateFiles,
                                         std::string& error) {
  // networkSymbol opens the module on first use and throws VelError when the module or its export
  // is missing; the catch turns that into a null stream with the reason in `error`.
  try {
    using Create = TlsStream* (*)(const std::vector<std::string>*);
    auto create = reinterpret_cast<Create>(networkSymbol("vel_net_create_tls_stream"));
    // The returned pointer owns the stream the module made.
    return std::unique_ptr<TlsStream>(create(&extraCertificateFiles));
  } catch (const vel::VelError& failure) {
    error = "the network cannot be reached: " + failure.description();
    return nullptr;
  }
}

}  // namespace net
