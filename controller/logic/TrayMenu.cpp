// The controller's pop-up menus.
#include "controller/logic/TrayMenu.h"

#include <charconv>

#include "controller/logic/WindowSizeMenu.h"

namespace controller {

namespace {

// The base of the helpers below: only id and caption are set, and every other field keeps
// MenuItem's defaults.
MenuItem command(const char* id, const char* caption) {
  MenuItem item;
  item.id = id;
  item.caption = caption;
  return item;
}

MenuItem command(const char* id, const char* caption, const char* picture) {
  MenuItem item = command(id, caption);
  item.picture = picture;
  return item;
}

// A separator still gets its own id, and its caption is the single dash.
MenuItem separator(const char* id) {
  MenuItem item;
  item.id = id;
  item.caption = "-";
  item.kind = MenuKind::Separator;
  return item;
}

MenuItem subMenu(const char* id, const char* caption) {
  MenuItem item = command(id, caption);
  item.kind = MenuKind::SubMenu;
  return item;
}

// An item of an exclusive group: `group` ties it to its siblings, and `checked` says whether it
// carries the mark now.
MenuItem groupItem(std::string id, std::string caption, const char* group, bool checked) {
  MenuItem item;
  item.id = std::move(id);
  item.caption = std::move(caption);
  item.group = group;
  item.checked = checked;
  return item;
}

MenuItem transparencyMenu(const TrayMenuMarks& marks) {
  MenuItem menu = subMenu("mnuTrans", " Window Transparency");
  menu.visible = marks.transparencyVisible;
  for (int i = 0; i < kTransparencyItems; ++i) {
    // Index 0 reads "Visible" and index 3 reads "30% Transparent". An empty `marks.transparency`
    // compares unequal to every index, so no item is checked after a start.
    std::string caption = i == 0 ? "Visible" : std::to_string(10 * i) + "% Transparent";
    menu.children.push_back(
        groupItem(arrayItemId(kTransparencyGroup, i), caption, kTransparencyGroup, marks.transparency == i));
  }
  return menu;
}

// The size items take their ids and captions from kWindowSizes, not from arrayItemId, so run()
// matches them by plain id.
MenuItem windowSizeMenu(const TrayMenuMarks& marks) {
  MenuItem menu = subMenu("mnuSize", " Window Size");
  for (int i = 0; i < static_cast<int>(kWindowSizes.size()); ++i)
    menu.children.push_back(
        groupItem(kWindowSizes[i].id, kWindowSizes[i].caption, kWindowSizeGroup, marks.windowSize == i));
  return menu;
}

}  // namespace

std::string arrayItemId(const char* group, int index) {
  // Group "mnuAgentSize" and index 6 give "mnuAgentSize(6)".
  return std::string(group) + "(" + std::to_string(index) + ")";
}

std::optional<int> arrayItemIndex(const std::string& id, const char* group, int count) {
  std::string prefix = std::string(group) + "(";
  // The id must start with "group(", end with ')' and hold at least one character between them, so
  // "mnuTran()" fails here.
  if (id.size() < prefix.size() + 2 || id.compare(0, prefix.size(), prefix) != 0 || id.back() != ')')
    return std::nullopt;
  int index = -1;
  const char* first = id.data() + prefix.size();
  const char* last = id.data() + id.size() - 1;
  // Parses the text between '(' and ')'. `end != last` rejects trailing text, as in "mnuTran(3x)",
  // and the range check rejects "mnuTran(-1)" and "mnuTran(10)" when the count is 10.
  auto [end, error] = std::from_chars(first, last, index);
  if (error != std::errc() || end != last || index < 0 || index >= count) return std::nullopt;
  return index;
}

MenuItem mnuPopUp(const TrayMenuMarks& marks) {
  MenuItem menu = subMenu("mnuPopUp", "PopUpMenu");
  MenuItem help = command("mnuHelp2", " Help...", "picQuestion");
  help.shortcut = "F1";
  // The children pop up in this order, and each separator's id is what splits the groups.
  menu.children = {
      command("mnuReadDoc", " Vel Pad (for dictation and reading)...", "picHappy"),
      command("mnuAppointments", " Appointment Book...", "picBook"),
      command("mnuAddress", " Phone Book...", "picPhone"),
      command("mnuAIM", " AIM Bot...", "picAim"),
      command("mnuWordNet", " Lexical Dictionary...", "picDict"),
      separator("mnuAssistant"),
      command("mnuChangeUser", " Switch Users...", "picPeople"),
      command("mnuViewConversation", " View / Save Conversation...", "picSave"),
      separator("mnuVel"),
      command("mnuGenOptions", " General Options...", "PicOptions"),
      command("mnuBrainEdit", " Brain Editor...", "picElec"),
      command("mnuLearnTextFile", " Learn from a Text File...", "picNote"),
      transparencyMenu(marks),
      windowSizeMenu(marks),
      separator("mnuDiv7"),
      help,
      command("mnuTut", " Tutorial...", "picBulb"),
      command("mnuAbout", " About Brivo Vel...", "picInfo"),
      separator("mnuDiv6"),
      command("mnuExit", " Exit Vel", "picClose"),
  };
  return menu;
}

MenuItem mnuPopUp2(const TrayMenuMarks& marks) {
  MenuItem menu = subMenu("mnuPopUp2", "PopUpMenu2");
  for (int i = 0; i < kAgentSizeItems; ++i)
    menu.children.push_back(groupItem(arrayItemId(kAgentSizeGroup, i), std::to_string(100 + 25 * i) + "%",
                                      kAgentSizeGroup, marks.agentSize == i));
  return menu;
}

}  // namespace controller
