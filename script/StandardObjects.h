// The objects every script host offers by ProgID: "Scripting.Dictionary",
// "Scripting.FileSystemObject" and "VBScript.RegExp" (also reachable as "RegExp" for New).
#pragma once

#include <string_view>

#include "script/Object.h"

namespace script {

// A new object for the ProgID (case-blind); null when it is not one of the standard ones.
Ref<Object> createStandardObject(std::string_view progId);

}  // namespace script
