// The " Window Size" sub-menu.
#include "controller/logic/WindowSizeMenu.h"

#include "base/ErrorTrap.h"
#include "core/App.h"
#include "core/SettingValues.h"
#include "core/SettingsFiles.h"
#include "platform/win/IniFile.h"

namespace controller {

// Above 2 every scale marks "Max Size". Below it only an exact match marks an item, searched from
// 200% down, so 1.3 marks none.
std::optional<int> windowSizeMark(float skinSize) {
  if (skinSize > 2) return kMaxZoomItem;
  for (int i = kMaxZoomItem - 1; i >= 0; --i)
    if (skinSize == kWindowSizes[i].SkinSize) return i;
  return std::nullopt;
}

std::optional<int> chooseWindowSize(core::App& app, int index) {
  // at() throws for an index outside 0 to 7.
  const WindowSizeItem& item = kWindowSizes.at(index);
  app.shared.RegionMade = false;
  app.options.SkinSize = item.SkinSize;
  std::optional<int> mark = index;
  // Without a character window the scale is only set and stored.
  if (const auto& window = app.services.charWindow) window->ReDrawSkin();
  // The redraw may lower SkinSize. For example, 2.0 lowered to 1.6 no longer equals the item's
  // scale, so the mark moves to "Max Size".
  if (app.options.SkinSize != item.SkinSize) mark = kMaxZoomItem;  // lowered to fit the screen
  std::string text = core::singleText(app.options.SkinSize);
  // Each file is written on its own, so a failure writing the shared file still lets the user's
  // file be written.
  vel::skipFailure([&] {
    win::WritePrivateProfileStringA(core::kSettingsSection, "SkinSize", text, core::settingsFilePath());
  });
  vel::skipFailure([&] {
    win::WritePrivateProfileStringA(core::kSettingsSection, "SkinSize", text,
                                    core::userSettingsPath(app, app.options.UsersName));
  });
  return mark;
}

}  // namespace controller
