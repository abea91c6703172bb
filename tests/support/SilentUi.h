// A UI seam that keeps nothing, for benchmarks and fuzz targets that run many calls: every message
// box is answered at once (Ignore where that is offered), a question takes its default text.
#pragma once

#include <string>

#include "base/Ui.h"

namespace testing_support {

class SilentUi : public vel::Ui {
 public:
  vel::MsgResult messageBox(const std::string&, const std::string&, vel::MsgButtons buttons,
                            vel::MsgIcon) override {
    return buttons == vel::MsgButtons::AbortRetryIgnore ? vel::MsgResult::Ignore : vel::MsgResult::Ok;
  }
  std::string inputBox(const std::string&, const std::string&, const std::string& defaultText) override {
    return defaultText;
  }
  void showWindow(const std::string&) override {}
  void beep() override {}
  void appendDebugText(const std::string&) override {}
};

}  // namespace testing_support
