// A menu as data: what a window renders as a pop-up menu and what tests read without a display.
#pragma once

#include <string>
#include <vector>

namespace controller {

enum class MenuKind { Command, Separator, SubMenu };

struct MenuItem {
  std::string id;       // the item's name ("mnuReadDoc"), the name of its command
  std::string caption;  // Windows-1252, shown as given (leading blanks included)
  MenuKind kind = MenuKind::Command;
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  std::string group;     // items of one exclusive group carry at most one check mark together
  std::string shortcut;  // shortcut text shown beside the caption ("F1"), not a key binding
  std::string picture;   // the picture beside the caption ("picHappy"), marked or not; none when empty
  std::vector<MenuItem> children;
};

// The item with that id anywhere below `menu` (the menu itself included); null when none.
const MenuItem* findItem(const MenuItem& menu, const std::string& id);
MenuItem* findItem(MenuItem& menu, const std::string& id);

}  // namespace controller
