// The start-up scan of program shortcuts: the desktop entries of the application folders and the
// desktop, written to the shortcut list "shortcut.dat" that the launching and help skills read.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace setup {

namespace fs = std::filesystem;

inline constexpr const char* kShortcutList = "shortcut.dat";
inline constexpr const char* kOutOfMemory = "Out of Memory.  Program List is only partially complete.";
inline constexpr const char* kMakingHelpDatabase = "New Shortcuts Found. Making New Help Database...";
// How many entries the result list holds; reaching it ends the walk with kOutOfMemory.
inline constexpr std::size_t kResultCapacity = 32767;
// Folders more levels below a walked folder than this are left out, and a walk that takes longer
// than the time limit is abandoned; either is said in the debug log.
inline constexpr int kMaxScanDepth = 2048;
inline constexpr std::chrono::milliseconds kScanTimeLimit{20000};

struct ScanLimits {
  int maxDepth = kMaxScanDepth;
  std::chrono::milliseconds timeLimit = kScanTimeLimit;
};

// Where the scan looks: folders walked with their subfolders (the user's and every user's
// application folders), then folders whose own entries alone count (the desktop).
struct ShortcutSources {
  std::vector<fs::path> walked;
  std::vector<fs::path> flat;
};

// The desktop's folders: the user's applications, every user's applications, the desktop.
ShortcutSources desktopShortcutSources();

// One qualifying desktop entry of the result list.
struct FoundShortcut {
  std::string path;   // the entry file as found (UTF-8)
  std::string below;  // the path below the folder that was scanned (the exclusion words' text)
  std::string title;  // Windows-1252: the entry's name, or its file name without ".desktop"
};

// What the scan reports back to the splash window.
struct ScanHooks {
  std::function<void()> yield;                                   // lets window events run, once a folder
  std::function<void(const std::string&)> status;                // the splash's status line
  std::function<void(const std::string&)> outOfMemory;           // the result list is full
  std::function<void(std::string&, std::string&)> makeDataBase;  // (program folder, list file)
};

class ShortcutScan {
 public:
  explicit ShortcutScan(ScanHooks hooks = {}, ScanLimits limits = {})
      : m_hooks(std::move(hooks)), m_limits(limits) {}

  // ScanShortcuts: walks the sources, rewrites the list in `programFolder` and rebuilds the help
  // database when the list's entries differ from the last scan's. Returns true when it rebuilt.
  bool ScanShortcuts(const fs::path& programFolder, const ShortcutSources& sources);

  // DirDiver: adds the entries below `folder`: every subfolder, last to first in name order,
  // before the folder's own entries in name order. A folder reached again (through a link) and a
  // folder that cannot be read are passed over. Returns true when the walk was abandoned (the
  // result list is full, or the time limit has passed).
  bool DirDiver(const fs::path& folder);
  // Adds the entries of one folder, without its subfolders.
  bool addFolderEntries(const fs::path& folder);

  // lstFoundFiles: the result list in the order found.
  const std::vector<FoundShortcut>& lstFoundFiles() const { return m_found; }

 private:
  struct Folder;
  struct FolderId {
    std::uint64_t device, inode;
    bool operator==(const FolderId&) const = default;
  };
  struct FolderIdHash {
    std::size_t operator()(const FolderId& id) const {
      return std::hash<std::uint64_t>()(id.inode ^ (id.device << 32));
    }
  };

  bool openFolder(Folder& folder, int at, const std::string& relative);
  bool addEntries(const Folder& folder, std::size_t rootLength);
  bool outOfTime();

  ScanHooks m_hooks;
  ScanLimits m_limits;
  std::vector<FoundShortcut> m_found;
  std::unordered_set<FolderId, FolderIdHash> m_visited;  // folders walked, so a folder link never loops
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
  bool m_full = false;
  bool m_late = false;
  bool m_tooDeep = false;
};

// The text of "shortcut.dat" for a result list: per entry its title and its quoted path, CR LF
// after each line. Entries whose path below the scanned folder holds an exclusion word are left out.
std::string shortcutListText(const std::vector<FoundShortcut>& found);

// True when the path (below the scanned folder) holds one of the words that mark installers,
// uninstallers, read-me files and the like, in any case.
bool isExcludedShortcut(const std::string& below);

}  // namespace setup
