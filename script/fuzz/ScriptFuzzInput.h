// What the script fuzzers do with one input; the regression test replays saved inputs the same way.
#pragma once

#include <chrono>
#include <string_view>
#include <vector>

#include "script/ScriptControl.h"
#include "script/engine/Parser.h"

namespace script_fuzz {

// Global names for compiling without an engine.
class Names : public script::GlobalNames {
 public:
  int32_t intern(std::string_view) override { return m_next++; }

 private:
  int32_t m_next = 0;
};

// Compiles the input as a whole text and as one expression; errors are expected, crashes not.
inline void parseInput(std::string_view code) {
  Names names;
  try {
    script::compileModule(code, names, script::Builtins::standard());
  } catch (const script::ScriptError&) {
  }
  try {
    script::compileSnippet(code, true, names, script::Builtins::standard(), nullptr);
  } catch (const script::ScriptError&) {
  }
}

// Adds the input to a host with a small budget, runs the procedures scripts usually offer,
// adds it again (the cached path) and evaluates it as an expression.
inline void runInput(std::string_view code) {
  script::ScriptControl host;
  host.setStepBudget(20000);
  host.setTimeBudget(std::chrono::milliseconds(1000));
  host.AddCode(code);
  std::vector<script::Value> args{script::Value::string("hello"), script::Value::integer(3)};
  host.Run("F", args);
  std::vector<script::Value> one{script::Value::string("x")};
  host.Run("GetResponse", one);
  host.AddCode(code);
  host.Eval(code);
  host.ExecuteStatement(code);
}

}  // namespace script_fuzz
