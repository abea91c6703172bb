// The controller's two pop-up menus as descriptions: the main menu mnuPopUp (tray icon, the
// character window's menu spot) and the agent-size menu mnuPopUp2, with the check marks the run
// has given them.
#pragma once

#include <optional>
#include <string>

#include "controller/logic/MenuDescription.h"

namespace controller {

// Group names of the exclusive items; an array item's id is its group name and index: "mnuTran(3)".
inline constexpr const char* kTransparencyGroup = "mnuTran";
inline constexpr const char* kWindowSizeGroup = "mnuSize";
inline constexpr const char* kAgentSizeGroup = "mnuAgentSize";
inline constexpr int kTransparencyItems = 10;
inline constexpr int kAgentSizeItems = 7;

// What the menus show that changes during the run. Nothing of it is saved.
struct TrayMenuMarks {
  bool transparencyVisible = false;  // shown once layered windows are known to work
  std::optional<int> transparency;   // mnuTran index, none marked after a start
  std::optional<int> windowSize;     // kWindowSizes index, set anew on every opening
  int agentSize = 0;                 // mnuAgentSize index, "100%" after a start
};

// "mnuTran(3)" for group "mnuTran" and index 3.
std::string arrayItemId(const char* group, int index);
// The index of an array item's id in `group`; none when the id is not one of the group's.
std::optional<int> arrayItemIndex(const std::string& id, const char* group, int count);

// The main menu; its children are what pops up.
MenuItem mnuPopUp(const TrayMenuMarks& marks);
// The agent-size menu.
MenuItem mnuPopUp2(const TrayMenuMarks& marks);

}  // namespace controller
