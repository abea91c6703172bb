// Creation of the standard scripting objects by ProgID.
#include "script/StandardObjects.h"

#include "base/Text.h"
#include "script/builtins/Dictionary.h"
#include "script/builtins/FileSystemObject.h"
#include "script/builtins/RegExp.h"

namespace script {

// ProgIDs are compared case-blind, and RegExp answers to both its full and short name. An unknown
// ProgID gives an empty Ref rather than raising.
Ref<Object> createStandardObject(std::string_view progId) {
  if (vel::equalsNoCase(progId, "Scripting.Dictionary")) return makeRef<Dictionary>();
  if (vel::equalsNoCase(progId, "Scripting.FileSystemObject")) return makeRef<FileSystemObject>();
  if (vel::equalsNoCase(progId, "VBScript.RegExp") || vel::equalsNoCase(progId, "RegExp"))
    return makeRef<RegExp>();
  return {};
}

}  // namespace script
