// The script engine's one failure type, and the language's standard error numbers and texts.
#pragma once

#include <string>
#include <string_view>

#include "base/ErrorNumbers.h"
#include "base/VelError.h"

namespace script {

// The run-time's error numbers are the program's own (base/ErrorNumbers.h); the engine adds the
// compilation errors (1001..1058) and its budget stop.
using enum vel::ErrorNumber;

enum ErrorCode : int {
  kErrExpectedRBracket = 1007,
  kErrSyntax = 1002,
  kErrExpectedColon = 1003,
  kErrExpectedLParen = 1005,
  kErrExpectedRParen = 1006,
  kErrExpectedIdentifier = 1010,
  kErrExpectedEquals = 1011,
  kErrExpectedIf = 1012,
  kErrExpectedTo = 1013,
  kErrExpectedEnd = 1014,
  kErrExpectedFunction = 1015,
  kErrExpectedSub = 1016,
  kErrExpectedThen = 1017,
  kErrExpectedWend = 1018,
  kErrExpectedLoop = 1019,
  kErrExpectedNext = 1020,
  kErrExpectedCase = 1021,
  kErrExpectedSelect = 1022,
  kErrExpectedExpression = 1023,
  kErrExpectedStatement = 1024,
  kErrExpectedEndOfStatement = 1025,
  kErrExpectedInteger = 1026,
  kErrExpectedWhileUntil = 1027,
  kErrExpectedWhileUntilEos = 1028,
  kErrExpectedWith = 1029,
  kErrIdentifierTooLong = 1030,
  kErrInvalidNumber = 1031,
  kErrInvalidCharacter = 1032,
  kErrUnterminatedString = 1033,
  kErrInvalidMe = 1037,
  kErrLoopWithoutDo = 1038,
  kErrInvalidExit = 1039,
  kErrInvalidForVariable = 1040,
  kErrNameRedefined = 1041,
  kErrMustBeFirstStatement = 1042,
  kErrParensOnSubCall = 1044,
  kErrExpectedLiteral = 1045,
  kErrExpectedIn = 1046,
  kErrExpectedClass = 1047,
  kErrMustBeInClass = 1048,
  kErrExpectedLetSetGet = 1049,
  kErrExpectedProperty = 1050,
  kErrInconsistentPropertyArgs = 1051,
  kErrMultipleDefault = 1052,
  kErrInitTermArgs = 1053,
  kErrPropertyNeedsArg = 1054,
  kErrUnexpectedNext = 1055,
  kErrDefaultOnlyOnMember = 1056,
  kErrDefaultNeedsPublic = 1057,
  kErrDefaultOnlyOnGet = 1058,
  // The host stopped a script that ran past its step or time budget. Scripts cannot trap it.
  kErrScriptTimeout = 1100,
};

// The standard text of an error number; "Unknown runtime error" when it has none.
std::string_view errorMessage(int number);
// True for the compilation errors (1001..1099).
bool isCompileError(int number);

// Source texts of the Err object.
inline constexpr std::string_view kRuntimeSource = "Microsoft VBScript runtime error";
inline constexpr std::string_view kCompileSource = "Microsoft VBScript compilation error";

// The exception every part of the engine throws. Built from a number alone it takes the
// standard text. line/column are 1-based; 0 when unknown (the engine fills them in as the
// error passes the statement that raised it).
class ScriptError : public vel::VelError {
 public:
  explicit ScriptError(int number);
  ScriptError(int number, std::string description, std::string source = {});

  const std::string& source() const { return m_source; }
  int line() const { return m_line; }
  int column() const { return m_column; }
  // The text of the statement or line at fault (syntax errors).
  const std::string& text() const { return m_text; }

  void setSource(std::string s) { m_source = std::move(s); }
  void setPosition(int line, int column) {
    m_line = line;
    m_column = column;
  }
  void setText(std::string t) { m_text = std::move(t); }
  // A fatal error (the host's budget ran out) passes On Error Resume Next untouched.
  bool fatal() const { return m_fatal; }
  void setFatal() { m_fatal = true; }

 private:
  bool m_fatal = false;
  std::string m_source;
  int m_line = 0;
  int m_column = 0;
  std::string m_text;
};

// Throws ScriptError(number) with the standard text.
[[noreturn]] void raise(int number);
[[noreturn]] void raise(int number, std::string description);

}  // namespace script
