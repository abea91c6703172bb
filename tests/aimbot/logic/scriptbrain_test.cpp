// Replies from the shipped brain script, each sender's state carried from message to message.
#include <gtest/gtest.h>

#include "aimbot/logic/ScriptBrain.h"
#include "base/Text.h"
#include "tests/support/RecordingUi.h"

using namespace aimbot;

TEST(ScriptBrain, TheShippedBrainAnswersAndHandsItsStateBack) {
  const std::string assets = std::string(VEL_SOURCE_DIR) + "/assets/";
  testing_support::RecordingUi ui;
  ScriptBrain brain(ui);
  ScriptState alice{"0", "0", "0", "0"};
  BotBrainCall call{assets + "vel5.bvp", "Hello there. How are you?", "alice", "My Bot", "0", assets};
  const std::string first = brain.GetBotResponse(call, alice);
  EXPECT_EQ(brain.lastFailure(), "");
  EXPECT_FALSE(vel::trim(first).empty());
  EXPECT_EQ(vel::inStrNoCase(first, "<storevars>"), 0u);
  EXPECT_EQ(alice.PrevSent.empty(), false) << first;

  // A script that cannot be read gives an empty reply and leaves the state as it was.
  ScriptState before = alice;
  call.scriptPath = assets + "missing.bvp";
  EXPECT_EQ(vel::trim(brain.GetBotResponse(call, alice)), "");
  EXPECT_FALSE(brain.lastFailure().empty());
  EXPECT_EQ(alice, before);
}
