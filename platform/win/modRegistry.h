// Registry settings: reading and writing the machine-level settings of the programs, one string
// value per setting under HKEY_LOCAL_MACHINE\Software\Tormelin\<application>\<section>.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/win/RegistryStore.h"

namespace modRegistry {

using win::HKEY_CLASSES_ROOT;
using win::HKEY_CURRENT_USER;
using win::HKEY_LOCAL_MACHINE;
using win::HKEY_USERS;

// The company name under "Software" that holds every application key.
inline constexpr const char* kCompanyName = "Tormelin";

// Result code of a registry call that succeeded; SetKeyValue gives kKeyWriteFailed when the store
// could not be written (the store is then unchanged).
inline constexpr int16_t kErrorSuccess = 0;
inline constexpr int16_t kKeyWriteFailed = 6;

// The stored text of the setting; the default when it is missing or empty and the default is not
// empty, the empty text otherwise. Never fails: any failure gives the empty text.
std::string GetRegSetting(std::string_view application, std::string_view section, std::string_view key,
                          std::string_view defaultValue = {});

// Stores the value as text, creating the key path when needed.
void SaveRegSetting(std::string_view application, std::string_view section, std::string_view key,
                    std::string_view value);

// One setting for SaveRegSettings.
struct RegSetting {
  std::string section;
  std::string key;
  std::string value;
};

// Removes the setting (the value `key` of the section's key, through DeleteKeyValue). Never fails:
// a missing setting or a store that cannot be written changes nothing.
void DeleteRegSetting(std::string_view application, std::string_view section, std::string_view key);

// Stores every setting of the application in one write of the store: all of them or, when the
// store cannot be written, none. Never fails.
void SaveRegSettings(std::string_view application, std::initializer_list<RegSetting> settings);
// The same write made on a thread of its own (RegistryStore::setValuesInBackground): returns at
// once, and the process's later writes wait for it. Never fails.
void SaveRegSettingsInBackground(std::string_view application, std::initializer_list<RegSetting> settings);

// The string value `valueName` of `subkey` under `root`; empty when the key or the value is
// missing or the value is not a string. The key is not created.
std::string GetKeyValue(win::RegistryRoot root, std::string_view subkey, std::string_view valueName);

// Creates or opens the subkey and sets the string value; the result code of closing the key.
int16_t SetKeyValue(win::RegistryRoot root, std::string_view subkey, std::string_view valueName,
                    std::string_view valueText);

// Opens the subkey, removes the value and closes the key: kErrorSuccess, also when the key or the
// value is missing; kKeyWriteFailed when the store could not be written (it is then unchanged).
int16_t DeleteKeyValue(win::RegistryRoot root, std::string_view subkey, std::string_view valueName);

// The string value of an open key up to its first NUL; empty for any other type or a missing value.
std::string QueryRegValue(const win::RegistryKey& key, std::string_view valueName);

// The text up to its first NUL character, or the whole text when it has none.
std::string StripNulls(std::string_view text);

}  // namespace modRegistry
