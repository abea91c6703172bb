// The face expression chosen from the conversation state, speaking, idleness and the activity
// periods, and where it goes: the embedded face or the agent character.
#include "tests/charwin/logic/CharWindowFixture.h"

namespace {

using charwin::Timer;
using Expression = CharWindowTest;

TEST(ExpressionScore, Bands) {
  const std::pair<int, const char*> cases[] = {
      {40000, "HAPPY"}, {6, "HAPPY"},  {5, "SURPRISED"}, {4, "SURPRISED"}, {3, "HAPPY"},
      {1, "HAPPY"},     {0, "NORMAL"}, {-1, "ANGRY"},    {-2, "SAD"},      {-3, "SAD"},
      {-4, "ANGRY"},    {-6, "ANGRY"}, {-7, "SAD"},      {-70000, "SAD"},
  };
  for (auto [score, name] : cases)
    EXPECT_EQ(charwin::ExpressionLogic::expressionForScore(score), name) << score;
}

TEST_F(Expression, NameFromStateInOrder) {
  struct Case {
    int16_t compliment, insults;
    const char* tag;
    bool speaking;
    int16_t idle;
    std::vector<Timer> periods;
    const char* name;
  } cases[] = {
      {2, 0, "", false, 0, {}, "HAPPY"},
      {0, 0, "ab", false, 0, {}, "NORMAL"},  // a two-letter tag is ignored
      {0, 0, "xyz", false, 0, {}, "xyz"},    // a longer one is used as it is
      {2, 0, "", true, 0, {}, "HAPPYTALK"},
      {0, 0, "sadTalk", true, 0, {}, "sadTalk"},  // already talking: nothing appended
      {2, 0, "", true, 116, {}, "SNOOZE"},
      {0, 0, "", false, 115, {}, "NORMAL"},
      {0, 3, "", true, 116, {Timer::RunProg}, "RUNPROG"},
      {0, 0, "", false, 0, {Timer::RunProg, Timer::WriteOn}, "WRITE"},
      {0, 0, "", false, 0, {Timer::LearnOn, Timer::RunProg}, "LEARN"},
      // 16-bit counters far apart: the score does not overflow.
      {32767, -32768, "", false, 0, {}, "HAPPY"},
  };
  for (const Case& c : cases) {
    host.embedFace("VelFaceAsst.UVelFace");
    host.timers.clear();
    for (Timer t : c.periods) host.timers[t] = true;
    app.conversation.Compliment = c.compliment;
    app.conversation.Insults = c.insults;
    app.conversation.TagExpression = c.tag;
    app.shared.Speaking = c.speaking;
    speechInput.IdleTicks = c.idle;
    expression.UpdateFace();
    EXPECT_EQ(expression.CurrentExpression, c.name) << c.name;
    EXPECT_EQ(host.faceObject->expression, c.name);
  }
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(Expression, WithoutAFaceNothingFails) {
  expression.UpdateFace();
  expression.KeepAnimating_Timer();
  EXPECT_EQ(expression.CurrentExpression, "NORMAL");
  EXPECT_TRUE(ui->boxes.empty());
}

// Once it has started the face's animation the timer stops; hidden, it keeps trying; without a
// face it has nothing to do.
TEST_F(Expression, KeepAnimatingOnlyForAVisibleFace) {
  host.embedFace("VelFaceAsst.UVelFace");
  host.visible = false;
  host.timers[Timer::KeepAnimating] = true;
  expression.KeepAnimating_Timer();
  EXPECT_TRUE(host.timers[Timer::KeepAnimating]);
  host.visible = true;
  expression.KeepAnimating_Timer();
  EXPECT_EQ(logged("StartAnimation").size(), 1u);
  EXPECT_FALSE(host.timers[Timer::KeepAnimating]);
  host.deleteFace();
  host.timers[Timer::KeepAnimating] = true;
  expression.KeepAnimating_Timer();
  EXPECT_FALSE(host.timers[Timer::KeepAnimating]);
}

TEST_F(Expression, PeriodsEndOnTheirFirstTick) {
  for (auto [timer, tick] : {std::pair{Timer::RunProg, &charwin::ExpressionLogic::RunProg_Timer},
                             std::pair{Timer::WriteOn, &charwin::ExpressionLogic::WriteOn_Timer},
                             std::pair{Timer::LearnOn, &charwin::ExpressionLogic::LearnOn_Timer}}) {
    host.timers[timer] = true;
    (expression.*tick)();
    EXPECT_FALSE(host.timerEnabled(timer));
  }
}

TEST_F(Expression, AgentFollowsTheFaceArea) {
  app.options.AgentChar = true;
  // Window at (100, 100), face area at (20, 30) 125 x 115: centre (182.5 -> 182, 187.5 -> 188).
  expression.UpdateFace();
  EXPECT_EQ(log, (charwin_fakes::Log{"agent.Show", "agent.MoveTo 162,158", "agent.Choose NORMAL"}));
  log.clear();
  expression.UpdateFace();  // not moved: only the expression
  EXPECT_EQ(log, (charwin_fakes::Log{"agent.Choose NORMAL"}));
  log.clear();
  host.visible = false;
  expression.UpdateFace();
  EXPECT_EQ(log, (charwin_fakes::Log{"agent.MoveTo -148,-158", "agent.Choose NORMAL", "agent.Hide"}));
  EXPECT_EQ(expression.AgentX, -128);
  log.clear();
  host.visible = true;
  speechInput.IdleTicks = 200;  // snoozing: moving it surprises it first
  expression.UpdateFace();
  EXPECT_EQ(log, (charwin_fakes::Log{"agent.Show", "agent.Choose SURPRISED", "agent.MoveTo 162,158",
                                     "agent.Choose SNOOZE"}));
  EXPECT_EQ(speechInput.IdleTicks, 0);
  log.clear();
  host.drag = true;
  expression.UpdateFace();
  EXPECT_TRUE(log.empty());
}

}  // namespace
