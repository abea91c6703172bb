// The main window's remembered place and size.
#include "braineditor/logic/MainPlacement.h"

#include <cmath>

#include "base/Text.h"

namespace braineditor {

MainPlacement readMainPlacement(const win::RegistryStore& store) {
  MainPlacement place;
  const std::optional<win::RegistryKey> key = store.openKey(win::HKEY_CURRENT_USER, kSettingsKey);
  // With no settings key, every field keeps its default.
  if (!key) return place;
  auto read = [&](const char* name, int& value) {
    const std::optional<win::RegistryValue> stored = store.queryValue(*key, name);
    // A missing or blank value keeps its default.
    if (!stored || vel::trim(stored->data).empty()) return;
    const double number = vel::numberValue(stored->data);
    // Values that are not finite or are 1e8 or more in size are ignored. The cast truncates toward
    // zero, so "1234.7" gives 1234.
    if (std::isfinite(number) && std::abs(number) < 1e8) value = static_cast<int>(number);
  };
  read("MainLeft", place.MainLeft);
  read("MainTop", place.MainTop);
  read("MainWidth", place.MainWidth);
  read("MainHeight", place.MainHeight);
  return place;
}

void writeMainPlacement(const win::RegistryStore& store, const MainPlacement& place) {
  // All four values are stored as strings, which readMainPlacement parses back with numberValue.
  const win::RegistryKey key = store.createKey(win::HKEY_CURRENT_USER, kSettingsKey);
  store.setValue(key, "MainLeft", {win::RegistryType::String, std::to_string(place.MainLeft)});
  store.setValue(key, "MainTop", {win::RegistryType::String, std::to_string(place.MainTop)});
  store.setValue(key, "MainWidth", {win::RegistryType::String, std::to_string(place.MainWidth)});
  store.setValue(key, "MainHeight", {win::RegistryType::String, std::to_string(place.MainHeight)});
}

}  // namespace braineditor
