// Paths of stored data: backslashes from Windows data become '/', and file names are found
// case-blindly inside their folder, as they were on Windows.
#pragma once

#include <filesystem>
#include <optional>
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

// True when `name` is a bare file name that can only name an entry of the folder it is looked up
// in: not empty nor ".", no folder separator ('/' or '\\'), no drive colon, no "..", no control
// character, and none of the characters of `alsoRefused`.
bool isBareFileName(std::string_view name, std::string_view alsoRefused = {});

// The file of `folder` that the bare name names, found case-blindly; nothing for any other name.
std::optional<fs::path> bareFileIn(const fs::path& folder, std::string_view name,
                                   std::string_view alsoRefused = {});

// The folder text with one trailing '/', as folder texts are handed around.
std::string withTrailingSeparator(std::string folder);

}  // namespace vel
