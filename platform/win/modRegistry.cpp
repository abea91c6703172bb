// Registry settings over the registry store of this user.
#include "platform/win/modRegistry.h"

#include <exception>
#include <vector>

#include "base/VelError.h"

namespace modRegistry {

namespace {

std::string settingsPath(std::string_view application, std::string_view section) {
  return std::string("Software\\") + kCompanyName + "\\" + std::string(application) + "\\" +
         std::string(section);
}

// Each setting becomes one String change under HKEY_LOCAL_MACHINE, in the order of the list, so
// the store receives the whole batch at once.
std::vector<win::RegistryChange> settingChanges(std::string_view application,
                                                std::initializer_list<RegSetting> settings) {
  std::vector<win::RegistryChange> changes;
  for (const RegSetting& setting : settings)
    changes.push_back({HKEY_LOCAL_MACHINE, settingsPath(application, setting.section), setting.key,
                       win::RegistryValue{win::RegistryType::String, setting.value}});
  return changes;
}

}  // namespace

std::string GetRegSetting(std::string_view application, std::string_view section, std::string_view key,
                          std::string_view defaultValue) {
  try {
    // A stored empty text counts as missing and yields the default; a failure in the store reaches
    // the catch and yields the empty text, not the default.
    std::string value = GetKeyValue(HKEY_LOCAL_MACHINE, settingsPath(application, section), key);
    if (value.empty()) return std::string(defaultValue);
    return value;
  } catch (const std::exception&) {
    return {};
  }
}

void SaveRegSetting(std::string_view application, std::string_view section, std::string_view key,
                    std::string_view value) {
  // A single setting goes through the batch write, so single and batch saves share one path.
  SaveRegSettings(application, {{std::string(section), std::string(key), std::string(value)}});
}

void DeleteRegSetting(std::string_view application, std::string_view section, std::string_view key) {
  // The result code is dropped, so a failed delete is silent to the caller.
  DeleteKeyValue(HKEY_LOCAL_MACHINE, settingsPath(application, section), key);
}

void SaveRegSettings(std::string_view application, std::initializer_list<RegSetting> settings) {
  // Only vel::VelError is absorbed here; any other exception passes to the caller.
  try {
    win::RegistryStore::forUser().setValues(settingChanges(application, settings));
  } catch (const vel::VelError&) {
  }
}

void SaveRegSettingsInBackground(std::string_view application, std::initializer_list<RegSetting> settings) {
  try {
    win::RegistryStore::forUser().setValuesInBackground(settingChanges(application, settings));
  } catch (const vel::VelError&) {
  }
}

std::string GetKeyValue(win::RegistryRoot root, std::string_view subkey, std::string_view valueName) {
  win::RegistryStore store = win::RegistryStore::forUser();
  // openKey rather than createKey, so reading a missing setting never creates its key path.
  auto key = store.openKey(root, subkey);
  if (!key) return {};
  return QueryRegValue(*key, valueName);
}

int16_t SetKeyValue(win::RegistryRoot root, std::string_view subkey, std::string_view valueName,
                    std::string_view valueText) {
  win::RegistryStore store = win::RegistryStore::forUser();
  try {
    // createKey builds any missing parts of the key path before the value is written.
    auto key = store.createKey(root, subkey);
    store.setValue(key, valueName, win::RegistryValue{win::RegistryType::String, std::string(valueText)});
  } catch (const vel::VelError&) {
    return kKeyWriteFailed;
  }
  return kErrorSuccess;
}

int16_t DeleteKeyValue(win::RegistryRoot root, std::string_view subkey, std::string_view valueName) {
  win::RegistryStore store = win::RegistryStore::forUser();
  try {
    auto key = store.openKey(root, subkey);
    // A missing key skips the delete and still gives kErrorSuccess.
    if (key) store.deleteValue(*key, valueName);
  } catch (const vel::VelError&) {
    return kKeyWriteFailed;
  }
  return kErrorSuccess;
}

std::string QueryRegValue(const win::RegistryKey& key, std::string_view valueName) {
  // A key with no store behind it reads as empty.
  if (key.store == nullptr) return {};
  auto value = key.store->queryValue(key, valueName);
  if (!value || value->type != win::RegistryType::String) return {};
  return StripNulls(value->data);
}

std::string StripNulls(std::string_view text) {
  // find gives npos when there is no NUL, and substr then keeps the whole text; "ab\0c" gives
  // "ab".
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace modRegistry
