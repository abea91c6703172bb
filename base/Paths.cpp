// Paths of stored data.
#include "base/Paths.h"

#include <algorithm>

#include "base/Encoding.h"
#include "base/Text.h"

namespace vel {

std::string fromStoredPath(std::string_view stored) {
  std::string out(stored);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

namespace {

// The entry of `folder` named `component` in any letter case; the exact name wins. Files are
// named in UTF-8; an entry whose name is not UTF-8 (named by an earlier version straight from
// Windows-1252 text) is read as Windows-1252, so it is still found under its UTF-8 name.
fs::path findEntry(const fs::path& folder, const std::string& component) {
  std::error_code ec;
  fs::path exact = folder / component;
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string entry = it->path().filename().string();
    if (equalsNoCase(entry, component)) return folder / entry;
    if (!isUtf8(entry) && equalsNoCase(cp1252ToUtf8(entry), component)) return folder / entry;
  }
  return exact;
}

}  // namespace

bool isBareFileName(std::string_view name, std::string_view alsoRefused) {
  if (name.empty() || name == "." || name.find_first_of("/\\:") != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  if (!alsoRefused.empty() && name.find_first_of(alsoRefused) != std::string_view::npos) return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
}

std::optional<fs::path> bareFileIn(const fs::path& folder, std::string_view name,
                                   std::string_view alsoRefused) {
  if (!isBareFileName(name, alsoRefused)) return std::nullopt;
  return resolveCaseBlind(folder, name);
}

fs::path resolveCaseBlind(const fs::path& folder, std::string_view name) {
  std::string relative = fromStoredPath(name);
  fs::path result = relative.starts_with('/') ? fs::path("/") : folder;
  for (const auto& component : split(relative, "/")) {
    if (component.empty() || component == ".") continue;
    result = component == ".." ? result / ".." : findEntry(result, component);
  }
  return result;
}

std::string withTrailingSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace vel
