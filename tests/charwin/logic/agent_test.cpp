// The window's agent character against a recording agent control: the calls and waits of its
// load, speech, expressions, size and release, in order.
#include "charwin/logic/AgentCharacters.h"

#include <QCoreApplication>

#include "base/VelError.h"
#include "tests/charwin/logic/CharWindowFixture.h"
#include "tests/support/CoreApplication.h"

namespace {

using charwin_fakes::Log;

// Logs every setter and action; width, height and balloon style are stored, so getters return the
// last value set.
struct RecordingCharacter : agent::AgentCharacter {
  explicit RecordingCharacter(Log& log) : log(log) {}
  Log& log;
  int balloon = 1, width = 128, height = 96;
  std::string voiceRefused;
  void add(const std::string& entry) { log.push_back(entry); }

  bool AutoPopupMenu() const override { return true; }
  void setAutoPopupMenu(bool on) override { add(std::string("AutoPopupMenu ") + (on ? "on" : "off")); }
  bool IdleOn() const override { return true; }
  void setIdleOn(bool on) override { add(std::string("IdleOn ") + (on ? "on" : "off")); }
  bool SoundEffectsOn() const override { return true; }
  void setSoundEffectsOn(bool on) override { add(std::string("SoundEffectsOn ") + (on ? "on" : "off")); }
  int LanguageID() const override { return 1033; }
  void setLanguageID(int id) override { add("LanguageID " + std::to_string(id)); }
  std::string TTSModeID() const override { return {}; }
  // The id is logged before it is refused, so a refused voice still appears in the call sequence.
  void setTTSModeID(const std::string& id) override {
    add("TTSModeID " + id);
    if (id == voiceRefused) throw vel::VelError(5, "no such voice");
  }
  int Width() const override { return width; }
  // The value is stored and then logged, and the log shows the new width.
  void setWidth(int w) override { add("Width " + std::to_string(width = w)); }
  int Height() const override { return height; }
  void setHeight(int h) override { add("Height " + std::to_string(height = h)); }
  int originalwidth() const override { return 128; }
  int originalheight() const override { return 96; }
  int BalloonStyle() const override { return balloon; }
  void setBalloonStyle(int style) override { add("Balloon " + std::to_string(balloon = style)); }
  void Show(bool) override { add("Show"); }
  void Hide(bool fast) override { add(fast ? "Hide fast" : "Hide"); }
  void MoveTo(int x, int y) override { add("MoveTo " + std::to_string(x) + "," + std::to_string(y)); }
  void Speak(const std::string& text) override { add("Speak " + text); }
  void Think(const std::string& text) override { add("Think " + text); }
  void Play(const std::string& animation) override { add("Play " + animation); }
  void Stop() override { add("Stop"); }
  void StopAll() override { add("StopAll"); }
};

// Serves one character for any id; Load throws error 52 after logging when loads is false.
struct RecordingAgent : agent::Agent {
  explicit RecordingAgent(Log& log) : log(log), character(log) {}
  Log& log;
  RecordingCharacter character;
  bool connected = false, loads = true;
  bool Connected() const override { return connected; }
  void setConnected(bool on) override {
    // The flag is stored before it is logged, so the entry shows the new state.
    log.push_back(std::string("Connected ") + ((connected = on) ? "on" : "off"));
  }
  void Load(const std::string& id, const std::string& file) override {
    log.push_back("Load " + id + " " + file);
    if (!loads) throw vel::VelError(52, "Bad file name or number");
  }
  void Unload(const std::string& id) override { log.push_back("Unload " + id); }
  agent::AgentCharacter& Characters(const std::string&) override { return character; }
};

class AgentTest : public CharWindowTest {
 protected:
  AgentTest() {
    // A Qt application object must exist, because AgentSpeak's text is only spoken when the tests
    // run processEvents.
    testing_support::coreApplication();  // the speech is handed on from the event loop
    app.options.AgentChar = true;
    app.options.FaceClass = "Pico";
  }
  RecordingAgent control{log};
  // Each wait becomes a log entry, so the expected sequences show the pauses between control
  // calls.
  charwin::FrmAssAgent agentChar{app, host, &control,
                                 [this](int ms) { log.push_back("wait " + std::to_string(ms)); }};
};

TEST_F(AgentTest, CreateSpeakResizeKill) {
  // Each step clears the log and checks the whole sequence; at 150 the size is 128 and 96 times
  // 1.5, giving 192 by 144, and the expected positions fit half-size offsets with halves rounded
  // to even: 182.5 − 96 = 86.5 gives 86, 187.5 − 72 = 115.5 gives 116.
  struct Step {
    std::function<void()> call;
    Log calls;
  } steps[] = {
      {[&] { agentChar.CreateAgent(); },
       {"Connected on", "wait 20", "Load Pico Pico.acs", "wait 20", "wait 20", "AutoPopupMenu off",
        "IdleOn on", "SoundEffectsOn off", "Balloon 0", "LanguageID 1033", "wait 25", "TTSModeID {ABC-123}"}},
      {[&] {
         agentChar.AgentSpeak("Hello");
         QCoreApplication::processEvents();
       },
       {"wait 15", "Balloon 0", "wait 5", "Speak Hello"}},
      {[&] {
         // With the face engine marked failed the character switches to balloon style 1 and thinks
         // the text instead of speaking it.
         app.shared.FaceEngineFailed = true;
         agentChar.AgentSpeak("Quiet");
         QCoreApplication::processEvents();
       },
       {"wait 15", "Balloon 1", "wait 5", "Think Quiet"}},
      // The face area's centre is (100 + 20 + 62.5, 100 + 30 + 57.5) = (182.5, 187.5).
      {[&] { agentChar.ResizeAgent(150); }, {"Width 192", "Height 144", "MoveTo 86,116"}},
      {[&] { agentChar.ResizeAgent(100); }, {"Width 128", "Height 96", "MoveTo 118,140"}},
      {[&] { agentChar.KillAgent(); }, {"StopAll", "Hide fast", "Unload Pico", "Connected off"}},
  };
  for (auto& step : steps) {
    log.clear();
    step.call();
    EXPECT_EQ(log, step.calls);
  }
  EXPECT_FALSE(agentChar.loaded());
  // KillAgent leaves the failed flag set by the earlier step.
  EXPECT_TRUE(app.shared.FaceEngineFailed);
}

// Texts said one after another reach the character in that order, and a character released or
// gone before the event loop ran says nothing.
TEST_F(AgentTest, QueuedSpeechKeepsItsOrderAndEndsWithTheCharacter) {
  agentChar.CreateAgent();
  log.clear();
  agentChar.AgentSpeak("one");
  agentChar.AgentSpeak("two");
  // Nothing is spoken until the event loop runs.
  EXPECT_TRUE(logged("Speak ").empty()) << "handed on from the event loop";
  QCoreApplication::processEvents();
  EXPECT_EQ(logged("Speak "), (Log{"Speak one", "Speak two"}));

  log.clear();
  // Text queued just before the character is killed is never spoken.
  agentChar.AgentSpeak("three");
  agentChar.KillAgent();
  {
    // This character is destroyed at the end of the block, before the event loop runs, so "four"
    // is dropped.
    charwin::FrmAssAgent gone{app, host, &control, [](int) {}};
    gone.CreateAgent();
    gone.AgentSpeak("four");
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(logged("Speak ").empty());
}

TEST_F(AgentTest, LoadFailuresAndTheWizard) {
  // A voice the character cannot take: it thinks in balloons from now on.
  control.character.voiceRefused = "{ABC-123}";
  // A refused voice sets the failed flag but leaves the character loaded.
  agentChar.CreateAgent();
  EXPECT_TRUE(app.shared.FaceEngineFailed);
  EXPECT_TRUE(agentChar.loaded());

  // A character that does not load: the message, the flag kept, no size button.
  charwin::FrmAssAgent second{app, host, &control, [](int) {}};
  control.loads = false;
  // Cleared first so the test shows that a failed load does not set it.
  app.shared.FaceEngineFailed = false;
  second.CreateAgent();
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "Error loading agent character: 52-2: Bad file name or number");
  EXPECT_FALSE(second.loaded());
  EXPECT_FALSE(app.shared.FaceEngineFailed);
  // Resizing a character that never loaded throws instead of doing nothing.
  EXPECT_THROW(second.ResizeAgent(150), vel::VelError);
  second.AgentSpeak("nobody hears");  // fails silently
  QCoreApplication::processEvents();

  // Nothing at all while the first-run wizard is open.
  log.clear();
  // While the wizard runs CreateAgent does not even connect, so the log stays empty.
  app.shared.WizardRunning = true;
  charwin::FrmAssAgent third{app, host, &control, [](int) {}};
  third.CreateAgent();
  EXPECT_TRUE(log.empty());
}

TEST_F(AgentTest, ExpressionsPlayTheirAnimations) {
  agentChar.CreateAgent();
  // Repeating an expression plays nothing, though HAPPYTALK after HAPPY replays Pleased;
  // NORMALTALK does nothing while the engine has failed, and lower-case "snooze" still picks a
  // snooze animation.
  struct Step {
    const char* expression;
    bool engineFailed;
    float random;
    Log calls;
  } steps[] = {
      {"HAPPY", false, 0, {"Stop", "Play Pleased"}},
      {"HAPPY", false, 0, {}},
      {"HAPPYTALK", false, 0, {"Stop", "Play Pleased"}},
      {"ANGRY", false, 0, {"Stop", "Play Sad"}},
      {"ANGRYTALK", false, 0, {"Stop", "Play Sad"}},
      {"NORMALTALK", true, 0, {}},
      {"NORMAL", true, 0, {"Stop", "Play RestPose"}},
      {"WRITE", false, 0, {"Stop", "Play Writing"}},
      {"RUNPROG", false, 0, {"Stop", "Play Processing"}},
      {"LEARN", false, 0, {"Stop", "Play Suggest"}},
      {"SURPRISED", false, 0, {"Stop", "Play Surprised"}},
      {"SNOOZE", false, 0.97f, {"Stop", "Play Congratulate_2"}},
      {"snooze", false, 0.04f, {"Stop", "Play Congratulate"}},
      {"SNOOZE", false, 0.5f, {"Stop", "Play GetAttention"}},
  };
  for (auto& step : steps) {
    log.clear();
    app.shared.FaceEngineFailed = step.engineFailed;
    // Pins the random draw, so the snooze animation each row expects is fixed.
    app.random.replace([r = step.random] { return r; });
    agentChar.ChooseExpression(step.expression);
    EXPECT_EQ(log, step.calls) << step.expression;
  }
}

TEST(AgentSnooze, EveryDraw) {
  // The boundaries: 0.05 still gives Congratulate, 0.051 gives DoMagic1, and 0.94 and 0.96 fall on
  // either side of the last step.
  const std::pair<double, const char*> cases[] = {
      {0.0, "Congratulate"}, {0.049, "Congratulate"}, {0.05, "Congratulate"}, {0.051, "DoMagic1"},
      {0.2, "DoMagic2"},     {0.3, "DontRecognize"},  {0.4, "GetAttention"},  {0.54, "GetAttention"},
      {0.6, "Idle3_1"},      {0.7, "Idle3_2"},        {0.94, "Idle3_2"},      {0.96, "Congratulate_2"},
  };
  for (auto [r, animation] : cases) EXPECT_EQ(charwin::snoozeAnimation(r), animation) << r;
}

}  // namespace
