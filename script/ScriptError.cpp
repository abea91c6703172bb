// The standard error texts and the script exception.
#include "script/ScriptError.h"

#include <unordered_map>

namespace script {

namespace {

// The texts of the compilation errors and the budget stop; the run-time's are the program's table.
const std::unordered_map<int, std::string_view>& compileMessages() {
  // A function-local static, built once on the first call. errorMessage looks here before the
  // program's run-time table, so a number found in both takes the text below.
  static const std::unordered_map<int, std::string_view> table = {
      {1001, "Out of memory"},
      {1002, "Syntax error"},
      {1003, "Expected ':'"},
      {1005, "Expected '('"},
      {1006, "Expected ')'"},
      {1007, "Expected ']'"},
      {1010, "Expected identifier"},
      {1011, "Expected '='"},
      {1012, "Expected 'If'"},
      {1013, "Expected 'To'"},
      {1014, "Expected 'End'"},
      {1015, "Expected 'Function'"},
      {1016, "Expected 'Sub'"},
      {1017, "Expected 'Then'"},
      {1018, "Expected 'Wend'"},
      {1019, "Expected 'Loop'"},
      {1020, "Expected 'Next'"},
      {1021, "Expected 'Case'"},
      {1022, "Expected 'Select'"},
      {1023, "Expected expression"},
      {1024, "Expected statement"},
      {1025, "Expected end of statement"},
      {1026, "Expected integer constant"},
      {1027, "Expected 'While' or 'Until'"},
      {1028, "Expected 'While', 'Until' or end of statement"},
      {1029, "Expected 'With'"},
      {1030, "Identifier too long"},
      {1031, "Invalid number"},
      {1032, "Invalid character"},
      {1033, "Unterminated string constant"},
      {1034, "Unterminated comment"},
      {1037, "Invalid use of 'Me' keyword"},
      {1038, "'loop' without 'do'"},
      {1039, "Invalid 'exit' statement"},
      {1040, "Invalid 'for' loop control variable"},
      {1041, "Name redefined"},
      {1042, "Must be first statement on the line"},
      {1043, "Cannot assign to non-ByVal argument"},
      {1044, "Cannot use parentheses when calling a Sub"},
      {1045, "Expected literal constant"},
      {1046, "Expected 'In'"},
      {1047, "Expected 'Class'"},
      {1048, "Must be defined inside a Class"},
      {1049, "Expected Let or Set or Get in property declaration"},
      {1050, "Expected 'Property'"},
      {1051, "Number of arguments must be consistent across properties specification"},
      {1052, "Cannot have multiple default property/method in a Class"},
      {1053, "Class initialize or terminate do not have arguments"},
      {1054, "Property set or let must have at least one argument"},
      {1055, "Unexpected 'Next'"},
      {1056, "'Default' can be specified only on 'Property' or 'Function' or 'Sub'"},
      {1057, "'Default' specification must also specify 'Public'"},
      {1058, "'Default' specification can only be on Property Get"},
      {1100, "The script ran longer than the host allows and was stopped"},
  };
  return table;
}

}  // namespace

// Three steps: this file's table, then vel::errorText, then a fixed fallback when that gives an
// empty text. For example 1002 yields "Syntax error" from the table, while a number neither source
// knows yields "Unknown runtime error".
std::string_view errorMessage(int number) {
  const auto& table = compileMessages();
  if (const auto it = table.find(number); it != table.end()) return it->second;
  const std::string_view text = vel::errorText(number);
  return text.empty() ? std::string_view("Unknown runtime error") : text;
}

// Both bounds are exclusive, so 1001 through 1099 count. 1100, the budget stop, falls outside and
// is labelled a run-time error even though its text sits in the compilation table.
bool isCompileError(int number) {
  return number > 1000 && number < 1100;
}

// The standard text is looked up once here and stored in the base; the source is chosen by the
// same range test as isCompileError.
ScriptError::ScriptError(int number)
    : vel::VelError(number, std::string(errorMessage(number))),
      m_source(isCompileError(number) ? kCompileSource : kRuntimeSource) {}

// An empty source (the default argument) is replaced with the standard one for the number, so
// every ScriptError carries a source; a given source, such as "ScriptControl" from the host, is
// kept as is.
ScriptError::ScriptError(int number, std::string description, std::string source)
    : vel::VelError(number, std::move(description)), m_source(std::move(source)) {
  if (m_source.empty()) m_source = isCompileError(number) ? kCompileSource : kRuntimeSource;
}

// Both overloads throw by value; the second keeps the caller's description and lets the
// constructor pick the source.
void raise(int number) {
  throw ScriptError(number);
}
void raise(int number, std::string description) {
  throw ScriptError(number, std::move(description));
}

}  // namespace script
