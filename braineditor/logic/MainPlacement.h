// The main window's remembered place and size: four settings in twips (1/1440 inch) under the
// program's title, section "Settings", in the per-user registry store.
#pragma once

#include "platform/win/RegistryStore.h"

namespace braineditor {

inline constexpr const char kSettingsKey[] = "Software\\Brivo Vel Brain Editor\\Settings";
inline constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch

struct MainPlacement {
  int MainLeft = 1000, MainTop = 1000, MainWidth = 6500, MainHeight = 6500;  // twips
  bool operator==(const MainPlacement&) const = default;
};

// The stored place; a missing or unreadable value keeps its default.
MainPlacement readMainPlacement(const win::RegistryStore& store);
// Writes the four values as decimal text. Throws vel::VelError when the store cannot be written.
void writeMainPlacement(const win::RegistryStore& store, const MainPlacement& place);

}  // namespace braineditor
