// Special folders through Qt's XDG lookup.
#include "platform/win/SpecialFolders.h"

#include <QStandardPaths>
#include <system_error>

namespace win {

namespace fs = std::filesystem;

namespace {

// The error_code overload makes a missing or unreadable path give nothing instead of throwing; an
// empty path (an unknown location) also gives nothing.
std::optional<fs::path> existingFolder(const fs::path& folder) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

// Qt's text becomes the path through toStdString, as UTF-8 bytes.
fs::path writableLocation(QStandardPaths::StandardLocation location) {
  return fs::path(QStandardPaths::writableLocation(location).toStdString());
}

}  // namespace

// kFavorites, kCommonFavorites and any other number reach the default and give nothing.
std::optional<fs::path> specialFolderPath(int number) {
  switch (number) {
    case kStartMenu:
      return existingFolder(writableLocation(QStandardPaths::ApplicationsLocation));
    case kDesktop:
      return existingFolder(writableLocation(QStandardPaths::DesktopLocation));
    case kCommonStartMenu:
      return existingFolder("/usr/share/applications");
    default:
      return std::nullopt;
  }
}

}  // namespace win
