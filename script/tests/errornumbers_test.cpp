/*
 * Compares the program's error texts with the script host's messages number by number. Shared
 * run-time numbers read the same on both sides, compilation-only numbers have an empty program
 * text, and an unlisted number gets the host's fallback text. A ScriptError's source follows the
 * kind of its number.
 */
#include "base/ErrorNumbers.h"

#include <gtest/gtest.h>

#include "script/ScriptError.h"

// One table: the program's run-time numbers, and the script host's compilation errors on top.
TEST(ErrorNumbers, TextsComeFromOneTableThatTheScriptHostExtends) {
  struct Case {
    int number;
    const char* programText;
    const char* scriptText;
  };
  const Case cases[] = {
      {vel::kErrTypeMismatch, "Type mismatch", "Type mismatch"},
      {vel::kErrObjectNotSet, "Object variable not set", "Object variable not set"},
      {vel::kErrDllEntryPoint, "Specified DLL function not found", "Specified DLL function not found"},
      {script::kErrSyntax, "", "Syntax error"},
      {script::kErrExpectedRBracket, "", "Expected ']'"},
      {script::kErrScriptTimeout, "", "The script ran longer than the host allows and was stopped"},
      {12345, "", "Unknown runtime error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(vel::errorText(c.number), c.programText) << c.number;
    EXPECT_EQ(script::errorMessage(c.number), c.scriptText) << c.number;
  }
  // Both namespaces must name the same number for an invalid call.
  EXPECT_EQ(script::kErrInvalidCall, vel::kErrInvalidCall);
  EXPECT_EQ(script::ScriptError(vel::kErrNoSuchMember).source(), script::kRuntimeSource);
  EXPECT_EQ(script::ScriptError(script::kErrSyntax).source(), script::kCompileSource);
}
