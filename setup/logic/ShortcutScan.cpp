// The start-up scan of program shortcuts.
#include "setup/logic/ShortcutScan.h"

#include <algorithm>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Text.h"
#include "platform/win/DesktopEntry.h"
#include "platform/win/SpecialFolders.h"

namespace setup {

namespace {

constexpr const char* kExclusionWords[] = {"SENDTO",    "SETUP",  "INSTALL", "UNINSTALL", "UN INSTALL",
                                           "UN-INTALL", "README", "READ ME", "READ-ME",   "SHORTCUT"};
constexpr std::string_view kEntryExtension = ".desktop";

// Names in the order a folder list shows them: ignoring case, then by their bytes.
bool nameOrder(const fs::path& a, const fs::path& b) {
  const std::string na = a.filename().string(), nb = b.filename().string();
  const std::string ua = vel::toUpper(na), ub = vel::toUpper(nb);
  return ua != ub ? ua < ub : na < nb;
}

// A CR, LF or double quote would end or forge a record of the list.
bool breaksRecord(std::string_view text) {
  return text.find_first_of("\r\n\"") != std::string_view::npos;
}

// The path in Windows-1252 when it can be written that way and read back as the same file.
std::optional<std::string> storedPath(const fs::path& path) {
  const std::string utf8 = path.string();
  std::string stored = vel::utf8ToCp1252(utf8);
  if (vel::cp1252ToUtf8(stored) != utf8) return std::nullopt;
  return stored;
}

std::string entryTitle(const win::DesktopEntry& entry, const std::string& fileName) {
  std::string title = vel::utf8ToCp1252(vel::trim(entry.name));
  if (!title.empty() && !breaksRecord(title)) return title;
  return vel::utf8ToCp1252(fileName.substr(0, fileName.size() - kEntryExtension.size()));
}

}  // namespace

ShortcutSources desktopShortcutSources() {
  ShortcutSources sources;
  for (int number : {win::kStartMenu, win::kCommonStartMenu})
    if (auto folder = win::specialFolderPath(number)) sources.walked.push_back(*folder);
  if (auto desktop = win::specialFolderPath(win::kDesktop)) sources.flat.push_back(*desktop);
  return sources;
}

bool isExcludedShortcut(const std::string& below) {
  const std::string upper = vel::toUpper(below);
  return std::any_of(std::begin(kExclusionWords), std::end(kExclusionWords),
                     [&](const char* word) { return vel::contains(upper, word); });
}

std::string shortcutListText(const std::vector<FoundShortcut>& found) {
  std::string text;
  for (const FoundShortcut& entry : found) {
    if (isExcludedShortcut(entry.below)) continue;
    text += entry.title + "\r\n\"" + *storedPath(entry.path) + "\"\r\n";
  }
  return text;
}

bool ShortcutScan::add(const fs::path& file, const fs::path& root) {
  if (m_full) return true;
  const std::string fileName = file.filename().string();
  if (breaksRecord(fileName) || !storedPath(file)) return false;
  auto entry = win::readDesktopEntry(file);
  if (!entry || !entry->startable()) return false;
  if (m_found.size() >= kResultCapacity) {
    m_full = true;
    if (m_hooks.outOfMemory) m_hooks.outOfMemory(kOutOfMemory);
    return true;
  }
  m_found.push_back(
      {file, vel::utf8ToCp1252(file.lexically_relative(root).string()), entryTitle(*entry, fileName)});
  return false;
}

bool ShortcutScan::addFolderEntries(const fs::path& folder, const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (win::isDesktopEntryFile(it->path().filename().string()) && it->is_regular_file(kind))
      files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), nameOrder);
  for (const fs::path& file : files)
    if (add(file, root)) return true;
  return false;
}

bool ShortcutScan::DirDiver(const fs::path& folder, const fs::path& root) {
  if (m_hooks.yield) m_hooks.yield();
  if (m_full) return true;
  std::error_code ec;
  const fs::path canonical = fs::canonical(folder, ec);
  if (ec || std::find(m_visited.begin(), m_visited.end(), canonical) != m_visited.end()) return false;
  m_visited.push_back(canonical);
  std::vector<fs::path> subfolders;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind)) subfolders.push_back(it->path());
  }
  if (ec) return false;  // an unreadable folder is passed over
  std::sort(subfolders.begin(), subfolders.end(), nameOrder);
  for (auto sub = subfolders.rbegin(); sub != subfolders.rend(); ++sub)
    if (DirDiver(*sub, root)) return true;
  return addFolderEntries(folder, root);
}

bool ShortcutScan::ScanShortcuts(const fs::path& programFolder, const ShortcutSources& sources) {
  m_found.clear();
  m_visited.clear();
  m_full = false;
  for (const fs::path& folder : sources.walked) DirDiver(folder, folder);
  for (const fs::path& folder : sources.flat) addFolderEntries(folder, folder);
  const fs::path list = programFolder / kShortcutList;
  const std::string old = vel::tryReadWholeFile(list).value_or("");
  const std::string text = shortcutListText(m_found);
  vel::writeFileAtomic(list, text);
  if (text == old) return false;
  if (m_hooks.status) m_hooks.status(kMakingHelpDatabase);
  if (m_hooks.yield) m_hooks.yield();
  std::string folder = vel::utf8ToCp1252(programFolder.string());
  std::string listFile = kShortcutList;
  if (m_hooks.makeDataBase) m_hooks.makeDataBase(folder, listFile);
  return true;
}

}  // namespace setup
