// The catalogue of characters, skins and brains that the options dialog and the first-run wizard
// offer: the plug-in descriptions (".bvp") of the program folder and the 3-D character files
// (".htr") of the characters folder, read into growable lists.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace setup {

// One character: a face plug-in, an agent character or a 3-D character file.
struct FaceEntry {
  std::string Name;
  std::string Object;   // what becomes FaceClass
  std::string Startup;  // splash picture, becomes IntroBMP
  std::string Preview;  // preview picture of the characters folder, becomes FacePrvw
  std::string BGColor;  // nine digits, three each for red, green and blue
  bool AgentChar = false;
  bool Is3D = false;
};

struct SkinEntry {
  std::string Name;
  std::string About;
  std::string Author;
  std::string File;  // the description file's own name
  std::string SkinPic;
};

struct BrainEntry {
  std::string Name;
  std::string File;  // the brain script's file name
  std::string Language;
};

// The entries' names in order: the rows of a choice list.
template <typename Entry>
std::vector<std::string> entryNames(const std::vector<Entry>& entries) {
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const Entry& entry : entries) names.push_back(entry.Name);
  return names;
}

// How a face description's "AgentChar=" value is read: the options dialog takes any value that
// contains "TRUE", the wizard only the value "TRUE" itself (both without regard to case).
enum class AgentCharRule { ContainsTrue, IsTrue };

struct PluginCatalogue {
  std::vector<FaceEntry> Faces;  // sorted by name
  std::vector<SkinEntry> Skins;  // in the order of the folder listing
  std::vector<BrainEntry> Brains;
};

// Descriptions are read while fewer than this many faces came from them; after that no further
// description of any kind is read.
inline constexpr std::size_t kDescribedFaceLimit = 129;
// 3-D characters are added while fewer faces than this are listed.
inline constexpr std::size_t kFaceLimit = 256;
// Only this many leading bytes of a description are examined.
inline constexpr std::size_t kDescriptionHeadBytes = 4096;

// Scans the ".bvp" files of the program folder and the ".htr" files of the characters folder
// (both matched without regard to letter case, taken in case-blind name order) and sorts the
// faces by name. A description that cannot be read is skipped and logged.
PluginCatalogue scanPlugins(const std::filesystem::path& programFolder,
                            const std::filesystem::path& charactersFolder, AgentCharRule rule);

// The entries of a folder (folders left out) whose names end in `extension` (any letter case), in case-blind
// name order; empty when the folder cannot be listed.
std::vector<std::string> listFiles(const std::filesystem::path& folder, const std::string& extension);

// The first bytes of a file (at most kDescriptionHeadBytes); throws std::runtime_error when the
// file cannot be opened or read.
std::string readDescriptionHead(const std::filesystem::path& file);

// Adds what one description's text describes; returns true when it was a face.
bool addDescription(PluginCatalogue& catalogue, const std::string& fileName, const std::string& text,
                    AgentCharRule rule);

// The 3-D character of a ".htr" file name: "REX.HTR" is "Rex", preview "Rex.jpg", splash picture
// "Rexstart.jpg", object "REX.HTR", black background.
FaceEntry characterOfFile(const std::string& fileName);

// Orders the faces by the keys Name + two blanks + their position (from 1), compared by character
// code; faces of one name follow their positions compared as text (10 before 2).
void sortFacesByName(std::vector<FaceEntry>& faces);

}  // namespace setup
