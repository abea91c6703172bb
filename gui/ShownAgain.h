// What a window does when the program shows it again while it is on show: Qt sends no show event
// then, yet the program asks for what a showing brings (a window that acts on each activation).
#pragma once

namespace gui {

class ShownAgain {
 public:
  virtual ~ShownAgain() = default;
  virtual void shownAgain() = 0;
};

}  // namespace gui
