#include <gtest/gtest.h>

#include "base/VelError.h"
#include "controller/logic/IdleRemarks.h"
#include "tests/controller/logic/ControllerFixture.h"

namespace {

using controller_test::ControllerTest;

// Idle remarks on a clock the test moves, with a brain that answers what the test says.
class IdleRemarksTest : public ControllerTest {
 protected:
  IdleRemarksTest() { app.options.VelsName = "Vel"; }

  // Ticks once a second from `from` to `to` (inclusive).
  void tickSeconds(double from, double to) {
    for (now = from; now <= to; now += 1.0) idle.TimePassage_Timer();
  }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(host.calls.begin(), host.calls.end(), line));
  }

  double now = 1000.0;
  std::string brainReply = "Are you still there?";
  std::vector<std::string> asked;
  controller::IdleRemarks idle{app, host,
                               [this](std::string& input) {
                                 asked.push_back(input);
                                 return brainReply;
                               },
                               [this] { return now; }};
};

TEST_F(IdleRemarksTest, FirstRemarkComesAtTheFirstTickMoreThanNineSecondsIntoTheSpell) {
  tickSeconds(1000, 1009);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(app.shared.IdleStart, 1000.0);
  tickSeconds(1010, 1010);
  EXPECT_EQ(asked, std::vector<std::string>{"AUTO-IDLE"});
  EXPECT_EQ(host.calls, (std::vector<std::string>{"showCharWindow", "SpeakVel Are you still there?",
                                                  "setReplyText Are you still there?"}));
  EXPECT_EQ(app.conversation.PrevSent, "Are you still there?");
  EXPECT_EQ(app.shared.Transcript, "Vel: Are you still there?\r\n\r\n");
  // The remark ends the spell: the next one starts at the next tick.
  EXPECT_EQ(app.shared.IdleStart, 0.0);
  tickSeconds(1011, 1020);
  EXPECT_EQ(asked.size(), 1u);
  tickSeconds(1021, 1021);
  EXPECT_EQ(asked.size(), 2u);
}

// The beats to the next tick with work: the first past the quiet span once the spell started.
TEST_F(IdleRemarksTest, BeatsToTheNextTickWithWork) {
  struct Case {
    double idleStart;
    int interval;
    int beats;
  };
  const Case cases[] = {{0, 1000, 1},    {1000, 1000, 10}, {995, 1000, 5}, {1000, 100, 91},
                        {1000, 250, 37}, {991, 1000, 1},   {980, 1000, 1}, {1000, 0, 1}};
  for (const Case& c : cases) {
    app.shared.IdleStart = c.idleStart;
    EXPECT_EQ(idle.beatsToNextWork(c.interval), c.beats) << c.idleStart << " " << c.interval;
  }
}

// A timer that sleeps over the beats without work asks at the same ticks as one that wakes at
// every beat.
TEST_F(IdleRemarksTest, RestingOverTheSpellKeepsTheRemarksWhereTheyWere) {
  std::vector<double> everyBeat, resting;
  for (auto* asks : {&everyBeat, &resting}) {
    app.shared.IdleStart = 0;
    asked.clear();
    for (now = 1000.0; now < 1060.0;) {
      const size_t before = asked.size();
      idle.TimePassage_Timer();
      if (asked.size() > before) asks->push_back(now);
      now += 0.5 * (asks == &resting ? idle.beatsToNextWork(500) : 1);
    }
  }
  EXPECT_EQ(resting, everyBeat);
  EXPECT_EQ(everyBeat.size(), 6u);
}

TEST_F(IdleRemarksTest, TypingRestartsTheSpell) {
  tickSeconds(1000, 1008);
  app.shared.IdleStart = 0;  // what a keystroke in the input box does
  tickSeconds(1009, 1018);
  EXPECT_TRUE(asked.empty());
  tickSeconds(1019, 1019);
  EXPECT_EQ(asked.size(), 1u);
}

// The spell is measured on a clock that only moves forward, so midnight does not restart it.
TEST_F(IdleRemarksTest, TheDefaultClockIsMonotonic) {
  const double first = controller::monotonicSeconds();
  EXPECT_GT(first, 0.0);
  EXPECT_GE(controller::monotonicSeconds(), first);
  app.shared.IdleStart = first - 10.0;
  controller::IdleRemarks realClock(app, host, [this](std::string&) { return brainReply; });
  realClock.TimePassage_Timer();
  EXPECT_EQ(app.conversation.PrevSent, "Are you still there?");
}

TEST_F(IdleRemarksTest, RepliesAreCleanedAndShortOnesAreNoRemark) {
  struct Case {
    std::string reply;
    std::string remark;  // empty: no remark
  };
  const Case cases[] = {
      {"Still\r\nhere? Mail me <AT> vel<at>example.org", "Still    here? Mail me @vel@example.org"},
      {"  Hello  ", "Hello"},
      {"Hi!!", ""},
      {"  Hi!!\r\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    host.calls.clear();
    app.conversation.PrevSent = "before";
    app.shared.IdleStart = 1.0;
    brainReply = c.reply;
    now = 100.0;
    idle.TimePassage_Timer();
    // The window is shown in any case.
    EXPECT_EQ(host.calls.front(), "showCharWindow") << c.reply;
    if (c.remark.empty()) {
      EXPECT_EQ(host.calls.size(), 1u) << c.reply;
      EXPECT_EQ(app.conversation.PrevSent, "before") << c.reply;
      // The spell goes on: the next tick asks again.
      EXPECT_EQ(app.shared.IdleStart, 1.0) << c.reply;
    } else {
      EXPECT_EQ(app.conversation.PrevSent, c.remark);
      EXPECT_EQ(host.calls.back(), "setReplyText " + c.remark);
      EXPECT_EQ(app.shared.IdleStart, 0.0);
    }
  }
}

TEST_F(IdleRemarksTest, TheRemarkIsSpokenByTheFaceThatHasItsOwnVoice) {
  struct Case {
    std::string faceClass;
    bool msVoice, synthesisLoaded, engineFailed;
    bool toldFace;    // Speaking set and the expression chosen before speaking
    bool faceSpeaks;  // the face says it rather than the text-to-speech control
    bool face3D;
  };
  const Case cases[] = {
      {"DornFaceAsst.DornFace", true, true, false, true, false, false},
      {" sefabodyasst.sefabody ", true, true, false, true, false, false},
      {"DornFaceAsst.DornFace", false, true, false, false, false, false},
      {"DornFaceAsst.DornFace", true, false, false, false, false, false},
      {"VelHaptek.Face Jane.HTR", true, true, false, false, true, true},
      {"VelHaptek.Face Jane.htr", true, true, true, false, false, true},
      {"AgentFace.DirectX", true, true, false, false, true, false},
      {"VelFaceAsst.Face", true, true, false, false, false, false},
  };
  brainReply = "Anybody home?";
  for (const auto& c : cases) {
    host.calls.clear();
    app.options.FaceClass = c.faceClass;
    app.options.MSVoice = c.msVoice;
    app.shared.SynthesisLoaded = c.synthesisLoaded;
    app.shared.FaceEngineFailed = c.engineFailed;
    app.shared.Speaking = false;
    app.shared.IdleStart = 1.0;
    now = 100.0;
    idle.TimePassage_Timer();
    EXPECT_EQ(app.shared.Speaking, c.toldFace) << c.faceClass;
    EXPECT_EQ(count("updateFace"), c.toldFace ? 1 : 0) << c.faceClass;
    EXPECT_EQ(count("face Speak Anybody home?"), c.faceSpeaks ? 1 : 0) << c.faceClass;
    EXPECT_EQ(count("SpeakVel Anybody home?"), c.faceSpeaks ? 0 : 1) << c.faceClass;
    EXPECT_EQ(app.shared.Face3D, c.face3D) << c.faceClass;
  }
}

// A face that cannot speak stops nothing: the remark still reaches the reply box.
TEST_F(IdleRemarksTest, AFailingStepIsSkipped) {
  app.options.FaceClass = "AgentFace.DirectX";
  host.faceAnswers = false;
  controller::IdleRemarks failing(
      app, host, [](std::string&) -> std::string { throw vel::VelError(91, "no brain"); },
      [this] { return now; });
  app.shared.IdleStart = 1.0;
  failing.TimePassage_Timer();
  EXPECT_EQ(host.calls, std::vector<std::string>{"showCharWindow"});
  idle.TimePassage_Timer();
  EXPECT_EQ(host.calls.back(), "setReplyText Are you still there?");
}

}  // namespace
