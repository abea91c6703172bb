// The Tools menu of a brain project.
#include "braineditor/logic/ToolsMenu.h"

#include "base/Text.h"

namespace braineditor {

std::string menuText(const std::string& caption) {
  // Doubling "&" keeps the menu from taking the next character as a shortcut; trimming afterwards
  // removes only the outer blanks.
  return vel::trim(vel::replaceAll(caption, "&", "&&"));
}

ToolsMenu buildToolsMenu(const std::vector<braintools::BrainMenuEntry>& blockEntries) {
  using Kind = ToolsMenuItem::Kind;
  ToolsMenu menu;
  menu.items.push_back({Kind::Item, kCmdRunTest, "Run/Test Script", {}});
  menu.items.push_back({Kind::Item, kCmdEditScript, "Edit Script", {}});
  menu.items.push_back({Kind::Separator, kCmdSeparator, "", {}});
  std::vector<ToolsMenuItem>* current = &menu.items;
  // The command is raised before each use, so the first entry gets 81 and entry m gets 80 + m.
  int command = kFirstEntryCommand;
  for (const braintools::BrainMenuEntry& entry : blockEntries) {
    ++command;
    menu.LastMenuId = command;
    if (entry.isSubmenu()) {
      menu.items.push_back({Kind::Submenu, command, menuText(entry.Caption), {}});
      // Later items and dividers go into this sub-menu's children until the next "SUBMENU";
      // sub-menus themselves are always pushed at the top level, so nothing nests deeper.
      current = &menu.items.back().children;
    } else if (entry.isDivider()) {
      current->push_back({Kind::Separator, command, "", {}});
    } else {
      current->push_back({Kind::Item, command, menuText(entry.Caption), {}});
    }
  }
  // This replaces the value set in the loop with two more than the last entry's command; for 3
  // entries it is 85.
  menu.LastMenuId = kFirstEntryCommand + static_cast<int>(blockEntries.size()) + 2;
  return menu;
}

int entryOfCommand(int command, int LastMenuId) {
  // With LastMenuId 85, command 81 gives 1 and 85 gives 5, while 80, 77 or 86 give 0.
  if (command <= kFirstEntryCommand || command > LastMenuId) return 0;
  return command - kFirstEntryCommand;
}

}  // namespace braineditor
