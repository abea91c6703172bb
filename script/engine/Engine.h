// The interpreter behind the script host: compiled modules, global names, frames and calls.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "script/Builtins.h"
#include "script/Context.h"
#include "script/Object.h"
#include "script/Value.h"

namespace script {

class Runtime;

class Engine {
 public:
  explicit Engine(const Builtins& library);
  ~Engine();

  // Compiles (or takes from the cache) and installs code, then runs its top-level statements.
  void addCode(std::string_view code);
  // Compiles code ahead of its addCode, which then starts at once. Throws as addCode does for a
  // compilation error.
  void compileAhead(std::string_view code);
  // Runs a procedure by name; error 35 when there is none, 450 on a wrong argument count.
  Value run(std::string_view name, Args args);
  void executeStatement(std::string_view code);
  Value eval(std::string_view expression);
  void addObject(std::string_view name, Ref<Object> object);

  Context& context();
  void setStepBudget(uint64_t statements);
  void setTimeBudget(std::chrono::milliseconds limit);

 private:
  std::unique_ptr<Runtime> m_rt;
};

}  // namespace script
