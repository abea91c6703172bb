// The network module (VelNet): web requests and TLS connections over Qt Network, opened on first
// use so that a program that starts without the network does not load it.
#pragma once

#include <string>

namespace net {

// The address of one of the module's exports; opens the module first. Fails with VelError (file
// not found) when the module or the export is missing.
void* networkSymbol(const char* name);

}  // namespace net
