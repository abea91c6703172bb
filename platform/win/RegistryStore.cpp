// The registry store, kept as a text file of "[key]" lines each followed by its values.
//
//   [HKEY_LOCAL_MACHINE\Software\Tormelin\Brivo Vel Assistant 5.0\Config]
//   "StartupAuto"="TRUE"
//   "Count"=dword:0000000c
//
// Windows-1252 bytes, CR LF lines. Inside quotes, \\ \" \0 \r \n stand for backslash, quote,
// NUL, CR and LF. "@" names the key's unnamed value.
#include "platform/win/RegistryStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

#include <charconv>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "platform/win/ConfigFolder.h"

namespace win {

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxStoreSize = 16 * 1024 * 1024;

struct Entry {
  std::optional<std::pair<std::string, RegistryValue>> value;  // a value line, or
  std::string raw;                                             // a line kept as it was
};

struct Key {
  std::string path;  // the full path, root name first
  std::vector<Entry> entries;
};

// The whole store in memory, in file order.
struct Hive {
  std::vector<std::string> preamble;
  std::vector<Key> keys;
};

const char* rootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return "HKEY_CLASSES_ROOT";
    case RegistryRoot::CurrentUser:
      return "HKEY_CURRENT_USER";
    case RegistryRoot::LocalMachine:
      return "HKEY_LOCAL_MACHINE";
    case RegistryRoot::Users:
      return "HKEY_USERS";
  }
  return "HKEY_LOCAL_MACHINE";
}

// The subkey without empty components ("\a\\b\" -> "a\b").
std::string normalizedSubkey(std::string_view subkey) {
  std::string out;
  for (const auto& part : vel::split(subkey, "\\")) {
    if (part.empty()) continue;
    if (!out.empty()) out += '\\';
    out += part;
  }
  return out;
}

std::string fullPath(RegistryRoot root, const std::string& subkey) {
  return subkey.empty() ? std::string(rootName(root)) : rootName(root) + std::string("\\") + subkey;
}

bool holdsLineEnd(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

// --- reading the file ---

// Parses `"..."` starting at `pos` (the opening quote); advances `pos` past the closing quote.
std::optional<std::string> parseQuoted(std::string_view line, size_t& pos) {
  if (pos >= line.size() || line[pos] != '"') return std::nullopt;
  std::string out;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++pos >= line.size()) return std::nullopt;
    switch (line[pos]) {
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      case '0':
        out += '\0';
        break;
      case 'r':
        out += '\r';
        break;
      case 'n':
        out += '\n';
        break;
      default:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<RegistryValue> parseNumber(std::string_view text) {
  uint32_t number = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text.size() > 8) {
    return std::nullopt;
  }
  return RegistryValue{RegistryType::Number, std::to_string(number)};
}

// `"name"="text"`, `"name"=dword:hex` or `@=...`.
std::optional<std::pair<std::string, RegistryValue>> parseValueLine(std::string_view line) {
  size_t pos = 0;
  std::string name;
  if (!line.empty() && line[0] == '@') {
    pos = 1;
  } else if (auto quoted = parseQuoted(line, pos)) {
    name = *quoted;
  } else {
    return std::nullopt;
  }
  if (pos >= line.size() || line[pos] != '=') return std::nullopt;
  std::string_view rest = line.substr(pos + 1);
  if (rest.substr(0, 6) == "dword:") {
    auto number = parseNumber(rest.substr(6));
    if (!number) return std::nullopt;
    return std::pair{name, *number};
  }
  size_t at = 0;
  auto text = parseQuoted(rest, at);
  if (!text || at != rest.size()) return std::nullopt;
  return std::pair{name, RegistryValue{RegistryType::String, *text}};
}

Hive parseHive(std::string_view text) {
  Hive hive;
  for (auto& line : vel::splitLines(text)) {
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      hive.keys.push_back(Key{line.substr(1, line.size() - 2), {}});
    } else if (line.empty()) {
      continue;
    } else if (hive.keys.empty()) {
      hive.preamble.push_back(std::move(line));
    } else if (auto value = parseValueLine(line)) {
      hive.keys.back().entries.push_back(Entry{std::move(value), {}});
    } else {
      hive.keys.back().entries.push_back(Entry{std::nullopt, std::move(line)});
    }
  }
  return hive;
}

// --- writing the file ---

std::string quotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\0':
        out += "\\0";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::string valueLine(const std::string& name, const RegistryValue& value) {
  std::string line = name.empty() ? "@=" : quotedText(name) + "=";
  if (value.type == RegistryType::String) return line + quotedText(value.data);
  uint32_t number = 0;
  const auto& d = value.data;
  auto [end, ec] = std::from_chars(d.data(), d.data() + d.size(), number);
  if (ec != std::errc() || end != d.data() + d.size()) {
    throw vel::VelError(vel::kErrInvalidCall, "Not a 32-bit number value: " + d);
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", number);
  return line + "dword:" + hex;
}

std::string hiveText(const Hive& hive) {
  std::vector<std::string> lines = hive.preamble;
  for (const auto& key : hive.keys) {
    if (!lines.empty()) lines.emplace_back();
    lines.push_back("[" + key.path + "]");
    for (const auto& entry : key.entries) {
      lines.push_back(entry.value ? valueLine(entry.value->first, entry.value->second) : entry.raw);
    }
  }
  return vel::joinLines(lines);
}

// --- finding things ---

const Key* findKey(const Hive& hive, const std::string& path) {
  for (const auto& key : hive.keys) {
    if (vel::equalsNoCase(key.path, path)) return &key;
  }
  return nullptr;
}

Key& findOrAddKey(Hive& hive, const std::string& path) {
  for (auto& key : hive.keys) {
    if (vel::equalsNoCase(key.path, path)) return key;
  }
  hive.keys.push_back(Key{path, {}});
  return hive.keys.back();
}

bool keyExists(const Hive& hive, const std::string& path) {
  for (const auto& key : hive.keys) {
    if (vel::equalsNoCase(key.path, path) || vel::startsWithNoCase(key.path, path + "\\")) return true;
  }
  return false;
}

void setEntry(Key& key, std::string_view name, const RegistryValue& value) {
  for (auto& entry : key.entries) {
    if (entry.value && vel::equalsNoCase(entry.value->first, name)) {
      entry.value->second = value;
      return;
    }
  }
  key.entries.push_back(Entry{std::pair{std::string(name), value}, {}});
}

// --- the file on disk ---

// Reading for a lookup: a missing, unreadable or oversized file is an empty store.
Hive loadForReading(const fs::path& file) {
  auto text = vel::tryReadWholeFile(file);
  if (!text || text->size() > kMaxStoreSize) return {};
  return parseHive(*text);
}

// Reading before a change: only a missing file is an empty store; anything else that would make
// the rewrite lose data is an error.
Hive loadForWriting(const fs::path& file) {
  std::string text;
  try {
    text = vel::readWholeFile(file);
  } catch (const vel::VelError& e) {
    if (e.number() != vel::kErrFileNotFound) throw;
  }
  if (text.size() > kMaxStoreSize) {
    throw vel::VelError(vel::kErrPathFileAccess, "Registry store too large: " + file.string());
  }
  return parseHive(text);
}

// Holds an exclusive lock on "<store>.lock" for as long as it lives.
class StoreLock {
 public:
  explicit StoreLock(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path lockFile = file;
    lockFile += ".lock";
    m_fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) throw vel::VelError(vel::kErrPathFileAccess, "Cannot lock " + file.string());
    while (::flock(m_fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(m_fd);
        throw vel::VelError(vel::kErrPathFileAccess, "Cannot lock " + file.string());
      }
    }
  }
  // Unlocked before it is closed: a child made by fork while the lock was held keeps a copy of the
  // descriptor, and the lock would stay held through that copy until the child ends.
  ~StoreLock() {
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
  }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

 private:
  int m_fd = -1;
};

// Writes handed over to be made in the background, one at a time in the order given, on a thread
// that lives while there are any. A write made directly waits for them first, so the writes of
// the process keep their order; those still waiting when the program ends are made before it
// ends. A child made by fork starts with none: those waiting are its parent's to make, and the
// thread making them does not exist in the child.
class BackgroundWrites {
 public:
  static BackgroundWrites& instance() {
    static BackgroundWrites writes;
    return writes;
  }
  BackgroundWrites() {
    ::pthread_atfork([] { instance().m_mutex.lock(); }, [] { instance().m_mutex.unlock(); },
                     [] { instance().forgetParentsWrites(); });
  }
  ~BackgroundWrites() {
    waitUntilDone();
    if (m_thread.joinable()) m_thread.join();
  }

  void add(std::function<void()> write) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(write));
    if (m_running) return;
    if (m_thread.joinable()) m_thread.join();  // the last thread has ended its work
    m_running = true;
    m_thread = std::thread([this] { run(); });
  }

  void waitUntilDone() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return !m_running; });
  }

 private:
  // In the child after fork, with the lock taken before the fork still held.
  void forgetParentsWrites() {
    m_queue.clear();
    m_running = false;
    new (&m_thread) std::thread();  // the parent's thread is not this process's to join
    new (&m_done) std::condition_variable();
    m_mutex.unlock();
  }

  void run() {
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty()) {
      std::function<void()> write = std::move(m_queue.front());
      m_queue.pop_front();
      lock.unlock();
      write();
      lock.lock();
    }
    m_running = false;
    m_done.notify_all();
  }

  std::mutex m_mutex;
  std::condition_variable m_done;
  std::deque<std::function<void()>> m_queue;
  bool m_running = false;  // a thread works through the queue
  std::thread m_thread;
};

// A change that leaves the store as it was writes nothing: the program records the same values at
// every start, and each write waits for the disk.
template <typename Change>
void changeStoreNow(const fs::path& file, Change change) {
  StoreLock lock(file);
  Hive hive = loadForWriting(file);
  const bool existed = fs::exists(file);
  std::string before = hiveText(hive);
  change(hive);
  std::string after = hiveText(hive);
  if (existed && after == before) return;
  vel::writeFileAtomic(file, after);
}

template <typename Change>
void changeStore(const fs::path& file, Change change) {
  BackgroundWrites::instance().waitUntilDone();
  changeStoreNow(file, change);
}

}  // namespace

RegistryStore::RegistryStore(fs::path file) : m_file(std::move(file)) {}

RegistryStore RegistryStore::forUser() {
  return RegistryStore(configFolderPath() / "registry.reg");
}

std::optional<RegistryKey> RegistryStore::openKey(RegistryRoot root, std::string_view subkey) const {
  std::string path = normalizedSubkey(subkey);
  if (!path.empty() && !keyExists(loadForReading(m_file), fullPath(root, path))) return std::nullopt;
  return RegistryKey{this, root, path};
}

RegistryKey RegistryStore::createKey(RegistryRoot root, std::string_view subkey) const {
  std::string path = normalizedSubkey(subkey);
  if (holdsLineEnd(path)) throw vel::VelError(vel::kErrInvalidCall, "Line end in a registry key name");
  if (!path.empty() && !keyExists(loadForReading(m_file), fullPath(root, path))) {
    changeStore(m_file, [&](Hive& hive) {
      if (!keyExists(hive, fullPath(root, path))) findOrAddKey(hive, fullPath(root, path));
    });
  }
  return RegistryKey{this, root, path};
}

std::optional<RegistryValue> RegistryStore::queryValue(const RegistryKey& key, std::string_view name) const {
  Hive hive = loadForReading(m_file);
  const Key* found = findKey(hive, fullPath(key.root, key.path));
  if (found == nullptr) return std::nullopt;
  for (const auto& entry : found->entries) {
    if (entry.value && vel::equalsNoCase(entry.value->first, name)) return entry.value->second;
  }
  return std::nullopt;
}

void RegistryStore::setValue(const RegistryKey& key, std::string_view name,
                             const RegistryValue& value) const {
  const RegistryChange change{key.root, key.path, std::string(name), value};
  setValues(std::span(&change, 1));
}

void RegistryStore::deleteValue(const RegistryKey& key, std::string_view name) const {
  const std::string path = fullPath(key.root, normalizedSubkey(key.path));
  changeStore(m_file, [&](Hive& hive) {
    for (Key& found : hive.keys) {
      if (!vel::equalsNoCase(found.path, path)) continue;
      std::erase_if(found.entries, [&](const Entry& entry) {
        return entry.value && vel::equalsNoCase(entry.value->first, name);
      });
    }
  });
}

namespace {

// The full key path of every change; throws for a change the store cannot hold.
std::vector<std::string> changedPaths(std::span<const RegistryChange> changes) {
  std::vector<std::string> paths;
  for (const RegistryChange& change : changes) {
    const std::string path = normalizedSubkey(change.subkey);
    if (holdsLineEnd(path)) throw vel::VelError(vel::kErrInvalidCall, "Line end in a registry key name");
    valueLine(change.name, change.value);  // rejects a bad value before anything is locked
    paths.push_back(fullPath(change.root, path));
  }
  return paths;
}

void applyChanges(Hive& hive, std::span<const RegistryChange> changes,
                  const std::vector<std::string>& paths) {
  for (std::size_t i = 0; i < changes.size(); ++i)
    setEntry(findOrAddKey(hive, paths[i]), changes[i].name, changes[i].value);
}

}  // namespace

void RegistryStore::setValues(std::span<const RegistryChange> changes) const {
  const std::vector<std::string> paths = changedPaths(changes);
  if (changes.empty()) return;
  changeStore(m_file, [&](Hive& hive) { applyChanges(hive, changes, paths); });
}

void RegistryStore::setValuesInBackground(std::vector<RegistryChange> changes) const {
  std::vector<std::string> paths = changedPaths(changes);
  if (changes.empty()) return;
  BackgroundWrites::instance().add([file = m_file, changes = std::move(changes), paths = std::move(paths)] {
    try {
      changeStoreNow(file, [&](Hive& hive) { applyChanges(hive, changes, paths); });
    } catch (...) {
    }
  });
}

}  // namespace win
