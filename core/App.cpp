// The application object.
#include "core/App.h"

#include <cstdio>
#include <cstdlib>

#include "base/VelError.h"
#include "platform/win/modRegistry.h"

namespace core {

namespace {
// The newest living App. Each App keeps the one before it, so nested lifetimes unwind back to the
// outer one.
App* g_current = nullptr;
}

App::App(std::shared_ptr<vel::Ui> ui, std::string appTitle)
    : m_ui(std::move(ui)), m_appTitle(std::move(appTitle)), m_previous(g_current) {
  g_current = this;
}

App::~App() {
  g_current = m_previous;
}

std::tm App::systemLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills `local` with the local time without sharing a static buffer.
  localtime_r(&now, &local);
  return local;
}

namespace {

template <class T>
T& provided(const std::shared_ptr<T>& object) {
  // A missing object becomes error 91 rather than a null dereference.
  if (!object) throw vel::VelError(vel::kErrObjectNotSet, "Object variable or With block variable not set");
  return *object;
}

}  // namespace

brain::Brain& App::brain() {
  return provided(m_brain);
}
script::ScriptControl& App::VelScript() {
  return provided(m_velScript);
}
SkillServices& App::skills() {
  return provided(m_skills);
}
CommandSink& App::commands() {
  return provided(m_commands);
}

std::string App::webAddress() const {
  return modRegistry::GetRegSetting(kApplicationKey, "Config", "WebAddress", kDefaultWebAddress);
}

App& app() {
  // Aborts instead of throwing, since no caller could go on without the application object.
  if (!g_current) {
    std::fputs("core::app() used before the application object exists\n", stderr);
    std::abort();
  }
  return *g_current;
}

}  // namespace core
