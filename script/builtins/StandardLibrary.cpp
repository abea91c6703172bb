// Entry point of the standard library: adds every built-in function and constant to the table.
#include "script/Builtins.h"
#include "script/builtins/LibSupport.h"

namespace script {

void addStandardLibrary(Builtins& table) {
  lib::addLibraryConstants(table);
  lib::addStringFunctions(table);
  lib::addConversionFunctions(table);
  lib::addMathFunctions(table);
  lib::addDateFunctions(table);
  lib::addFormatFunctions(table);
  lib::addInspectionFunctions(table);
  lib::addHostFunctions(table);
}

}  // namespace script
