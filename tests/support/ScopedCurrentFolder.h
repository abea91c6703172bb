// Changes the current folder for one test and changes it back afterwards, also when the test
// fails half-way.
#pragma once

#include <filesystem>

namespace testing_support {

class ScopedCurrentFolder {
 public:
  ScopedCurrentFolder() : m_old(std::filesystem::current_path()) {}
  explicit ScopedCurrentFolder(const std::filesystem::path& folder) : ScopedCurrentFolder() { enter(folder); }
  ~ScopedCurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(m_old, ignored);
  }
  ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
  ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

  void enter(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
  // The folder that was current before.
  const std::filesystem::path& previous() const { return m_old; }

 private:
  std::filesystem::path m_old;
};

}  // namespace testing_support
