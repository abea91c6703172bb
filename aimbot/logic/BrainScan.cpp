// The brains offered in the sign-on window.
#include "aimbot/logic/BrainScan.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "base/Text.h"
#include "braintools/Module1.h"

namespace aimbot {

std::vector<BrainPluginEntry> scanBrains(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // Iteration stops at the first error, so a missing or unreadable folder gives an empty list.
  // Only regular files ending in ".bvp" with a name before it are collected.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.size() > 4 && vel::equalsNoCase(name.substr(name.size() - 4), ".bvp") &&
        it->is_regular_file(error))
      files.push_back(it->path());
  }
  // All paths share the folder, so sorting them orders by file name, byte by byte with case.
  std::sort(files.begin(), files.end());
  std::vector<BrainPluginEntry> brains;
  for (const auto& file : files) {
    // The 128 limit counts accepted brains, not files read.
    if (brains.size() == kMaxBrains) break;
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.bad()) continue;
    // A file shorter than 4096 bytes keeps only the bytes actually read.
    head.resize(static_cast<size_t>(in.gcount()));
    if (Module1::GetHeaderValue(head, "Type=") != "Brain") continue;
    brains.push_back({Module1::GetHeaderValue(head, "Name="), file.filename().string()});
  }
  return brains;
}

int findBrain(const std::vector<BrainPluginEntry>& brains, const std::string& file) {
  // Both sides are trimmed and upper-cased, so " VEL5.bvp" finds "vel5.BVP".
  const std::string wanted = vel::toUpper(vel::trim(file));
  for (size_t i = 0; i < brains.size(); ++i)
    if (vel::toUpper(vel::trim(brains[i].file)) == wanted) return static_cast<int>(i);
  return -1;
}

}  // namespace aimbot
