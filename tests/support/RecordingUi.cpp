// A UI seam for tests.
#include "tests/support/RecordingUi.h"

#include <gtest/gtest.h>

namespace testing_support {

// Every box is recorded before it is answered. Queued answers are used in order; once they run
// out, a question with buttons other than Ok can fail the test, and then gets a fixed answer:
// Abort, Yes, Retry, or otherwise Ok.
vel::MsgResult RecordingUi::messageBox(const std::string& text, const std::string& title,
                                       vel::MsgButtons buttons, vel::MsgIcon icon) {
  boxes.push_back({text, title, buttons, icon});
  if (!answers.empty()) {
    vel::MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  if (failOnUnexpectedQuestion && buttons != vel::MsgButtons::Ok)
    ADD_FAILURE() << "a question the test did not expect: \"" << text << "\" (" << title << ")";
  switch (buttons) {
    case vel::MsgButtons::AbortRetryIgnore:
      return vel::MsgResult::Abort;
    case vel::MsgButtons::YesNo:
    case vel::MsgButtons::YesNoCancel:
      return vel::MsgResult::Yes;
    case vel::MsgButtons::RetryCancel:
      return vel::MsgResult::Retry;
    default:
      return vel::MsgResult::Ok;
  }
}

vel::MsgResult RecordingUi::messageBox(const std::string& text, const std::string& title,
                                       vel::MsgButtons buttons, vel::MsgIcon icon,
                                       vel::MsgDefault defaultButton) {
  const vel::MsgResult answer = messageBox(text, title, buttons, icon);
  // The record the inner call has just pushed is the last one, so the default button lands on this
  // box.
  boxes.back().defaultButton = defaultButton;
  return answer;
}

// The title is ignored. Queued inputs are used in order; once they run out, the caller's default
// is returned unchanged.
std::string RecordingUi::inputBox(const std::string& prompt, const std::string&, const std::string& def) {
  prompts.push_back(prompt);
  if (inputs.empty()) return def;
  std::string answer = inputs.front();
  inputs.pop_front();
  return answer;
}

}  // namespace testing_support
