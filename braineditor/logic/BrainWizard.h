// What the brain creator wizard checks and makes: the two names cleaned and checked, then a new
// brain script from the template with its data folder holding the default data set and a readme.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/RegistryStore.h"

namespace braineditor {

inline constexpr const char kMsgNoName[] = "You must name this project";
inline constexpr const char kMsgNoSubfolder[] = "You must name a subfolder";
inline constexpr const char kMsgTwoWords[] = "The subfolder name can only be 1 word.";
inline constexpr const char kMsgNotAName[] =
    "The subfolder name must be a plain folder name, without \"/\", \"\\\" or \":\".";
inline constexpr const char kMsgExists[] =
    "A brain project with this name already exists. Please choose a different name.";

// The names of the default data set, in the order they are copied.
const std::vector<std::string>& defaultBrainFiles();

struct WizardNames {
  std::string brainName;  // Text1, cleaned
  std::string subFolder;  // Text2, cleaned
};

// Both names through RemovePunctuation and trimmed, as the boxes then show them.
WizardNames cleanWizardNames(const std::string& brainName, const std::string& subFolder);

// The first of `folders` that holds the template brain: the script "vel5.bvp" and its data folder
// "DefBrain" (in any letter case). Nothing when none does.
std::optional<std::filesystem::path> templateFolder(const std::vector<std::filesystem::path>& folders);
// What the wizard says when it opens without a template brain, naming every folder it looked in.
std::string missingTemplateMessage(const std::vector<std::filesystem::path>& folders);

// Where new brains are made: the folder the editor was started in when it can be written to, else
// the user's home folder.
std::filesystem::path newBrainFolder(const std::filesystem::path& startFolder,
                                     const std::filesystem::path& home);
// The assistant's program folder as the assistant records it at each start (the folder whose brains
// its brain options list); nothing before it first ran.
std::optional<std::filesystem::path> velProgramFolder(const win::RegistryStore& registry);
// Whether a brain made in `folder` shows in the assistant's brain options.
bool showsInVelsOptions(const std::filesystem::path& folder,
                        const std::optional<std::filesystem::path>& velFolder);
// The wizard's last page: where the new brain will be made.
std::string wizardFolderText(const std::filesystem::path& folder);
// What the editor says once the new brain is open: where it was made, and whether the assistant
// lists it (and where the assistant looks when it does not).
std::string newProjectMessage(const std::filesystem::path& script,
                              const std::optional<std::filesystem::path>& velFolder);

// The message of the first check the names fail in `brainFolder`; nothing when they pass.
std::optional<std::string> wizardCheck(const std::filesystem::path& brainFolder, const WizardNames& names);

// The question to ask when the data folder exists already (without a script of that name); nothing
// when it does not exist.
std::optional<std::string> existingFolderQuestion(const std::filesystem::path& brainFolder,
                                                  const WizardNames& names);

// The new script's text: the four header lines, then the template from its fifth line on.
std::string newScriptText(const WizardNames& names, const std::string& templateText);

// Makes the project in `brainFolder` from "vel5.bvp" and "DefBrain" in `templateFolder`: the data
// folder with the default files that exist and "readme.txt", then the script. Returns the script's
// path.
// Throws vel::VelError when the template cannot be read or the folder or the script cannot be
// made; then nothing of the new project is left behind (a folder that existed before stays).
std::filesystem::path createBrainProject(const std::filesystem::path& templateFolder,
                                         const std::filesystem::path& brainFolder, const WizardNames& names,
                                         const std::string& createdAt);

}  // namespace braineditor
