// The brain script's header and menu block as the brain editor reads them: header values, the
// menu entries, the data folder and its path, the readme entry, and the list of open editors.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace braintools {

// Limits of what the editor reads of a script: a longer file or line is refused with an error
// that names the file (and the line).
inline constexpr std::size_t kMaxScriptBytes = 16u << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 1u << 20;
inline constexpr std::size_t kMaxMenuEntries = 32767;
// How much of a ".bvp" file the Open dialog reads for its header.
inline constexpr std::size_t kOpenListHeaderBytes = 4096;

// The editor types of the data files, by the menu entry's type keyword.
enum class BrainFileType {
  Unknown,
  SENTENCELIST,
  SENTGEN,
  KEYWORDBRAIN,
  TOPICSEARCH,
  TOPICSEARCHTRUE,
  TOPICSEARCHFIXED,
  SUBSTITUTION,
  QABRAIN,
  TOPICFOCUS,
};

// The type of a keyword, recognised after trimming and upper-casing; Unknown for anything else.
BrainFileType brainFileType(std::string_view Type);

// One "Menu=" line: four fields split at ";" (a missing field is ""). Fields keep their blanks;
// they are trimmed where they are used.
struct BrainMenuEntry {
  std::string File;
  std::string Caption;
  std::string Description;
  std::string Type;
  // The script's line that held the entry (from 1); 0 for the empty and the readme entry.
  int line = 0;
  // Why `File` may not be opened (a name outside the data folder); "" when it may.
  std::string refusal;

  bool isSubmenu() const;  // File is the marker "SUBMENU"
  bool isDivider() const;  // File is the marker "DIVIDER"
  BrainFileType fileType() const { return brainFileType(Type); }
  bool operator==(const BrainMenuEntry&) const = default;
};

// The brain author's readme, the last entry of every project's table.
BrainMenuEntry readmeEntry();

// What the editor takes from a brain script.
struct BrainScriptHeader {
  // The "DataFolder=" value; "" means the script's own folder.
  std::string DataFolder;
  // `MenuEntries` numbered from 1: for a block of n entries, entries 1 to n in file order, an
  // empty entry n + 1 and the readme as entry n + 2 (index 0 holds entry 1).
  std::vector<BrainMenuEntry> MenuEntries;

  std::size_t blockEntries() const { return MenuEntries.size() - 2; }
  // Entry `number` (from 1); nothing outside the table.
  const BrainMenuEntry* entry(int number) const;
};

// Reads the header and menu block of a script's text; `fileName` names it in errors. The lines
// read are every line that holds "DataFolder", and every line from the first that holds
// "MenuBegin" on, up to (without) the first line that holds "MenuEnd" (all three found in any
// letter case anywhere in a line). Entries run from the first "Menu=" of those lines to the
// first whose value is empty. Throws vel::VelError for a script or line beyond the limits and
// for a data folder that is not a plain folder name (absolute, or holding "/", "\" or "..").
// An entry whose file name is unsafe in the same way is kept with its `refusal` set.
BrainScriptHeader readBrainScriptHeader(std::string_view script, std::string_view fileName);
// The whole text of a script file. Throws vel::VelError (53 when missing, 75 when it cannot be
// read or is larger than the limit) naming the file.
std::string readBrainScriptFile(const std::filesystem::path& script);
// The header of a script file. Throws as readBrainScriptFile and readBrainScriptHeader do.
BrainScriptHeader readBrainScriptHeaderFile(const std::filesystem::path& script);

// True when the name can only name an entry of the folder it is looked up in: not empty, not
// absolute, no "/", "\", ":" or "..", no control character.
bool isSafeDataName(std::string_view name);

// `DataPath`: the script's folder, and the data folder below it when there is one, ending in
// "/". The data folder is found case-blindly. Throws vel::VelError for an unsafe data folder and
// for one that is a link leading outside the script's folder.
std::string DataPath(const std::filesystem::path& scriptPath, std::string_view DataFolder);

// The file `name` of the data folder `DataPath`, found case-blindly ("Readme.Txt" opens
// "readme.txt"); every editor opens its file through this. Throws vel::VelError 52 for a name
// that is not a bare file name, and for a file that is a link (or a chain of links) leading
// outside the data folder, so an editor never shows or writes a file elsewhere.
std::filesystem::path dataFileNamed(std::string_view DataPath, std::string_view name);

// The data file of an entry: `DataPath` followed by the entry's (trimmed) file name, found
// case-blindly ("Readme.Txt" opens "readme.txt"). Throws vel::VelError 52 for an entry whose file
// name is refused or empty, or that is a marker, so an editor never reads or writes outside the
// data folder.
std::filesystem::path dataFilePath(std::string_view DataPath, const BrainMenuEntry& entry);

// The Open dialog's view of a ".bvp" file, from at most its first 4096 characters: the brain's
// "Name=" value when its "Type=" value, trimmed and upper-cased, is "BRAIN"; nothing for any
// other file. Throws vel::VelError naming the file when it cannot be read.
std::optional<std::string> brainNameForOpenList(const std::filesystem::path& file);

// The entry numbers of the open data-file editors, in the order they opened, each once.
class OpenEditors {
 public:
  // Adds the number at the end; a number already there stays where it is.
  void add(int index);
  void remove(int index);
  bool contains(int index) const;
  bool empty() const { return m_entries.empty(); }
  // The first number; nothing when no editor is open.
  std::optional<int> first() const;
  const std::vector<int>& entries() const { return m_entries; }
  // The text form: each number between single blanks (" 3 7 "); "" when none is open.
  std::string text() const;

 private:
  std::vector<int> m_entries;
};

}  // namespace braintools
