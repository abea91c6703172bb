// What a program's windows show to assistive technology, read over the desktop's accessibility bus
// as a screen reader reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct AccessibleItem {
  std::string role;  // as the accessibility bus names it: "label", "text", "push button"...
  std::string name;
  std::string text;                         // what a text item holds
  int x = 0, y = 0, width = 0, height = 0;  // on the screen
};

// Every item of the windows of the program with that process id, in tree order; empty when the
// program is not (yet) on the bus.
std::vector<AccessibleItem> accessibleItems(int64_t processId);

}  // namespace testing_support
