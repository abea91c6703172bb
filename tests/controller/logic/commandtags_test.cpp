// VelCommand: every tag of the table, its order, its content rules and what other programs may ask.
#include "platform/speech/TtsControl.h"
#include "tests/controller/logic/ControllerFixture.h"

namespace controller_test {
namespace {

using controller::CommandOrigin;
using Calls = std::vector<std::string>;

// One row of a table test: the command string given to VelCommand, then the calls expected on the
// host fake and on the skills fake, each in the order they are made.
struct TagCase {
  const char* commands;
  Calls hostCalls;
  Calls skillCalls;
};

class CommandTagsTest : public ControllerTest {};

// Tags act in the order of the tag table, not the order they are written: "<SHOWPHONE><SHOWCAL>"
// opens frmVelCal before frmEditPhone.
TEST_F(CommandTagsTest, TagsActInTheTableOrder) {
  const TagCase cases[] = {
      {"", {}, {}},
      {"just words", {}, {}},
      {"<showvel>", {"showCharWindow"}, {}},
      {"<HIDEVEL>", {"closeCharWindow"}, {}},
      {"<SHOWPHONE><SHOWCAL>", {"showWindow frmVelCal", "showWindow frmEditPhone"}, {}},
      {"<VIEWCHAT>", {"openPad beside transcript"}, {}},
      {"<VELPAD></VELPAD>", {"openPad fresh"}, {}},
      {"<VELPAD>missing.txt</VELPAD>", {"openPad fresh"}, {}},
      // A run request written first still follows the speech.
      {"<RUNPROG>notepad</RUNPROG><SPEAK>Hello there</SPEAK>",
       {"showCharWindow", "setReplyText Hello there", "SpeakVel Hello there"},
       {"RunProgram notepad"}},
      // Only the first pair acts; the second pair's tags go with the first's.
      {"<SPEAK>one</SPEAK> and <speak>two</speak>",
       {"showCharWindow", "setReplyText one", "SpeakVel one"},
       {}},
      {"</SPEAK>late<SPEAK>", {}, {}},
      {"<DIAL>555 1234</DIAL>", {}, {"VelDialer DIAL 555 1234"}},
      {"<RESPOND>what time is it</RESPOND>", {"showCharWindow", "typeResponse what time is it"}, {}},
      // Face tags do nothing without the 3-D face.
      {"<HAPTEXT>hi</HAPTEXT><HAPBACK>b.jpg</HAPBACK><HAPFILE>f</HAPFILE>", {}, {}},
      // A speak pair inside another tag's words still acts: the words stay in the working copy.
      {"<SHOWVEL><SPEAK><SHOWCAL>x</SPEAK>",
       {"showCharWindow", "showWindow frmVelCal", "showCharWindow", "setReplyText <SHOWCAL>x",
        "SpeakVel <SHOWCAL>x"},
       {}},
  };
  // Both call lists are cleared before each case, so each expectation sees only the calls of its
  // own command string.
  for (const auto& c : cases) {
    host.calls.clear();
    skills->calls.clear();
    commands.VelCommand(c.commands);
    EXPECT_EQ(host.calls, c.hostCalls) << c.commands;
    EXPECT_EQ(skills->calls, c.skillCalls) << c.commands;
  }
  // app.shared is not reset between cases, so this only shows that at least one of the pad cases
  // set the preload flag.
  EXPECT_TRUE(app.shared.PadPreload);
}

// The file is written into the fixture's folder. A file that exists is opened by name, while
// "missing.txt" in the table above opens a fresh pad with no name.
TEST_F(CommandTagsTest, PadOpensAFileThatExists) {
  vel::writeFileAtomic(folder.path() / "notes.txt", "text");
  commands.VelCommand("<VELPAD>notes.txt</VELPAD>");
  EXPECT_EQ(host.calls, Calls{"openPad fresh notes.txt"});
}

// Each case gives the timer interval and state after one command string, starting from 1000 ms and
// off.
TEST_F(CommandTagsTest, IdleTimerIntervals) {
  struct Case {
    const char* commands;
    int interval;
    bool on;
  };
  // Worked numbers: "2.5" gives 2 and "3.5" gives 4, so halves round to the even neighbour.
  // "soon", "-5" and "70000" leave 1000 but still turn the timer on. A reversed pair does nothing.
  // <AUTOOFF> acts after <AUTO>, so 300 stays set but the timer ends off.
  const Case cases[] = {
      {"<AUTO>60000</AUTO>", 60000, true},
      {"<AUTO>soon</AUTO>", 1000, true},
      {"<AUTO>2.5</AUTO>", 2, true},
      {"<AUTO>3.5</AUTO>", 4, true},
      {"<AUTO> 250 </AUTO>", 250, true},
      {"<AUTO>70000</AUTO>", 1000, true},
      {"<AUTO>-5</AUTO>", 1000, true},
      {"<AUTO>0</AUTO>", 0, true},
      {"</AUTO>500<AUTO>", 1000, false},
      {"<AUTOOFF>", 1000, false},
      {"<AUTO>300</AUTO><AUTOOFF>", 300, false},
  };
  for (const auto& c : cases) {
    // The start values are reset before each case, so a case that leaves the interval alone shows
    // 1000.
    host.interval = 1000;
    host.timerOn = false;
    commands.VelCommand(c.commands);
    EXPECT_EQ(host.interval, c.interval) << c.commands;
    EXPECT_EQ(host.timerOn, c.on) << c.commands;
  }
}

// Names are trimmed before they are checked. A one-letter name such as " a " or "x" is refused. A
// name with path separators is refused, and so is one with a backslash.
TEST_F(CommandTagsTest, NamesAreTrimmedAndTheUserNameStaysOneFileName) {
  struct Case {
    const char* commands;
    const char* user;
    const char* vel;
  };
  const Case cases[] = {
      {"<CUSERNAME> a </CUSERNAME>", "Ann", "Vel"},
      {"<CUSERNAME> Al </CUSERNAME>", "Al", "Vel"},
      {"<cvelname>  Robo Vel </cvelname>", "Ann", "Robo Vel"},
      {"<CVELNAME>x</CVELNAME>", "Ann", "Vel"},
      {"<CUSERNAME>../../etc/passwd</CUSERNAME>", "Ann", "Vel"},
      {"<CUSERNAME>a\\b</CUSERNAME>", "Ann", "Vel"},
      {"<CUSERNAME>Zo\xEB</CUSERNAME>", "Zo\xEB", "Vel"},
      // Names are echoed in replies, so their tag characters never come through.
      {"<CUSERNAME>[ReadAppointment]</CUSERNAME>", "(ReadAppointment)", "Vel"},
      {"<CUSERNAME>Bob<OPTION></CUSERNAME>", "Bob\x8BOPTION\x9B", "Vel"},
      {"<CVELNAME><<RUN>>xterm</CVELNAME>", "Ann", "\x8B\x8BRUN\x9B\x9Bxterm"},
  };
  // Both names are reset before each case, so a refused name shows as the old one.
  for (const auto& c : cases) {
    app.options.UsersName = "Ann";
    app.options.VelsName = "Vel";
    commands.VelCommand(c.commands);
    EXPECT_EQ(app.options.UsersName, c.user) << c.commands;
    EXPECT_EQ(app.options.VelsName, c.vel) << c.commands;
  }
  // A name is taken while "<name>user.brn", the longest file named after it, fits in 255 bytes
  // (a letter past ASCII takes two).
  const std::pair<std::string, bool> lengths[] = {{std::string(247, 'a'), true},
                                                  {std::string(248, 'a'), false},
                                                  {"a" + std::string(123, '\xEB'), true},
                                                  {std::string(124, '\xEB'), false}};
  // Worked numbers: 247 letters plus the 8 bytes of "user.brn" make 255 and are taken, while 248
  // are not. "a" plus 123 bytes past ASCII counts 1 + 246 = 247 and is taken; 124 such bytes count
  // 248 and are refused.
  for (const auto& [name, taken] : lengths) {
    app.options.UsersName = "Ann";
    commands.VelCommand("<CUSERNAME>" + name + "</CUSERNAME>");
    EXPECT_EQ(app.options.UsersName, taken ? name : "Ann") << name.size();
  }
}

// Setting FaceClass turns on the 3-D face. The engine id reaches LoadEngine without its braces.
// The face calls follow the table order: voice, background, then speech, each after a
// showCharWindow.
TEST_F(CommandTagsTest, FaceTagsAndVoiceWithThe3DFace) {
  app.options.FaceClass = "Lady.HTR";
  speech->values[speech::CSPEngineID] = "{ABC-123}";
  commands.VelCommand("<HAPTEXT>hi</HAPTEXT><VOICE>Mary</VOICE><HAPBACK>sky.jpg</HAPBACK>");
  EXPECT_EQ(speech->values[core::CSPEngine], "Mary");
  EXPECT_EQ(host.calls, (Calls{"showCharWindow", "face LoadEngine ABC-123 Mary", "showCharWindow",
                               "face HapBack sky.jpg", "showCharWindow", "face Speak hi"}));
  EXPECT_FALSE(app.shared.FaceEngineFailed);
  // Once the face fake stops answering, a voice change marks the face engine as failed.
  host.faceAnswers = false;
  commands.VelCommand("<VOICE>Mike</VOICE>");
  EXPECT_TRUE(app.shared.FaceEngineFailed);
}

// FaceClass is left unset here, so the voice tag stores the engine and nothing reaches the host.
TEST_F(CommandTagsTest, VoiceWithA2DFaceOnlyChangesTheSpeechEngine) {
  commands.VelCommand("<VOICE>Mary</VOICE>");
  EXPECT_EQ(speech->values[core::CSPEngine], "Mary");
  EXPECT_TRUE(host.calls.empty());
}

// The first hook's returned string is run as a command and speaks "ready". After the second
// command no host call is made, so Other's returned string does not act. The RUNCMD adds 10 to the
// one load, which gives 11, and no message box appears.
TEST_F(CommandTagsTest, ScriptHooksRunAndTheirAnswersAreCommandsInTurn) {
  writeScript(
      "Dim loads\n"
      "Function script_load()\n loads = loads + 1\n script_load = \"<SPEAK>ready</SPEAK>\"\nEnd Function\n"
      "Function Other()\n Other = \"<SPEAK>ignored</SPEAK>\"\nEnd Function\n");
  commands.VelCommand("<script>script_load</script>");
  EXPECT_EQ(host.calls, (Calls{"showCharWindow", "setReplyText ready", "SpeakVel ready"}));
  host.calls.clear();
  commands.VelCommand("<SCRIPT>Other</SCRIPT><RUNCMD>loads = loads + 10</RUNCMD>");
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(app.VelScript().Eval("loads").toString(), "11");
  EXPECT_TRUE(ui->boxes.empty());
}

// The hook asks for itself each time, so the loads count equals the depth limit. The depth count
// is back to 0 after the command returns.
TEST_F(CommandTagsTest, AHookThatAsksForItselfStopsAtTheDepthLimit) {
  writeScript(
      "Dim loads\n"
      "Function script_load()\n loads = loads + 1\n script_load = \"<script>script_load</script>\"\nEnd Function\n");
  commands.VelCommand("<SCRIPT>script_load</SCRIPT>");
  EXPECT_EQ(app.VelScript().Eval("loads").toString(), std::to_string(controller::kMaxCommandDepth));
  EXPECT_EQ(commands.depth(), 0);
}

TEST_F(CommandTagsTest, ScriptErrorsShowTheirMessages) {
  writeScript("Function script_load(\n");
  commands.VelCommand("<SCRIPT>script_load</SCRIPT>");
  ASSERT_GE(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find(" occured and Error "), std::string::npos) << ui->boxes[0].text;
  EXPECT_EQ(ui->boxes[0].title, "Brivo Vel Assistant");
  ui->boxes.clear();
  writeScript("Function Broken()\n Broken = 1 / 0\nEnd Function\n");
  commands.VelCommand("<SCRIPT>Broken</SCRIPT><RUNCMD>x = (</RUNCMD>");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text.rfind("Error 11 occured on line 2 in column ", 0), 0u) << ui->boxes[0].text;
}

// A channel command skips RUNPROG, SCRIPT and RUNCMD but still shows the window. A program command
// runs all three: Count adds 1 and RUNCMD adds 100, giving 101. Once the channel is allowed, the
// same string again reaches 202.
TEST_F(CommandTagsTest, OtherProgramsMayNotRunProgramsOrScriptUnlessAllowed) {
  writeScript("Dim runs\nFunction Count()\n runs = runs + 1\nEnd Function\n");
  const std::string asks =
      "<RUNPROG>xterm</RUNPROG><SCRIPT>Count</SCRIPT><RUNCMD>runs = runs + 100</RUNCMD><SHOWVEL>";
  commands.VelCommand(asks, CommandOrigin::Channel);
  EXPECT_TRUE(skills->calls.empty());
  EXPECT_EQ(app.VelScript().Eval("runs").toString(), "");
  EXPECT_EQ(host.calls, Calls{"showCharWindow"});

  commands.VelCommand(asks, CommandOrigin::Program);
  EXPECT_EQ(skills->calls, Calls{"RunProgram xterm"});
  EXPECT_EQ(app.VelScript().Eval("runs").toString(), "101");

  allowChannelPrograms();
  commands.VelCommand(asks, CommandOrigin::Channel);
  EXPECT_EQ(skills->calls, (Calls{"RunProgram xterm", "RunProgram xterm"}));
  EXPECT_EQ(app.VelScript().Eval("runs").toString(), "202");
}

// A sentence from the channel is typed with the channel's mark, and the commands of its reply keep
// the channel's limits.
TEST_F(CommandTagsTest, RepliesToSentencesOfAnotherProgramKeepItsLimits) {
  // A sentence from the channel is typed with the "(channel)" mark.
  commands.VelCommand("<RESPOND>hi there</RESPOND>", CommandOrigin::Channel);
  EXPECT_EQ(host.calls, (Calls{"showCharWindow", "typeResponse hi there (channel)"}));
  host.calls.clear();
  // While this object lives, a command given with no origin keeps the channel's limits. Its
  // RUNPROG is skipped and its response is marked as coming from the channel.
  core::ChannelInput answering;
  commands.VelCommand("<RUNPROG>xterm</RUNPROG><RESPOND>again</RESPOND>");
  EXPECT_TRUE(skills->calls.empty());
  EXPECT_EQ(host.calls, (Calls{"showCharWindow", "typeResponse again (channel)"}));
}

// The hook's answer runs the program while the setting allows it. Saving "FALSE" to the registry
// stops the same hook's answer from running it on the next command.
TEST_F(CommandTagsTest, AHookRunFromAnotherProgramKeepsItsLimits) {
  allowChannelPrograms();
  writeScript("Function script_load()\n script_load = \"<RUNPROG>xterm</RUNPROG>\"\nEnd Function\n");
  commands.VelCommand("<SCRIPT>script_load</SCRIPT>", CommandOrigin::Channel);
  EXPECT_EQ(skills->calls, Calls{"RunProgram xterm"});
  modRegistry::SaveRegSetting(core::kRegistryApplication, "Config", controller::kChannelRunsProgramsKey,
                              "FALSE");
  skills->calls.clear();
  commands.VelCommand("<SCRIPT>script_load</SCRIPT>", CommandOrigin::Channel);
  EXPECT_TRUE(skills->calls.empty());
}

}  // namespace
}  // namespace controller_test
