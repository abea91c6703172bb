// Opening the network module.
#include "platform/net/NetModule.h"

#include "base/RuntimeModule.h"

namespace net {
namespace {

vel::RuntimeModule& module() {
  static vel::RuntimeModule opened("libVelNet.so", VEL_NET_MODULE_DIR);
  return opened;
}

}  // namespace

void* networkSymbol(const char* name) {
  return module().symbol(name);
}

}  // namespace net
