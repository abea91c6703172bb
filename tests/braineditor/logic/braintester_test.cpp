// The brain tester's run over the real script host: state carried from sentence to sentence,
// replies prepared for the response box, and the ways a run ends early.
#include <gtest/gtest.h>

#include <fstream>

#include "braineditor/logic/BrainTester.h"
#include "platform/brain/Brain.h"
#include "platform/script/ScriptControl.h"
#include "tests/support/TempDir.h"

namespace {

// A brain that echoes the sentence and counts in Hate; the Custom Mem is never stored.
constexpr char kEchoBrain[] =
    "'Type=Brain\r\n"
    "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, m4, m5)\r\n"
    "  If hate = \"\" Then hate = 0\r\n"
    "  GetResponse = \"you said \" & s & \" to <velname>, <USERNAME>.\" & \"<storevars>Emotion=smile&Hate=\" & (hate + 1) & _\r\n"
    "    \"&Swear=\" & dir & \"&PrevSent=\" & s & \"&ScriptMem2=\" & level\r\n"
    "End Function\r\n";

class BrainTesterTest : public testing::Test {
 protected:
  braineditor::TesterInput input(const std::string& text) {
    braineditor::TesterInput in;
    in.ScriptFile = dir / "brain.bvp";
    in.Input = text;
    in.UserName = "Ann";
    in.ComputerName = "Vel";
    in.LearnLevel = "25";
    in.WorkingDir = "/brains/mine/";
    return in;
  }
  testing_support::TempDir dir;
  script::ScriptControl control;
  braineditor::TesterState state;
};

TEST_F(BrainTesterTest, EachSentenceTakesTheStateTheOneBeforeStored) {
  dir.write("brain.bvp", kEchoBrain);
  state.ScriptMem3 = "kept?";
  const braineditor::TesterResult result = TestGetResponse(control, input("hello there. how are you?"), state);
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.reply, brain::Brain().FixCaps("   you said hello there. to Vel, Ann. you said how are you? to Vel, Ann."));
  EXPECT_EQ(result.Command, "smile");
  EXPECT_EQ(state.Hate, "2");
  EXPECT_EQ(state.Swear, "/brains/mine/");
  EXPECT_EQ(state.PrevSent, "how are you?");
  EXPECT_EQ(state.ScriptMem2, "25");
  EXPECT_EQ(state.ScriptMem3, "");  // a key the tail lacks empties its field
  // The next test starts from this state.
  TestGetResponse(control, input("again"), state);
  EXPECT_EQ(state.Hate, "3");
}

TEST_F(BrainTesterTest, AnEmptyInputRunsNothing) {
  dir.write("brain.bvp", kEchoBrain);
  state.Hate = "7";
  const braineditor::TesterResult result = TestGetResponse(control, input(""), state);
  EXPECT_EQ(result.reply, "");
  EXPECT_EQ(state.Hate, "7");
}

TEST_F(BrainTesterTest, AReplyWithoutStoredVariablesEndsTheRunRaw) {
  dir.write("brain.bvp",
            "Function GetResponse(s, a, b, c, d, e, f, g, h, i, j, k, l, m, n)\r\n"
            "  If s = \"two.\" Then GetResponse = \"raw <name>\" Else GetResponse = \"ok<storevars>Hate=5\"\r\n"
            "End Function\r\n");
  const braineditor::TesterResult result = TestGetResponse(control, input("one. two. three."), state);
  EXPECT_EQ(result.reply, "   ok raw <name>");
  EXPECT_EQ(state.Hate, "5");
}

TEST_F(BrainTesterTest, AScriptErrorEndsTheRunWithItsLine) {
  dir.write("brain.bvp",
            "'Type=Brain\r\n"
            "Function GetResponse(s, a, b, c, d, e, f, g, h, i, j, k, l, m, n)\r\n"
            "  x = 1 / 0\r\n"
            "End Function\r\n");
  const braineditor::TesterResult result = TestGetResponse(control, input("hello"), state);
  ASSERT_TRUE(result.error);
  EXPECT_EQ(result.error->line, 3);
  EXPECT_EQ(result.error->number, 11);
  EXPECT_EQ(braineditor::scriptErrorMessage(*result.error),
            "Error 11 has occured on line 2 in column " + std::to_string(result.error->column) + ". " +
                result.error->description);
  EXPECT_EQ(control.Error().Number, 0);  // cleared for the next run
}

TEST_F(BrainTesterTest, AScriptThatLoopsStopsAtTheTimeBudget) {
  control.setTimeBudget(std::chrono::milliseconds(200));
  dir.write("brain.bvp",
            "Function GetResponse(s, a, b, c, d, e, f, g, h, i, j, k, l, m, n)\r\n"
            "  Do\r\n  Loop\r\n"
            "End Function\r\n");
  const braineditor::TesterResult result = TestGetResponse(control, input("hello"), state);
  ASSERT_TRUE(result.error);
  EXPECT_GT(result.error->line, 0);
}

TEST_F(BrainTesterTest, AMissingOrOversizedScriptIsRefused) {
  braineditor::TesterResult result = TestGetResponse(control, input("hello"), state);
  EXPECT_FALSE(result.fileError.empty());
  EXPECT_EQ(result.reply, "");
  // Larger than the cap: a sparse file, so nothing of that size is written.
  { std::ofstream big(dir / "brain.bvp"); }
  std::filesystem::resize_file(dir / "brain.bvp", (16u << 20) + 1);
  result = TestGetResponse(control, input("hello"), state);
  EXPECT_NE(result.fileError.find("16 MB"), std::string::npos);
}

TEST(ReplyForDisplay, LineBreaksAndBlanks) {
  const struct {
    const char* reply;
    bool debug;
    const char* shown;
  } cases[] = {
      {"a\r\nb", false, "a\r\nb"},
      {"a\r\nb", true, "a\r\n\r\nb"},
      {"a\nb\rc", false, "a b c"},
      {"a    b", false, "a  b"},
      {"a<%VBCRLF%>b", false, "a\r\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(braineditor::replyForDisplay(c.reply, c.debug), c.shown) << c.reply;
}

}  // namespace
