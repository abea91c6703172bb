// Face descriptions for agent characters.
#include "core/AssistantAgentPlugins.h"

#include <filesystem>
#include <string>
#include <vector>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "core/App.h"

namespace Assistant {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxCharacters = 128;

// Names of the character files, extension dropped, first letter upper case and the rest lower.
std::vector<std::string> characterNames(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // The file name is turned from UTF-8 into CP1252 before it is tested and built into a name.
    std::string file = vel::utf8ToCp1252(it->path().filename().string());
    // A name shorter than four characters cannot end in ".acs"; the extension matches in any
    // letter case, so "Merlin.ACS" counts too.
    if (file.size() < 4 || !vel::equalsNoCase(vel::right(file, 4), ".acs")) continue;
    if (!it->is_regular_file(ec)) continue;
    std::string name = vel::left(file, file.size() - 4);
    names.push_back(vel::toUpper(vel::left(name, 1)) + vel::toLower(vel::mid(name, 2)));
    // At most kMaxCharacters names are kept, in the order the directory lists them.
    if (names.size() == kMaxCharacters) break;
  }
  return names;
}

// Looks for the file name in the folder whatever its letter case; a folder that cannot be listed
// counts as not having it.
bool existsCaseBlind(const fs::path& folder, const std::string& fileName) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (vel::equalsNoCase(vel::utf8ToCp1252(it->path().filename().string()), fileName)) return true;
  }
  return false;
}

std::string description(const std::string& name) {
  // Ten lines that describe the character as a face; "object=" carries the character's name.
  return vel::joinLines({"[Brivo Vel Assistant 2.0 Plugin]", "[DO NOT MODIFY]", "Type=Face",
                         "Name=" + name + " MSAgent Character", "Speech=True", "AgentChar=True",
                         "Startup=velstrt.jpg", "Preview=nopreview.jpg", "object=" + name,
                         "BGColor=048048048"});
}

}  // namespace

void MakeAgentPlugins() {
  const std::string& characters = core::app().shared.CharactersFolder;
  // Without a characters folder setting no descriptions are made.
  if (characters.empty()) return;
  const fs::path agentFolder(vel::cp1252ToUtf8(characters));
  std::error_code ec;
  // Descriptions go into the current folder; when it cannot be found, nothing is written.
  fs::path here = fs::current_path(ec);
  if (ec) return;
  for (const auto& name : characterNames(agentFolder)) {
    // A name that reads "random" once trimmed and lower-cased never gets a description.
    if (name.empty() || vel::toLower(vel::trim(name)) == "random") continue;
    std::string fileName = name + ".bvp";
    // An existing description, in any letter case, is kept as it is.
    if (existsCaseBlind(here, fileName)) continue;
    try {
      // A failed write is dropped, so the remaining characters still get theirs.
      vel::writeFileAtomic(here / vel::cp1252ToUtf8(fileName), description(name));
    } catch (const vel::VelError&) {
    }
  }
}

}  // namespace Assistant
