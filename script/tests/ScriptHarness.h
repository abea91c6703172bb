// Runs script texts for the tests: a host with a WScript object whose Echo lines are collected.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "script/Builtins.h"
#include "script/ScriptControl.h"
#include "script/ScriptError.h"

namespace script_test {

// The number of the script error the call raises; 0 when it raises none.
inline int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const script::ScriptError& e) {
    return e.number();
  }
  return 0;
}

// The standard table plus the few inspection functions the language tests lean on, where the
// library does not (yet) provide them.
const script::Builtins& testLibrary();

struct RunResult {
  bool ok = false;
  std::string output;  // Echo lines, each ended by "\n"
  script::ScriptErrorInfo error;
};

// A host with WScript.Echo writing into `output`.
class Host {
 public:
  Host();
  script::ScriptControl control;
  std::string output;
};

RunResult runScript(const std::string& code);

// One row of a conformance table: a script and the lines it must echo.
struct EchoCase {
  const char* name;
  const char* code;
  const char* expected;
};

std::string echoCaseName(const testing::TestParamInfo<EchoCase>& c);

// One row of a whole-script table: the script defines Main, whose text result is compared.
struct MainCase {
  const char* name;
  const char* code;
  const char* expected;  // Main's result, or "Err:n"
};

// Adds the code to the host and runs Main: its text, or "Err:n" for a failure.
std::string runMain(script::ScriptControl& host, const char* code);
std::string runMain(const char* code);

// Runs the row's script and checks that it ran without error and echoed the expected lines.
void expectEchoes(const EchoCase& c);

}  // namespace script_test
