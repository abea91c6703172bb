// Reading the brain script's header and menu block.
#include "braintools/BrainScript.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>

#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "braintools/Module1.h"

namespace braintools {

namespace {

// Compared against the keyword after it is trimmed and upper-cased, so only exact names match.
// "TOPICSEARCH" does not match "TOPICSEARCHTRUE".
constexpr std::array<std::pair<std::string_view, BrainFileType>, 9> kTypes{{
    {"SENTENCELIST", BrainFileType::SENTENCELIST},
    {"SENTGEN", BrainFileType::SENTGEN},
    {"KEYWORDBRAIN", BrainFileType::KEYWORDBRAIN},
    {"TOPICSEARCH", BrainFileType::TOPICSEARCH},
    {"TOPICSEARCHTRUE", BrainFileType::TOPICSEARCHTRUE},
    {"TOPICSEARCHFIXED", BrainFileType::TOPICSEARCHFIXED},
    {"SUBSTITUTION", BrainFileType::SUBSTITUTION},
    {"QABRAIN", BrainFileType::QABRAIN},
    {"TOPICFOCUS", BrainFileType::TOPICFOCUS},
}};

// Builds the " in line N of file" suffix that error messages end with.
std::string where(std::string_view fileName, int line) {
  return " in line " + std::to_string(line) + " of " + std::string(fileName);
}

// The collected lines and, for each, its offset in the collected text and its script line.
struct Collected {
  // Each collected line is preceded by "\r\n", so the text starts with a line break.
  std::string text;
  // Pairs of (offset where the line's text starts in `text`, script line number), in ascending
  // offset order, which lineAt relies on.
  std::vector<std::pair<std::size_t, int>> lines;

  // Finds the last line whose start is at or before `offset`. With starts 2 and 10, offset 12
  // gives the second line and offset 5 the first. Offsets 0 and 1, the leading "\r\n", give 0.
  int lineAt(std::size_t offset) const {
    auto it = std::upper_bound(lines.begin(), lines.end(), std::make_pair(offset, 0),
                               [](const auto& a, const auto& b) { return a.first < b.first; });
    return it == lines.begin() ? 0 : std::prev(it)->second;
  }
};

// Calls `take(line, number)` for each line of the script (CR LF, LF or a lone CR ends one) until
// it returns false; a line beyond the limit is refused.
template <class Take>
void forEachLine(std::string_view script, std::string_view fileName, Take take) {
  // An empty script calls `take` never, and a trailing line break adds no empty last line.
  std::size_t pos = 0;
  for (int number = 1; pos < script.size(); ++number) {
    std::size_t end = script.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = script.size();
    // The length is checked before `take` sees the line, so an overlong line throws even past the
    // block's end.
    if (end - pos > kMaxScriptLineBytes) {
      throw vel::VelError(vel::kErrPathFileAccess, "The line is too long" + where(fileName, number));
    }
    if (!take(script.substr(pos, end - pos), number)) return;
    pos = end + 1;
    // Only CR followed by LF is one break; "\n\r" ends two lines, with an empty one between.
    if (end + 1 < script.size() && script[end] == '\r' && script[end + 1] == '\n') ++pos;
  }
}

Collected collect(std::string_view script, std::string_view fileName) {
  // The size is checked on the text itself, so the limit holds for callers that pass text not read
  // through readBrainScriptFile.
  if (script.size() > kMaxScriptBytes) {
    throw vel::VelError(vel::kErrPathFileAccess,
                        "The brain script " + std::string(fileName) + " is too large");
  }
  Collected c;
  bool inBlock = false;
  forEachLine(script, fileName, [&](std::string_view line, int number) {
    // This test comes first, so a line holding both "MenuBegin" and "MenuEnd" stops the scan
    // uncollected. A "MenuEnd" before the block also stops it, and any "DataFolder" lines after
    // that are never read.
    if (vel::containsNoCase(line, "MenuEnd")) return false;
    if (!inBlock && vel::containsNoCase(line, "MenuBegin")) inBlock = true;
    if (inBlock || vel::containsNoCase(line, "DataFolder")) {
      // The offset is recorded after the break, so it points at the line's first character.
      c.text += "\r\n";
      c.lines.emplace_back(c.text.size(), number);
      c.text += line;
    }
    return true;
  });
  return c;
}

// The value of the occurrence of `key` found at `match` (0-based): the rest of its line, trimmed.
std::string valueAt(std::string_view text, std::size_t match, std::size_t keySize) {
  // The value ends at the line's end: the next "\r\n" of the collected text, or the text's end for
  // the last line.
  std::size_t end = text.find_first_of("\r\n", match);
  if (end == std::string_view::npos) end = text.size();
  return vel::trim(text.substr(match + keySize, end - match - keySize));
}

BrainMenuEntry entryOf(const std::string& value, int line, std::string_view fileName) {
  // Missing fields become "", and the fields keep their blanks. An unsafe file name does not throw
  // here; it is recorded as `refusal`, so the menu can still list the entry.
  BrainMenuEntry e{Module1::GetNthField(value, 1, ';'),
                   Module1::GetNthField(value, 2, ';'),
                   Module1::GetNthField(value, 3, ';'),
                   Module1::GetNthField(value, 4, ';'),
                   line,
                   {}};
  const std::string file = vel::trim(e.File);
  // Markers and empty file names are exempt from the name check.
  if (!e.isSubmenu() && !e.isDivider() && !file.empty() && !isSafeDataName(file)) {
    e.refusal = "The data file name \"" + file + "\"" + where(fileName, line) +
                " does not name a file inside the brain's data folder";
  }
  return e;
}

bool isMarker(std::string_view file, std::string_view marker) {
  // The comparison is against an upper-case marker, so "submenu " also counts.
  return vel::toUpper(vel::trim(file)) == marker;
}

}  // namespace

BrainFileType brainFileType(std::string_view Type) {
  // Linear search over the nine names; anything else, including "", is Unknown.
  const std::string key = vel::toUpper(vel::trim(Type));
  for (const auto& [name, type] : kTypes) {
    if (key == name) return type;
  }
  return BrainFileType::Unknown;
}

bool BrainMenuEntry::isSubmenu() const {
  return isMarker(File, "SUBMENU");
}
bool BrainMenuEntry::isDivider() const {
  return isMarker(File, "DIVIDER");
}

BrainMenuEntry readmeEntry() {
  return {"Readme.Txt",
          "Brain Author's Readme...",
          "The author of this Brain has written the following information for you:",
          "SENTENCELIST",
          0,
          {}};
}

const BrainMenuEntry* BrainScriptHeader::entry(int number) const {
  // Numbers are 1-based: 0, negatives and anything past the readme give nullptr.
  if (number < 1 || static_cast<std::size_t>(number) > MenuEntries.size()) return nullptr;
  return &MenuEntries[static_cast<std::size_t>(number) - 1];
}

BrainScriptHeader readBrainScriptHeader(std::string_view script, std::string_view fileName) {
  const Collected c = collect(script, fileName);
  BrainScriptHeader h;

  constexpr std::string_view kDataFolder = "DataFolder=";
  // Only the first occurrence counts, and the value is the rest of that line after "=". The
  // position is 1-based, hence `at - 1`.
  if (std::size_t at = vel::inStrNoCase(c.text, kDataFolder); at > 0) {
    h.DataFolder = valueAt(c.text, at - 1, kDataFolder.size());
    if (!h.DataFolder.empty() && !isSafeDataName(h.DataFolder)) {
      throw vel::VelError(vel::kErrBadFileName, "The data folder \"" + h.DataFolder + "\"" +
                                                    where(fileName, c.lineAt(at - 1)) +
                                                    " is not the name of a folder beside the script");
    }
  }

  constexpr std::string_view kMenu = "Menu=";
  // Each next search resumes past the previous match, so the entries come in file order.
  for (std::size_t at = vel::inStrNoCase(c.text, kMenu); at > 0;
       at = vel::inStrNoCase(c.text, kMenu, at + 1)) {
    const std::string value = valueAt(c.text, at - 1, kMenu.size());
    // The first empty value ends the block, and any "Menu=" after it is ignored.
    if (value.empty()) break;
    const int line = c.lineAt(at - 1);
    // Checked before the push, so at most kMaxMenuEntries block entries are kept.
    if (h.MenuEntries.size() >= kMaxMenuEntries) {
      throw vel::VelError(vel::kErrPathFileAccess, "Too many menu entries" + where(fileName, line));
    }
    h.MenuEntries.push_back(entryOf(value, line, fileName));
  }
  // The empty entry and the readme are added even for a script with no block: MenuEntries then has
  // 2 entries and blockEntries() is 0.
  h.MenuEntries.emplace_back();
  h.MenuEntries.push_back(readmeEntry());
  return h;
}

std::string readBrainScriptFile(const std::filesystem::path& script) {
  // A failed size query leaves `ec` set and skips the limit, so readWholeFile reports the missing
  // or unreadable file instead.
  if (std::error_code ec; std::filesystem::file_size(script, ec) > kMaxScriptBytes && !ec) {
    throw vel::VelError(vel::kErrPathFileAccess, "The brain script " + script.string() + " is too large");
  }
  return vel::readWholeFile(script);
}

BrainScriptHeader readBrainScriptHeaderFile(const std::filesystem::path& script) {
  // The file's path string is what error messages name.
  return readBrainScriptHeader(readBrainScriptFile(script), script.string());
}

bool isSafeDataName(std::string_view name) {
  // Every data folder and file-name check goes through this one test.
  return vel::isBareFileName(name);
}

namespace {

namespace fs = std::filesystem;

// Where a path leads once every link on it is followed: the links of its folders, and a last link
// too when what it points at does not exist yet (a write through it would create that).
fs::path followLinks(fs::path path) {
  std::error_code ec;
  // Up to 40 hops, so a link loop ends instead of spinning. A relative target is resolved against
  // the link's own folder.
  for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(path, ec)); ++hops) {
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) break;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  // weakly_canonical resolves the links of the folders. If that fails, the lexically tidied path
  // is used instead.
  const fs::path resolved = fs::weakly_canonical(path, ec);
  return ec ? path.lexically_normal() : resolved;
}

// True when `path` leads to `folder` or to a place below it.
bool leadsInside(const fs::path& path, const fs::path& folder) {
  // A relative path that is empty (no common root) or that starts with ".." means outside. The
  // folder itself gives ".", which counts as inside.
  const fs::path relative = followLinks(path).lexically_relative(followLinks(folder));
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::string DataPath(const std::filesystem::path& scriptPath, std::string_view DataFolder) {
  // The data folder is always looked up beside the script.
  const std::filesystem::path folder = scriptPath.parent_path();
  const std::string dataFolder = vel::trim(DataFolder);
  // With no data folder, the path is the script's folder plus a separator.
  if (dataFolder.empty()) return vel::withTrailingSeparator(folder.string());
  if (!isSafeDataName(dataFolder)) {
    throw vel::VelError(vel::kErrBadFileName, "The data folder \"" + dataFolder + "\" of " +
                                                  scriptPath.string() +
                                                  " is not the name of a folder beside the script");
  }
  // The found path keeps the disk's spelling, so "Data" can open "data".
  const fs::path found = vel::resolveCaseBlind(folder, dataFolder);
  // A script path with no folder part is checked against the current folder, ".".
  if (!leadsInside(found, folder.empty() ? fs::path(".") : folder)) {
    throw vel::VelError(vel::kErrBadFileName,
                        "The data folder " + found.string() + " of " + scriptPath.string() +
                            " is a link to " + followLinks(found).string() + ", outside the brain's folder");
  }
  return vel::withTrailingSeparator(found.string());
}

std::filesystem::path dataFileNamed(std::string_view DataPath, std::string_view name) {
  const std::string file = vel::trim(name);
  if (!isSafeDataName(file)) {
    throw vel::VelError(vel::kErrBadFileName,
                        "\"" + file + "\" is not the name of a file inside the brain's data folder");
  }
  // An empty DataPath means the current folder.
  const fs::path folder(std::string(DataPath.empty() ? std::string_view("./") : DataPath));
  const fs::path found = vel::resolveCaseBlind(folder, file);
  if (!leadsInside(found, folder)) {
    throw vel::VelError(vel::kErrBadFileName, "The data file " + found.string() + " is a link to " +
                                                  followLinks(found).string() +
                                                  ", outside the brain's data folder");
  }
  return found;
}

std::filesystem::path dataFilePath(std::string_view DataPath, const BrainMenuEntry& entry) {
  // A refusal recorded while reading the header is thrown with its own message, which names the
  // line.
  if (!entry.refusal.empty()) throw vel::VelError(vel::kErrBadFileName, entry.refusal);
  const std::string file = vel::trim(entry.File);
  // Markers and empty or unsafe names throw before any lookup on disk.
  if (entry.isSubmenu() || entry.isDivider() || !isSafeDataName(file)) {
    throw vel::VelError(vel::kErrBadFileName, "The menu entry \"" + vel::trim(entry.Caption) +
                                                  "\" names no data file inside the brain's data folder");
  }
  return dataFileNamed(DataPath, file);
}

std::optional<std::string> brainNameForOpenList(const std::filesystem::path& file) {
  std::error_code ec;
  std::ifstream in;
  // Only a regular file is opened, so a folder or a missing path reaches the throw below.
  if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
  if (!in.is_open())
    throw vel::VelError(vel::kErrPathFileAccess, "The brain script " + file.string() + " cannot be read");
  // The buffer is shrunk to what was read, so a file shorter than 4096 bytes leaves no trailing
  // zero bytes.
  std::string head(kOpenListHeaderBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  // The comparison is upper-case only, so "brain" and "Brain" are both accepted.
  if (vel::toUpper(Module1::GetHeaderValue(head, "Type=")) != "BRAIN") return std::nullopt;
  return Module1::GetHeaderValue(head, "Name=");
}

void OpenEditors::add(int index) {
  // The linear check keeps each number once and in its first position.
  if (!contains(index)) m_entries.push_back(index);
}

void OpenEditors::remove(int index) {
  // Removes every copy of the number; a number not in the list is ignored.
  std::erase(m_entries, index);
}

bool OpenEditors::contains(int index) const {
  return std::find(m_entries.begin(), m_entries.end(), index) != m_entries.end();
}

std::optional<int> OpenEditors::first() const {
  if (m_entries.empty()) return std::nullopt;
  return m_entries.front();
}

std::string OpenEditors::text() const {
  if (m_entries.empty()) return {};
  // Starts with a blank and puts a blank after each number: 3 and 7 give " 3 7 ".
  std::string out = " ";
  for (int n : m_entries) out += std::to_string(n) + " ";
  return out;
}

}  // namespace braintools
