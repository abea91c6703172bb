// The ProgID registry: which object each ProgID creates. The program registers its own objects
// (the brain, the dictionary look-up) beside the standard scripting ones, and hands the registry
// to the script host, so CreateObject and GetObject in scripts and the program's own creation
// go through one table.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "script/Context.h"
#include "script/Object.h"
#include "script/ScriptError.h"

namespace com {

using script::Object;
using script::Ref;

using Factory = std::function<Ref<Object>()>;

class Registry : public script::ObjectFactory {
 public:
  // A registry that already knows "Scripting.Dictionary", "Scripting.FileSystemObject" and
  // "VBScript.RegExp".
  Registry();

  // Registers (or replaces) the factory of a ProgID; ProgIDs are case-blind.
  void registerClass(std::string_view progId, Factory factory);
  void unregisterClass(std::string_view progId);
  bool isRegistered(std::string_view progId) const;
  // Makes a live object the one GetObject returns for the ProgID; a null object removes it.
  void registerRunning(std::string_view progId, Ref<Object> object);

  // A new object; error 429 when the ProgID is unknown or its factory gives nothing.
  Ref<Object> createObject(std::string_view progId) const;
  // The same, as the C++ interface the program expects; error 13 when the object lacks it.
  template <class Interface>
  Ref<Interface> createAs(std::string_view progId) const {
    Ref<Object> obj = createObject(progId);
    auto* typed = dynamic_cast<Interface*>(obj.get());
    if (!typed) script::raise(script::kErrTypeMismatch);
    return Ref<Interface>(typed);
  }
  // GetObject: with no path, the running object of the ProgID, else a new one; error 432 for a
  // path (objects are not loaded from files here), 429 for an unknown ProgID.
  Ref<Object> getObject(std::string_view path, std::string_view progId) const;

  script::Value create(script::Context& ctx, std::string_view progId) override;
  script::Value get(script::Context& ctx, std::string_view path, std::string_view progId) override;

 private:
  static std::string keyOf(std::string_view progId);

  std::map<std::string, Factory> m_factories;
  std::map<std::string, Ref<Object>> m_running;
};

}  // namespace com
