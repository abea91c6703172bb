// The shell's special folders, by their Windows folder numbers, on an XDG desktop.
#pragma once

#include <filesystem>
#include <optional>

namespace win {

// Folder numbers the programs ask for.
enum SpecialFolder : int {
  kFavorites = 6,
  kStartMenu = 11,
  kDesktop = 16,
  kCommonStartMenu = 22,
  kCommonFavorites = 31,
};

// The folder standing in for the special folder `number`, when it exists:
//   11 start menu            -> $XDG_DATA_HOME/applications (~/.local/share/applications)
//   16 desktop               -> the XDG desktop folder (~/Desktop by default)
//   22 all users' start menu -> /usr/share/applications
// Favourites (6, 31) have no folder on this system; unknown numbers and missing folders give
// nothing.
std::optional<std::filesystem::path> specialFolderPath(int number);

}  // namespace win
