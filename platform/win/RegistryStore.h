// The registry store: hierarchical keys with named values, kept as one text file in the per-user
// configuration folder and shared by every program of the suite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace win {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, Users };

inline constexpr RegistryRoot HKEY_CLASSES_ROOT = RegistryRoot::ClassesRoot;
inline constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;
inline constexpr RegistryRoot HKEY_LOCAL_MACHINE = RegistryRoot::LocalMachine;
inline constexpr RegistryRoot HKEY_USERS = RegistryRoot::Users;

// The kind of a stored value: text, or a 32-bit number (held as its decimal text).
enum class RegistryType { String, Number };

struct RegistryValue {
  RegistryType type = RegistryType::String;
  std::string data;  // Windows-1252 bytes; may hold NUL characters
  bool operator==(const RegistryValue&) const = default;
};

class RegistryStore;
struct RegistryKey;

// One value to set by RegistryStore::setValues.
struct RegistryChange {
  RegistryRoot root = RegistryRoot::LocalMachine;
  std::string subkey;
  std::string name;
  RegistryValue value;
};

// An open key: the store and the key's root and path. Cheap to copy; reads see the file as it is
// at the time of the read.
struct RegistryKey {
  const RegistryStore* store = nullptr;
  RegistryRoot root = RegistryRoot::LocalMachine;
  std::string path;
};

// Key paths are '\'-separated ("Software\Tormelin\..."); key and value names are matched without
// regard to letter case and keep the case they were created with. Every write locks the store,
// reads the file again, applies the change and replaces the file atomically, so two programs that
// write at the same time lose neither change. Lines of the file that cannot be understood are
// kept as they are.
class RegistryStore {
 public:
  explicit RegistryStore(std::filesystem::path file);
  // The store of this user: "registry.reg" in the configuration folder.
  static RegistryStore forUser();

  const std::filesystem::path& file() const { return m_file; }

  // The key when it exists (also as the parent of another key); nothing otherwise.
  std::optional<RegistryKey> openKey(RegistryRoot root, std::string_view subkey) const;
  // Creates the key and every missing parent. Throws vel::VelError when the store cannot be
  // written (nothing is changed then) and for a path that holds a line end.
  RegistryKey createKey(RegistryRoot root, std::string_view subkey) const;

  std::optional<RegistryValue> queryValue(const RegistryKey& key, std::string_view name) const;
  // Sets (creates or replaces) the value. Throws vel::VelError as createKey does.
  void setValue(const RegistryKey& key, std::string_view name, const RegistryValue& value) const;
  // Removes the value from the key; a missing key or value changes nothing. Throws vel::VelError
  // when the store cannot be written.
  void deleteValue(const RegistryKey& key, std::string_view name) const;
  // Sets every value, creating the keys they need, in one replacement of the file: either all of
  // them are stored or, when one is rejected or the store cannot be written, none. Throws
  // vel::VelError as createKey does.
  void setValues(std::span<const RegistryChange> changes) const;
  // Sets the values as setValues does, on a thread of its own, and returns at once; a change the
  // store cannot hold throws before anything is handed over, and a failed write is not reported.
  // Every later write of this process waits for it, so writes keep their order, but a read made
  // meanwhile may still see the values as they were. The program does not end before it is made.
  void setValuesInBackground(std::vector<RegistryChange> changes) const;

 private:
  std::filesystem::path m_file;
};

}  // namespace win
