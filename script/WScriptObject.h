// The WScript object of the command-line runner: Echo, Arguments, Quit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "script/Object.h"

namespace script {

// Thrown by WScript.Quit; passes through the host to whoever runs the script.
struct QuitRequest {
  int exitCode = 0;
};

class WScriptObject : public Object {
 public:
  // echo receives each Echo line (arguments joined by blanks, no line end).
  WScriptObject(std::vector<std::string> arguments, std::function<void(const std::string&)> echo);
  std::string typeName() const override { return "Object"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

 private:
  Ref<Object> m_arguments;
  std::function<void(const std::string&)> m_echo;
};

}  // namespace script
