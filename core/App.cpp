// The application object.
#include "core/App.h"

#include <cstdio>
#include <cstdlib>

namespace core {

namespace {
App* g_current = nullptr;
}

App::App(std::shared_ptr<vel::Ui> ui, std::string appTitle)
    : m_ui(std::move(ui)), m_appTitle(std::move(appTitle)), m_previous(g_current) {
  g_current = this;
}

App::~App() { g_current = m_previous; }

std::tm App::systemLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

App& app() {
  if (!g_current) {
    std::fputs("core::app() used before the application object exists\n", stderr);
    std::abort();
  }
  return *g_current;
}

}  // namespace core
