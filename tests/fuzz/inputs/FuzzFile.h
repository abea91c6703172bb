// A private folder for the fuzz inputs that are read from files: made once per process, left to
// the system's temporary folder clean-up.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz_input {

inline const std::filesystem::path& folder() {
  static const std::filesystem::path made = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "vel-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) __builtin_trap();
    return std::filesystem::path(pattern);
  }();
  return made;
}

// Writes the bytes to the file of that name in the folder, replacing what it held.
inline std::filesystem::path writeFile(std::string_view name, std::string_view bytes) {
  const std::filesystem::path file = folder() / name;
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
  return file;
}

// The input cut at its first NUL byte: the part before it, and the rest after it.
inline std::pair<std::string_view, std::string_view> splitAtNul(std::string_view bytes) {
  const size_t nul = bytes.find('\0');
  if (nul == std::string_view::npos) return {bytes, {}};
  return {bytes.substr(0, nul), bytes.substr(nul + 1)};
}

}  // namespace fuzz_input
