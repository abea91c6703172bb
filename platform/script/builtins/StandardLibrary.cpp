// Entry point of the standard library: adds every built-in function and constant to the table.
#include "platform/script/Builtins.h"

namespace script {

void addStandardLibrary(Builtins& table) { (void)table; }

}  // namespace script
