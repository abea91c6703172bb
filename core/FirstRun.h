// The choices a first run makes before the user has a settings file: the default brain.
#pragma once

#include <string>

namespace core {

struct Options;

inline constexpr const char* kDefaultBrainName = "Brivo Vel 5.0 Default Brain";
inline constexpr const char* kDefaultBrainFile = "vel5.bvp";
inline constexpr const char* kDefaultBrainLanguage = "VBScript";
inline constexpr const char* kDefaultFaceClass = "VelFaceAsst.UVelFace";

// Selects the default brain: its display name, its script file and the script's language.
void SelectDefaultBrain(Options& options);

// Loads the settings at start-up. When there is no settings file yet, the default brain is
// selected, speech output is on, the 2-D face is shown at full size on white, and the names are
// "User" and "Vel", so a fresh program folder
// answers aloud with the brain and face it ships with; an existing settings file is taken exactly as the
// loader reads it.
void LoadStartupOptions();

// The brain script file the start-up runs: the one the settings name, or the default brain's when
// there is no settings file yet. Known once the settings loader has read the file's keys, before
// its wait.
std::string StartupScriptFile();

}  // namespace core
