// The Tools menu of a brain project, built from the script's menu block: the two fixed commands and
// their separator, then one item, separator or sub-menu per entry, numbered from 80 + 1.
#pragma once

#include <string>
#include <vector>

#include "braintools/BrainScript.h"

namespace braineditor {

inline constexpr int kCmdRunTest = 77;
inline constexpr int kCmdEditScript = 78;
inline constexpr int kCmdSeparator = 79;
inline constexpr int kFirstEntryCommand = 80;  // entry m has command 80 + m

struct ToolsMenuItem {
  enum class Kind { Item, Separator, Submenu };
  Kind kind = Kind::Item;
  int command = 0;
  std::string text;                     // as the menu shows it: "&" doubled, trimmed
  std::vector<ToolsMenuItem> children;  // a sub-menu's items
  bool operator==(const ToolsMenuItem&) const = default;
};

struct ToolsMenu {
  std::vector<ToolsMenuItem> items;
  // The highest command in use, which is also the readme entry's: 80 + n + 2 for n entries.
  int LastMenuId = 0;
};

// The menu for the `n` entries of a menu block (the project table without its empty and readme
// entries). A "SUBMENU" entry opens a sub-menu that takes every later entry up to the next
// "SUBMENU"; "DIVIDER" is a separator.
ToolsMenu buildToolsMenu(const std::vector<braintools::BrainMenuEntry>& blockEntries);

// A caption as a menu shows it literally: every "&" doubled, blanks trimmed.
std::string menuText(const std::string& caption);

// The entry number of a Tools command (1 .. LastMenuId - 80), or 0 for the fixed commands and
// numbers outside the menu.
int entryOfCommand(int command, int LastMenuId);

}  // namespace braineditor
