// Calls on objects by member name from C++, as scripts make them: the arguments are passed by
// reference, so the caller reads the object's changes back from its own vector.
#pragma once

#include <string_view>
#include <vector>

#include "script/Context.h"
#include "script/Object.h"

namespace com {

// A context for calls made from C++ rather than from a running script: no UI, no factory, and
// no script procedures to call back.
class HostContext : public script::Context {
 public:
  script::Value callProcedure(std::string_view name, script::Args args) override;
};

// Calls a method (or reads a property) by name; `args` are updated in place. Error 438 when
// the object has no such member.
script::Value callByName(script::Object& obj, std::string_view member, std::vector<script::Value>& args);
script::Value callByName(script::Object& obj, std::string_view member);
// Reads / assigns a property by name.
script::Value getProperty(script::Object& obj, std::string_view member);
void setProperty(script::Object& obj, std::string_view member, script::Value value);

}  // namespace com
