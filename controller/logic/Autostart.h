// Starting with the desktop session: an XDG autostart entry that starts the program with
// "-startup" in its program folder, kept in step with the registry switch "StartupAuto".
#pragma once

#include <filesystem>
#include <string>

namespace controller::Autostart {

// ~/.config/autostart/VelAsst.desktop (under $XDG_CONFIG_HOME when set).
std::filesystem::path entryPath();

// The entry's text: the program `executable` started with "-startup" in `programFolder`.
std::string entryText(const std::filesystem::path& executable, const std::filesystem::path& programFolder);

// Writes the entry (for the running program in the current folder) when `on`, removes it
// otherwise. Throws VelError when the entry cannot be written or removed.
void apply(bool on);

// apply() with the stored switch "StartupAuto" of the registry store.
void sync();

}  // namespace controller::Autostart
