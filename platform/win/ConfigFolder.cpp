// The per-user configuration folder.
#include "platform/win/ConfigFolder.h"

#include <cstdlib>
#include <system_error>

#include "base/VelError.h"

namespace win {

namespace fs = std::filesystem;

namespace {

// With $XDG_CONFIG_HOME unset and $HOME at /home/u the result is /home/u/.config; a relative value
// such as "cfg" is passed over for $HOME in the same way as an empty one.
fs::path configHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return xdg;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".config";
  return fs::path(".config");
}

}  // namespace

fs::path configFolderPath() {
  return configHome() / "VelAsst";
}

fs::path configFolder() {
  fs::path folder = configFolderPath();
  std::error_code ec;
  // Errors come back through ec rather than as exceptions; the is_directory check also rejects a
  // path that exists but is not a folder.
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    throw vel::VelError(vel::kErrPathNotFound, "Cannot create the configuration folder " + folder.string());
  }
  return folder;
}

}  // namespace win
