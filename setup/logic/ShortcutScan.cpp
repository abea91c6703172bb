// The start-up scan of program shortcuts.
#include "setup/logic/ShortcutScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QLoggingCategory>

#include <algorithm>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Text.h"
#include "core/AssistantDebugLog.h"
#include "platform/win/DesktopEntry.h"
#include "platform/win/SpecialFolders.h"

namespace setup {

namespace {

constexpr const char* kExclusionWords[] = {"SENDTO",    "SETUP",  "INSTALL", "UNINSTALL", "UN INSTALL",
                                           "UN-INTALL", "README", "READ ME", "READ-ME",   "SHORTCUT"};
constexpr std::string_view kEntryExtension = ".desktop";

// Names in the order a folder list shows them: ignoring case, then by their bytes.
bool nameOrder(const std::string& a, const std::string& b) {
  const std::string ua = vel::toUpper(a), ub = vel::toUpper(b);
  return ua != ub ? ua < ub : a < b;
}

// A CR, LF or double quote would end or forge a record of the list.
bool breaksRecord(std::string_view text) {
  return text.find_first_of("\r\n\"") != std::string_view::npos;
}

// The path in Windows-1252 when it can be written that way and read back as the same file.
std::optional<std::string> storedPath(const std::string& utf8) {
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

// One folder of a walk: its subfolders and its startable entries, read through a descriptor that
// is opened relative to a folder a few levels up, so that no path is resolved from the top again
// at every level.
struct ShortcutScan::Folder {
  struct Entry {
    std::string name;
    std::string title;
  };
  std::string path;  // as found (UTF-8)
  int depth = 0;
  int anchor = -1;                      // the open folder it is reached from
  std::string fromAnchor;               // the path from there ("" when the folder is the anchor itself)
  bool ownsAnchor = false;              // the folder is an anchor: its descriptor closes with it
  std::vector<std::string> subfolders;  // in name order
  std::size_t walked = 0;               // subfolders walked, counted from the last
  std::vector<Entry> entries;           // in name order
};

namespace {

// A folder keeps its descriptor open for the folders below it every this many levels, so a deep
// walk holds few descriptors and resolves short paths only.
constexpr int kAnchorEvery = 32;

Q_LOGGING_CATEGORY(lcShortcutScan, "vel.setup.shortcuts")

void note(const std::string& line) {
  qCDebug(lcShortcutScan, "%s", line.c_str());
  vel::skipFailure([&] { Assistant::DebugLog(vel::utf8ToCp1252(line)); });
}

std::string joined(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path += '/';
  return path.append(name);
}

// The entry `name` of the open folder; nothing when it cannot be read, is too large or is no entry.
std::optional<win::DesktopEntry> readEntryAt(int folder, const char* name) {
  const int fd = ::openat(folder, name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat info {};
  std::string text;
  bool whole = false;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::size_t>(info.st_size) <= win::kMaxDesktopEntryBytes) {
    text.resize(static_cast<std::size_t>(info.st_size) + 1);  // one more shows a file that grew
    std::size_t got = 0;
    ssize_t n = 0;
    while (got < text.size() && (n = ::read(fd, text.data() + got, text.size() - got)) > 0)
      got += static_cast<std::size_t>(n);
    whole = n >= 0 && got <= win::kMaxDesktopEntryBytes;
    text.resize(got);
  }
  ::close(fd);
  if (!whole) return std::nullopt;
  return win::parseDesktopEntry(text);
}

// Reads the open folder's subfolders (links to folders included) and its startable entries.
template <class Folder>
void readFolder(Folder& folder, int fd) {
  const int listing = ::dup(fd);
  DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (!dir) {
    if (listing >= 0) ::close(listing);
    return;
  }
  while (const dirent* item = ::readdir(dir)) {
    const std::string_view name = item->d_name;
    if (name == "." || name == "..") continue;
    bool isFolder = item->d_type == DT_DIR, isFile = item->d_type == DT_REG;
    if (item->d_type == DT_UNKNOWN || item->d_type == DT_LNK) {
      struct stat info {};
      if (::fstatat(fd, item->d_name, &info, 0) != 0) continue;
      isFolder = S_ISDIR(info.st_mode);
      isFile = S_ISREG(info.st_mode);
    }
    if (isFolder) {
      folder.subfolders.emplace_back(name);
      continue;
    }
    if (!isFile || !win::isDesktopEntryFile(name) || breaksRecord(name) ||
        !storedPath(joined(folder.path, name)))
      continue;
    auto entry = readEntryAt(fd, item->d_name);
    if (entry && entry->startable())
      folder.entries.push_back({std::string(name), entryTitle(*entry, std::string(name))});
  }
  ::closedir(dir);
  std::sort(folder.subfolders.begin(), folder.subfolders.end(), nameOrder);
  std::sort(folder.entries.begin(), folder.entries.end(),
            [](const auto& a, const auto& b) { return nameOrder(a.name, b.name); });
}

}  // namespace

bool ShortcutScan::openFolder(Folder& folder, int at, const std::string& relative) {
  const int fd = ::openat(at, relative.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;  // an unreadable folder is passed over
  struct stat info {};
  if (::fstat(fd, &info) != 0 ||
      !m_visited.insert({static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)})
           .second) {
    ::close(fd);
    return false;
  }
  readFolder(folder, fd);
  if (folder.depth % kAnchorEvery == 0) {
    folder.anchor = fd;
    folder.ownsAnchor = true;
    folder.fromAnchor.clear();
  } else {
    ::close(fd);
    folder.anchor = at;
    folder.fromAnchor = relative;
  }
  return true;
}

bool ShortcutScan::addEntries(const Folder& folder, std::size_t rootLength) {
  for (const Folder::Entry& entry : folder.entries) {
    if (m_full) return true;
    if (m_found.size() >= kResultCapacity) {
      m_full = true;
      if (m_hooks.outOfMemory) m_hooks.outOfMemory(kOutOfMemory);
      return true;
    }
    std::string path = joined(folder.path, entry.name);
    std::string below = path.size() > rootLength ? path.substr(rootLength) : entry.name;
    m_found.push_back({std::move(path), vel::utf8ToCp1252(below), entry.title});
  }
  return m_full;
}

bool ShortcutScan::outOfTime() {
  if (!m_late && std::chrono::steady_clock::now() - m_start > m_limits.timeLimit) {
    m_late = true;
    note("The shortcut scan took longer than " + std::to_string(m_limits.timeLimit.count()) +
         " ms; the program list is only partly complete.");
  }
  return m_late;
}

bool ShortcutScan::addFolderEntries(const fs::path& path) {
  Folder folder;
  folder.path = path.string();
  if (!openFolder(folder, AT_FDCWD, folder.path)) return false;
  if (folder.ownsAnchor) ::close(folder.anchor);
  return addEntries(folder, joined(folder.path, "").size());
}

bool ShortcutScan::DirDiver(const fs::path& start) {
  if (m_hooks.yield) m_hooks.yield();
  if (m_full || outOfTime()) return true;
  std::vector<Folder> stack(1);
  stack[0].path = start.string();
  if (!openFolder(stack[0], AT_FDCWD, stack[0].path)) return false;
  const std::size_t rootLength = joined(stack[0].path, "").size();
  bool abandoned = false;
  while (!stack.empty() && !abandoned) {
    Folder& top = stack.back();
    if (top.walked == top.subfolders.size()) {
      abandoned = addEntries(top, rootLength);
      if (top.ownsAnchor) ::close(top.anchor);
      stack.pop_back();
      continue;
    }
    const std::string& name = top.subfolders[top.subfolders.size() - 1 - top.walked++];
    if (top.depth >= m_limits.maxDepth) {
      if (!m_tooDeep)
        note("The shortcut scan left out folders more than " + std::to_string(m_limits.maxDepth) +
             " levels below " + stack[0].path);
      m_tooDeep = true;
      continue;
    }
    if (m_hooks.yield) m_hooks.yield();
    if (m_full || outOfTime()) {
      abandoned = true;
      break;
    }
    Folder sub;
    sub.path = joined(top.path, name);
    sub.depth = top.depth + 1;
    const std::string relative = top.fromAnchor.empty() ? name : joined(top.fromAnchor, name);
    if (openFolder(sub, top.anchor, relative)) stack.push_back(std::move(sub));
  }
  for (const Folder& folder : stack)
    if (folder.ownsAnchor) ::close(folder.anchor);
  return abandoned;
}

bool ShortcutScan::ScanShortcuts(const fs::path& programFolder, const ShortcutSources& sources) {
  m_found.clear();
  m_visited.clear();
  m_full = m_late = m_tooDeep = false;
  m_start = std::chrono::steady_clock::now();
  for (const fs::path& folder : sources.walked) DirDiver(folder);
  for (const fs::path& folder : sources.flat) addFolderEntries(folder);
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
