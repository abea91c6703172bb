// Reads tokens into the compiled form, resolving every name once a procedure is read whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "script/Builtins.h"
#include "script/engine/Ast.h"

namespace script {

// The engine's global names: each name gets one id for the engine's lifetime.
class GlobalNames {
 public:
  virtual ~GlobalNames() = default;
  virtual int32_t intern(std::string_view name) = 0;
};

// Compiles a whole text. Throws ScriptError (a compilation error with line, column and text).
std::unique_ptr<Module> compileModule(std::string_view text, GlobalNames& globals, const Builtins& lib);

// Compiles statements (or one expression) to run in the scope of `scope` (null: the global
// level). Names of the scope's locals resolve to its slots; new hidden slots follow them. In a
// procedure, `callNames` (upper-cased) are the variables earlier Execute'd code made in the
// running call; they and the names this text makes get slots after the scope's own.
std::unique_ptr<Snippet> compileSnippet(std::string_view text, bool expression, GlobalNames& globals,
                                        const Builtins& lib, const Procedure* scope,
                                        const std::vector<std::string>& callNames = {});

}  // namespace script
