// The tutorial's Demo timer: the steps' texts, intervals and other actions, who speaks each
// paragraph, and the closing line that ends it.
#include "charwin/logic/Tutorial.h"

#include "tests/charwin/logic/CharWindowFixture.h"

namespace {

TEST_F(CharWindowTest, TutorialPlaysSixteenStepsThenCloses) {
  // The total starts from the first step's delay and adds each step's next interval, so after the
  // loop it is the time at which the closing line fires.
  int total = charwin::kTutorialFirst;
  for (int step = 1; step <= 16; ++step) {
    log.clear();
    // IdleTicks is set before every step so the check below can see whether that step reset it;
    // steps 1 to 3 leave it at 50, every later step zeroes it.
    speechInput.IdleTicks = 50;
    logic.Demo_Timer();
    const charwin::TutorialRow& row = charwin::kTutorial[step - 1];
    EXPECT_EQ(host.vel, row.text) << step;
    EXPECT_EQ(log, charwin_fakes::Log{"SpeakVel " + std::string(row.text)}) << step;
    EXPECT_EQ(host.intervals[charwin::Timer::Demo], row.next) << step;
    EXPECT_EQ(speechInput.IdleTicks, step >= 4 ? 0 : 50) << step;
    EXPECT_TRUE(host.hourglass);
    // Step 2 empties the input box and step 3 fills it with the sample text.
    if (step == 2) EXPECT_EQ(host.user, "");
    if (step == 3) EXPECT_EQ(host.user, "(You type to me here)");
    total += row.next;
  }
  // The closing line comes about 276 seconds after the start.
  EXPECT_EQ(total, 2222 + 274000);
  log.clear();
  // The seventeenth tick speaks the closing line, unloads the window and drops the hourglass.
  logic.Demo_Timer();
  EXPECT_EQ(log, (charwin_fakes::Log{"SpeakVel " + std::string(charwin::kTutorialClosing), "unload"}));
  EXPECT_FALSE(host.hourglass);
  EXPECT_EQ(logic.TutorialStep, 17);
}

TEST_F(CharWindowTest, TutorialSpeakerFollowsTheFace) {
  struct Case {
    const char* faceClass;
    bool engineFailed;
    const char* speaker;
  } cases[] = {
      {"Vela.htr", false, "face.Speak "},
      {"Vela.HTR", true, "SpeakVel "},
      {"DirectX.Face", false, "face.Speak "},
      {"VelFaceAsst.UVelFace", false, "SpeakVel "},
  };
  for (auto& c : cases) {
    app.options.FaceClass = c.faceClass;
    app.shared.FaceEngineFailed = c.engineFailed;
    host.knownFaces.insert(c.faceClass);
    host.embedFace(c.faceClass);
    // Resetting the step to 0 makes each case play the first paragraph.
    logic.TutorialStep = 0;
    log.clear();
    logic.Demo_Timer();
    EXPECT_EQ(log, charwin_fakes::Log{c.speaker + std::string(charwin::kTutorial[0].text)}) << c.faceClass;
  }
}

}  // namespace
