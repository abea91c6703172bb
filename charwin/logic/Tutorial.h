// The tutorial's script: each step's text, what else it does and the time to the next step.
#pragma once

namespace charwin {

enum class TutorialAction { None, ClearInput, ShowInputHint, ResetIdle };

struct TutorialRow {
  int next;  // ms until the next step
  TutorialAction action;
  const char* text;
};

// The Demo timer's interval before its first tick and after a step that sets none.
inline constexpr int kTutorialFirst = 2222;
inline constexpr int kTutorialInterval = 18500;
extern const TutorialRow kTutorial[16];
inline constexpr const char* kTutorialClosing =
    "I'm done with the tutorial.  Try clicking on the computer face in the notification area right now.";

}  // namespace charwin
