// Where the settings live: "VelAsst.ini" in the Windows folder (the per-user configuration folder)
// and the per-user copies "<UsersName>.vla" in the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core {

class App;

inline constexpr const char* kSettingsSection = "Brivo Vel Assistant";
inline constexpr const char* kSettingsFileName = "VelAsst.ini";
// The registry application key of this release and the section of its switches.
inline constexpr const char* kRegistryApplication = "Brivo Vel Assistant 5.0";
inline constexpr const char* kRegistryConfigSection = "Config";

// "VelAsst.ini" in the Windows folder (the configuration folder, created on demand). Throws
// VelError 76 when that folder cannot be had.
std::filesystem::path settingsFilePath();

// The program folder: the application's VelDir, or the current folder before it is set.
std::filesystem::path programFolder(const App& app);

// The user's name as one file-name component: path separators, NUL and other control characters
// become "_", so the name can neither leave the folder nor name another file. The result is the
// name's UTF-8 form, as the file system stores names.
std::string userFileComponent(std::string_view usersName);

// "<UsersName>.vla" in the program folder.
std::filesystem::path userSettingsPath(const App& app, std::string_view usersName);

// Names (Windows-1252, without folder) of the per-user settings files in the folder: every regular
// file whose name ends in ".vla" in any letter case, sorted.
std::vector<std::string> userSettingsFiles(const std::filesystem::path& folder);

}  // namespace core
