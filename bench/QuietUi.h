// A UI seam for benchmarks: every question is answered No, nothing is shown or recorded.
#pragma once

#include <string>

#include "base/Ui.h"

namespace bench {

class QuietUi : public vel::Ui {
 public:
  vel::MsgResult messageBox(const std::string&, const std::string&, vel::MsgButtons, vel::MsgIcon) override {
    return vel::MsgResult::No;
  }
  std::string inputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  void showWindow(const std::string&) override {}
  void beep() override {}
  void appendDebugText(const std::string&) override {}
};

}  // namespace bench
