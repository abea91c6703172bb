// Paths of stored data: backslashes from Windows data become '/', and file names are found
// case-blindly inside their folder, as they were on Windows.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vel {

namespace fs = std::filesystem;

// Turns every '\' of a stored path into '/'.
std::string fromStoredPath(std::string_view stored);

// `folder` / `name`, where each component of `name` (which may hold '\' or '/') is matched
// without regard to letter case when no entry has exactly that name. Components that match
// nothing are kept as given, so the result is also the path at which to create a new file.
fs::path resolveCaseBlind(const fs::path& folder, std::string_view name);

// The folder text with one trailing '/', as folder texts are handed around.
std::string withTrailingSeparator(std::string folder);

}  // namespace vel
