// Points $XDG_CONFIG_HOME at a fresh temporary folder for one test and restores it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/TempDir.h"

namespace testing_support {

class ScopedConfigHome {
 public:
  ScopedConfigHome() {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) m_old = old;
    ::setenv("XDG_CONFIG_HOME", m_dir.path().c_str(), 1);
  }
  ~ScopedConfigHome() {
    if (m_old) {
      ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }
  ScopedConfigHome(const ScopedConfigHome&) = delete;
  ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

  // $XDG_CONFIG_HOME itself.
  const std::filesystem::path& home() const { return m_dir.path(); }
  // The program's configuration folder inside it (not created here).
  std::filesystem::path velFolder() const { return m_dir.path() / "VelAsst"; }

 private:
  TempDir m_dir;
  std::optional<std::string> m_old;
};

}  // namespace testing_support
