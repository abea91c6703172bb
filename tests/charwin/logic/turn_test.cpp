// One conversation turn behind the talk button: prompts, reply cleaning, the transcript, the
// activity periods the reply starts, where the speech goes, and one turn at a time.
#include "tests/charwin/logic/CharWindowFixture.h"
#include "tests/support/Fixtures.h"

namespace {

using charwin::Timer;
using Turn = CharWindowTest;

TEST_F(Turn, ShortInputGetsAPrompt) {
  // r = draw x 3 rounded half to even.
  const std::pair<float, const char*> cases[] = {
      {0.1f, "Say something please. "}, {1 / 6.0f, "Say something please. "},
      {0.2f, "Talk to me. "},           {0.5f, "Please say something. "},
      {0.6f, "Please say something. "}, {0.9f, "Why didn't you say anything? "},
  };
  for (auto [draw, prompt] : cases) {
    app.random.replace(testing_support::fixedDraws({draw}));
    host.user = " x ";
    log.clear();
    turn.Command1_Click();
    EXPECT_EQ(host.vel, prompt) << draw;
    EXPECT_EQ(host.user, "");
    EXPECT_EQ(log, charwin_fakes::Log{std::string("SpeakVel ") + prompt});
  }
  EXPECT_TRUE(responder.inputs.empty());
  EXPECT_TRUE(app.shared.Transcript.empty());
  EXPECT_EQ(app.conversation.PrevSent, "");
}

TEST_F(Turn, ShortInputWithRecognitionSaysNothing) {
  app.options.SREnabled = true;
  host.user = "  ";
  host.vel = "before";
  turn.Command1_Click();
  EXPECT_EQ(host.user, "");
  EXPECT_EQ(host.vel, "before");
  EXPECT_FALSE(host.hourglass);
  EXPECT_TRUE(log.empty());
}

TEST_F(Turn, ReplyShownRecordedAndSpoken) {
  responder.answer = [](const std::string&) { return std::string("Hi<AT> there\r\nmail me at x<at>y.org"); };
  host.user = "  hello Vel  ";
  app.shared.AutoRespondCount = 3;
  speechInput.IdleTicks = 50;
  turn.Command1_Click();
  EXPECT_EQ(responder.inputs, std::vector<std::string>{"hello Vel"});
  const std::string shown = "Hi@there    mail me at x@y.org";
  EXPECT_EQ(host.vel, shown);
  EXPECT_EQ(app.conversation.PrevSent, shown);
  EXPECT_EQ(app.shared.Transcript, "Ann: hello Vel\r\nVel: " + shown + "\r\n\r\n");
  EXPECT_EQ(host.user, "");
  EXPECT_EQ(app.shared.AutoRespondCount, 6);  // emptying the box counts as a change
  EXPECT_EQ(speechInput.IdleTicks, 0);
  EXPECT_EQ(host.caption, "Ann talking to Vel");
  EXPECT_EQ(host.talk, "Ann talking to Vel");
  EXPECT_EQ(logged("SpeakVel"), charwin_fakes::Log{"SpeakVel " + shown});
}

// A call the reply asks for and that the dialer finds refused while the reply is being made is
// told in place of the reply's claim: the box, the voice and the transcript say the same. A refusal
// that comes outside a turn is not taken up by the next one.
TEST_F(Turn, ACallRefusedWhileTheReplyIsMadeIsToldInsteadOfTheClaim) {
  const std::string refusal = "There is no number to dial.";
  responder.answer = [&](const std::string&) {
    // What the dialer does when the call ends refused during the turn.
    if (app.shared.TurnAnswering) app.shared.RefusedCall = refusal;
    return std::string("I'm now dialing.");
  };
  host.user = "dial her";
  turn.Command1_Click();
  EXPECT_EQ(host.vel, refusal);
  EXPECT_EQ(logged("SpeakVel"), charwin_fakes::Log{"SpeakVel " + refusal});
  EXPECT_EQ(app.shared.Transcript, "Ann: dial her\r\nVel: " + refusal + "\r\n\r\n");
  EXPECT_FALSE(app.shared.TurnAnswering);

  app.shared.RefusedCall = "left over";
  responder.answer = [](const std::string&) { return std::string("Hello."); };
  host.user = "hi there";
  turn.Command1_Click();
  EXPECT_EQ(host.vel, "Hello.");
}

TEST_F(Turn, ReplyWordsStartActivityPeriods) {
  using T = std::vector<Timer>;
  const std::pair<const char*, T> cases[] = {
      {"(I learned that.", {Timer::LearnOn}},
      {"I will now run it.", {Timer::LearnOn}},
      {"I learned it", {Timer::LearnOn}},
      {"I wrote it down", {Timer::WriteOn}},
      {"Let me write that", {Timer::WriteOn}},
      {"I'll remind you when this time comes", {Timer::WriteOn}},
      {"Running the program now", {Timer::RunProg}},
      {"Okay.", {}},
  };
  for (const auto& [reply, expected] : cases) {
    host.timers.clear();
    responder.answer = [r = std::string(reply)](const std::string&) { return r; };
    host.user = "do it";
    turn.Command1_Click();
    T on;
    for (Timer t : {Timer::RunProg, Timer::WriteOn, Timer::LearnOn})
      if (host.timerEnabled(t)) on.push_back(t);
    EXPECT_EQ(on, expected) << reply;
  }
}

TEST_F(Turn, SpeechGoesToTheFaceOnlyWhenItHasAVoice) {
  struct Case {
    const char* faceClass;
    bool engineFailed;
    const char* expected;
  } cases[] = {
      {"VelFaceAsst.UVelFace", false, "SpeakVel Reply to hi there"},
      {"DirectX.Face", false, "face.Speak Reply to hi there"},
      {"DirectX.Face", true, "SpeakVel Reply to hi there"},
      {"Sara.htr", true, "SpeakVel Reply to hi there"},
  };
  for (const Case& c : cases) {
    app.options.FaceClass = c.faceClass;
    app.shared.FaceEngineFailed = c.engineFailed;
    host.embedFace(c.faceClass);
    log.clear();
    host.user = "hi there";
    turn.Command1_Click();
    EXPECT_EQ(log, charwin_fakes::Log{c.expected}) << c.faceClass;
  }
  // A 3-D face whose container stayed empty loses the speech silently.
  app.options.FaceClass = "Sara.htr";
  app.shared.FaceEngineFailed = false;
  host.faceObject.reset();
  log.clear();
  host.user = "hi there";
  turn.Command1_Click();
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(Turn, OneTurnAtATime) {
  // The reply's command writes new text into the box and presses the button meanwhile, and the
  // user presses it again with the same text: the new text is answered after this turn, the
  // same text never twice.
  responder.answer = [this](const std::string& input) {
    if (input == "first") {
      turn.Command1_Click();
      host.setUserText("second");
      turn.Command1_Click();
    }
    return "ok " + input;
  };
  host.user = "first";
  turn.Command1_Click();
  EXPECT_EQ(responder.inputs, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(app.shared.Transcript,
            "Ann: first\r\nVel: ok first\r\n\r\nAnn: second\r\nVel: ok second\r\n\r\n");
  EXPECT_EQ(host.user, "");

  responder.inputs.clear();
  responder.answer = [this](const std::string& input) {
    turn.Command1_Click();
    return "ok " + input;
  };
  host.user = "again";
  turn.Command1_Click();
  EXPECT_EQ(responder.inputs, std::vector<std::string>{"again"});
}

// Sentences handed over (the "<RESPOND>" tag) are each answered once, in the order they came, by
// the calls queued for them or by the turn that runs when they come; a queued call that finds them
// answered already presses nothing, so the reply shown and remembered is the last sentence's, and
// no prompt for an empty box is shown or spoken.
TEST_F(Turn, SentencesHandedOverAreEachAnsweredOnceInOrder) {
  const struct {
    const char* name;
    bool duringATurn;
  } cases[] = {{"between turns", false}, {"while a turn runs", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    responder.inputs.clear();
    log.clear();
    responder.answer = [&](const std::string& input) {
      if (input == "remind me at 3 pm to call Bob") {
        turn.handOver("first", false);
        turn.handOver("second", false);
      }
      return "Reply to " + input;
    };
    std::vector<std::string> expected{"first", "second"};
    if (c.duringATurn) {
      host.user = "remind me at 3 pm to call Bob";
      turn.Command1_Click();
      expected.insert(expected.begin(), "remind me at 3 pm to call Bob");
    } else {
      turn.handOver("first", false);
      turn.handOver("second", false);
      EXPECT_EQ(host.user, "first");
    }
    // One queued call for each sentence, run once the handing over has returned.
    turn.answerHandedOver();
    turn.answerHandedOver();
    EXPECT_EQ(responder.inputs, expected);
    EXPECT_EQ(host.vel, "Reply to second");
    EXPECT_EQ(app.conversation.PrevSent, "Reply to second");
    EXPECT_EQ(host.user, "");
    charwin_fakes::Log spoken;
    for (const std::string& input : expected) spoken.push_back("SpeakVel Reply to " + input);
    EXPECT_EQ(logged("SpeakVel"), spoken);
  }
}

TEST_F(Turn, InputBoxHandlersRestartTheCountdown) {
  app.shared.IdleStart = 500;
  int restarts = 0;
  app.idleRestarted = [&] { ++restarts; };
  turn.skinUser_Change();
  EXPECT_EQ(app.shared.AutoRespondCount, 6);
  EXPECT_EQ(app.shared.IdleStart, 0);
  EXPECT_EQ(restarts, 1);
  app.shared.AutoRespondCount = 0;
  turn.skinUser_KeyDown();
  EXPECT_EQ(app.shared.AutoRespondCount, 6);
}

}  // namespace
