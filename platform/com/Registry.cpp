// The ProgID registry and the factory behind CreateObject / GetObject.
#include "platform/com/Registry.h"

#include "base/Text.h"
#include "script/StandardObjects.h"

namespace com {

namespace {
// The error GetObject raises for any file path.
constexpr int kErrNoFileOrClass = 432;
}

Registry::Registry() {
  for (const char* progId : {"Scripting.Dictionary", "Scripting.FileSystemObject", "VBScript.RegExp"}) {
    // Each factory captures its own copy of the ProgID and builds the standard object from that
    // name.
    const std::string id = progId;
    registerClass(id, [id] { return script::createStandardObject(id); });
  }
}

std::string Registry::keyOf(std::string_view progId) {
  // Keys are trimmed and upper-cased, so " scripting.dictionary" and "Scripting.Dictionary" find
  // the same entry.
  return vel::toUpper(vel::trim(progId));
}

void Registry::registerClass(std::string_view progId, Factory factory) {
  // A second registration of the same key overwrites the first.
  m_factories[keyOf(progId)] = std::move(factory);
}

void Registry::unregisterClass(std::string_view progId) {
  m_factories.erase(keyOf(progId));
}

bool Registry::isRegistered(std::string_view progId) const {
  return m_factories.count(keyOf(progId)) != 0;
}

void Registry::registerRunning(std::string_view progId, Ref<Object> object) {
  // A null object clears the running entry instead of storing null.
  if (object)
    m_running[keyOf(progId)] = std::move(object);
  else
    m_running.erase(keyOf(progId));
}

Ref<Object> Registry::createObject(std::string_view progId) const {
  const auto it = m_factories.find(keyOf(progId));
  // A registered but empty factory counts as unknown, giving error 429.
  if (it == m_factories.end() || !it->second) script::raise(script::kErrCantCreateObject);
  Ref<Object> obj = it->second();
  // A factory that returns null also gives error 429.
  if (!obj) script::raise(script::kErrCantCreateObject);
  return obj;
}

Ref<Object> Registry::getObject(std::string_view path, std::string_view progId) const {
  // A non-blank path is refused before the ProgID is even looked at.
  if (!vel::trim(path).empty())
    script::raise(kErrNoFileOrClass, "File name or class name not found during Automation operation");
  const auto it = m_running.find(keyOf(progId));
  // The registered running object itself is returned, shared between callers. Without one,
  // createObject decides, so an unknown ProgID gives 429.
  if (it != m_running.end()) return it->second;
  return createObject(progId);
}

// The script-facing entry points wrap the same objects as script values; the context is not used.
script::Value Registry::create(script::Context&, std::string_view progId) {
  return script::Value::object(createObject(progId));
}

script::Value Registry::get(script::Context&, std::string_view path, std::string_view progId) {
  return script::Value::object(getObject(path, progId));
}

}  // namespace com
