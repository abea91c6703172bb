// The brains offered in the sign-on window: the brain scripts of the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace aimbot {

struct BrainPluginEntry {
  std::string name;  // "Name=" of the script header
  std::string file;  // the file name in the folder
};

inline constexpr size_t kMaxBrains = 128;

// Every "*.bvp" file of the folder (any letter case) in name order whose header gives "Type="
// exactly "Brain", read from its first 4096 bytes. A file that cannot be read is left out, and so
// is every brain beyond the 128th.
std::vector<BrainPluginEntry> scanBrains(const std::filesystem::path& folder);

// The index of the entry whose file name equals `file` (trimmed, any letter case); -1 if none.
int findBrain(const std::vector<BrainPluginEntry>& brains, const std::string& file);

}  // namespace aimbot
