// The per-user configuration folder: where the program keeps what Windows kept in its own folder
// and in the registry ($XDG_CONFIG_HOME/VelAsst/, by default ~/.config/VelAsst/).
#pragma once

#include <filesystem>

namespace win {

// The folder, created on demand (with its parents). An empty or relative $XDG_CONFIG_HOME is
// ignored, as the XDG rules say; without $HOME the current folder's ".config" is used.
// Throws vel::VelError 76 when the folder cannot be created.
std::filesystem::path configFolder();

// The same folder without creating it.
std::filesystem::path configFolderPath();

}  // namespace win
