// A UI seam for tests: records every call and answers from queues the test fills.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/Ui.h"

namespace testing_support {

struct RecordedBox {
  std::string text;
  std::string title;
  vel::MsgButtons buttons;
  vel::MsgIcon icon;
  vel::MsgDefault defaultButton = vel::MsgDefault::First;
};

class RecordingUi : public vel::Ui {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override;
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon, vel::MsgDefault defaultButton) override;
  std::string inputBox(const std::string& prompt, const std::string& title,
                       const std::string& defaultText) override;
  void showWindow(const std::string& name) override { windows.push_back(name); }
  void unloadWindow(const std::string& name) override { unloaded.push_back(name); }
  void beep() override { ++beeps; }
  void appendDebugText(const std::string& text) override { debugText += text; }
  // Dictation goes to `dictated` while `padOpen` is set.
  bool appendDictation(const std::string& text) override {
    if (padOpen) dictated += text;
    return padOpen;
  }
  bool padOpen = false;
  std::string dictated;

  // Answers for the next message boxes, in order; Ok (or the first button) when empty.
  std::deque<vel::MsgResult> answers;
  // When set, a question (a box of more than an OK button) that finds no answer queued fails the
  // test: it was not expected, and the first button would hide what the program does next.
  bool failOnUnexpectedQuestion = false;
  std::deque<std::string> inputs;

  std::vector<RecordedBox> boxes;
  std::vector<std::string> prompts;
  std::vector<std::string> windows;
  std::vector<std::string> unloaded;
  int beeps = 0;
  std::string debugText;
};

}  // namespace testing_support
