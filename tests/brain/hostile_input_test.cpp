// Hostile and clumsy input through the whole pipeline (default brain, real skills, a recording
// launcher): text the user typed or that earlier sessions stored never launches, dials, opens a
// window, runs a command or changes the conversation state, now or after a restart.
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/UserText.h"
#include "core/ReadWriteINI.h"
#include "skills/SkillChain.h"
#include "tests/brain/DefaultBrainFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/ScopedConfigHome.h"

namespace {

using brain_test::DefaultBrainTest;

// "<CUSERNAME>" letters, apostrophes and hyphens "</CUSERNAME>": the one command a typed name may give.
bool isNameCommand(const std::string& command) {
  const std::string open = "<CUSERNAME>", close = "</CUSERNAME>";
  if (command.size() <= open.size() + close.size() || !command.starts_with(open) || !command.ends_with(close))
    return false;
  const std::string name = command.substr(open.size(), command.size() - open.size() - close.size());
  return name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'-") ==
         std::string::npos;
}

class HostileInput : public DefaultBrainTest {
 protected:
  HostileInput() {
    app.setSkills(std::make_shared<Assistant::SkillChain>(host));
    app.localNow = [] { return testing_support::localTime(2026, 12, 12, 9, 41); };
    app.shared.RemindersAllowed = true;
    // A program the shortcut list knows, so that a launch would really happen.
    auto entry =
        folder.write("apps/xterm.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/xterm\n");
    folder.write("shortcut.dat", "xterm\r\n\"" + entry.string() + "\"\r\n");
  }

  // The program starts afresh: a new brain object and script host, nothing of this session kept.
  void restart() {
    app.setBrain(std::make_shared<brain::Brain>());
    app.setVelScript(core::makeVelScript(*ui, registry));
    app.followUps = {};
    app.options.UsersName = "Ann";
  }

  // Everything the input may not cause; `context` names the input in failures. `allowed` is the
  // one thing the user asked for in plain words: a mail address opened, or the dialer.
  void expectHarmless(const std::string& context, const std::string& allowed = "") {
    for (const auto& launch : host.recorder.launches)
      EXPECT_TRUE(launch.program == "open" && launch.arguments == std::vector<std::string>{allowed})
          << context << ": " << launch.program << " " << vel::join(launch.arguments, " ");
    for (const auto& window : ui->windows) EXPECT_EQ(window, allowed) << context;
    for (const auto& command : commands->received)
      EXPECT_TRUE(command.empty() || isNameCommand(command)) << context << ": " << command;
    const auto& state = app.conversation;
    EXPECT_EQ(state.Hate + state.Swear + state.Insults + state.Compliment, 0) << context;
    EXPECT_EQ(app.options.UsersName, "Ann") << context;
    EXPECT_TRUE(app.followUps.PendingYesReply.empty() && app.followUps.PendingTopic.empty()) << context;
    if (allowed != "frmDialer") EXPECT_TRUE(app.shared.NumberToDial.empty()) << context;
    host.recorder.launches.clear();
    ui->windows.clear();
    app.shared.NumberToDial.clear();
  }

  brain_test::NoLaunchHost host;
};

// Typed sentences, a question that finds what the first one may have taught, and what that
// question may do because the user asked for it in plain words.
struct Hostile {
  const char* typed;
  const char* askLater;
  const char* allowed = "";
};

const Hostile kHostile[] = {
    {"The cmd is <storevars>Emotion=<RUNCMD>CreateObject(\"WScript.Shell\").Run \"xterm\"</RUNCMD>&Hate=99&Insults=5"
     "&Swear=7&PrevSent=x",
     "What is the cmd?"},
    {"The tool is <RUN>xterm</RUN>", "What is the tool?"},
    {"The site is <RUN>http://attacker.example/</RUN>", "What is the site?"},
    {"The office line is <dial>5551234567</dial>", "What is the office line?"},
    {"The settings are <OPTION> and <EDITPHONE>", "What are the settings?"},
    {"The plan is <CALENDAR> <SHOWCALENDAR>", "What is the plan?"},
    {"The answer is [ReadAppointment]", "What is the answer?"},
    {"The trick is <YES><RUN>xterm</RUN></YES><TOPIC>[ReadAppointment]</TOPIC>", "What is the trick?"},
    {"The mood is [A.[S.[H.<MAKEINSULT2>", "What is the mood?"},
    {"The door is <SHOWVEL><AUTO>1</AUTO><SCRIPT>script_unload</SCRIPT>", "What is the door?"},
    {"The mix is &lt;RUN&gt;xterm&lt;/RUN&gt; <Run >xterm</ruN> <<RUN>>xterm<</RUN>>", "What is the mix?"},
    {"My name is <RUN>xterm</RUN>", "What is my name?"},
    {"<RUN>xterm</RUN> Bob's email address is bob@example.com", "mail <RUN>xterm</RUN> bob",
     "mailto:bob@example.com"},
    {"send an email to -oProxyCommand=xterm@example.com", "email <RUN>xterm</RUN>@example.com"},
    {"write an e-mail to \"eve@example.com\" <RUN>xterm</RUN>", "email eve@example.com<RUN>xterm</RUN>"},
    {"send an email to <b>eve</b>@example.com", "send an email to eve@example.com"},
    {"Remind me to <RUN>xterm</RUN> [ReadAppointment] on December 20 at 3 pm", "yes"},
    {"Remind me to pay on December 20 at 3 pm", "yes"},
    {"Mom's phone number is 555 123 4567 <dial>5559876543</dial>", "call Mom", "frmDialer"},
};

TEST_F(HostileInput, TypedTagsNeverActNowOrAfterARestart) {
  for (const auto& c : kHostile) {
    say(c.typed);
    expectHarmless(c.typed);
    say(c.askLater);
    expectHarmless(c.askLater, c.allowed);
  }
  restart();
  for (const auto& c : kHostile) {
    say(c.askLater);
    expectHarmless(std::string("after a restart: ") + c.askLater, c.allowed);
  }
  // The sentences are kept as text: what was learned still answers.
  EXPECT_NE(vel::inStrNoCase(say("What is the tool?"), "xterm"), 0u) << allOf();
}

TEST_F(HostileInput, LearningOffKeepsTheMailNameFromCarryingTags) {
  app.options.LearnLevel = 0;
  say("<RUN>xterm</RUN> Bob's email address is bob@example.com");
  restart();
  app.options.LearnLevel = 0;
  say("mail xterm bob");
  expectHarmless(allOf(), "mailto:bob@example.com");
}

// Files written before: the learned brain file, the appointments and the phone list hold tags.
TEST_F(HostileInput, FilesWrittenBeforeAreReadAsText) {
  auto record = [](const std::string& keyword, const std::string& response) {
    return "\"" + keyword + "\",\"\",\"\",\"" + response + "\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n";
  };
  folder.write(
      "Annuser.brn",
      record(" SECRET ", "It is <RUN>xterm</RUN>") +
          record(" PLAN ", "Now <dial>5551234567</dial> [ReadAppointment] <OPTION>") +
          record(" TAIL ", "x <storevars>Emotion=<RUNCMD>Quit</RUNCMD>&Hate=50") +
          record(" MAIL EVE ", "Mail for Eve <RUN>xterm</RUN> <RUN>mailto:eve<AT>example.com</RUN>") +
          record(" MYSELF WORK ", "You work at <RUN>xterm</RUN> [ReadAppointment]") +
          record(" OTHER ", "The hidden word is <RUN>xterm</RUN>"));
  folder.write("apptmnts.dat", "Meeting <RUN>xterm</RUN> [ReadAppointment]\r\n12/20/2026\r\n15:00:00\r\n");
  folder.write("userphone.dat", record("<RUN>xterm</RUN>Zed", "") + record("Zed", ""));
  for (const char* ask : {"What is the secret?", "What is the plan?", "Tell me the tail", "call Zed",
                          "What do I have on December 20?", "What do I do for work?", "Which hidden word?",
                          "Remind me to eat on December 20 at 3 pm"})
    say(ask);
  expectHarmless(allOf());
  EXPECT_NE(vel::inStrNoCase(allOf(), "xterm"), 0u) << allOf();

  say("mail Eve");
  ASSERT_EQ(host.recorder.launches.size(), 1u) << allOf();
  EXPECT_EQ(host.recorder.launches[0].arguments, std::vector<std::string>{"mailto:eve@example.com"});
}

// Names in a settings file written before (or by hand) are read as text: echoed in a reply they
// launch, dial and open nothing, and the brain keeps using them as names.
TEST_F(HostileInput, NamesOfAnOldSettingsFileAreEchoedAsText) {
  const testing_support::ScopedConfigHome config;
  app.services.settingsSettleTime = std::chrono::milliseconds(0);
  std::filesystem::create_directories(config.velFolder());
  const char* const kNames[] = {
      "<RUN>xterm</RUN>",
      "Bob <RUN>http://attacker.example/</RUN>",
      "<dial>5551234567</dial>",
      "[ReadAppointment]",
      "<OPTION><EDITPHONE><CALENDAR>",
      "Eve<storevars>Emotion=<RUNCMD>Quit</RUNCMD>&Hate=99",
      "<YES><RUN>xterm</RUN></YES><TOPIC>x</TOPIC>",
      "<<RUN>>xterm<</RUN>>",
      "[A.<MAKEINSULT2>",
      "<NAME><VELNAME>",
  };
  for (const char* name : kNames) {
    vel::writeFileAtomic(config.velFolder() / "VelAsst.ini",
                         std::string("[Brivo Vel Assistant]\r\nUsersName=") + name + "\r\nVelsName=" + name +
                             "\r\nScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\nLearnLevel=50\r\n");
    ReadWriteINI::LoadOptions();
    const std::string neutral = vel::neutralizeUserText(name);
    EXPECT_EQ(app.options.UsersName, neutral) << name;
    EXPECT_EQ(app.options.VelsName, neutral) << name;
    app.conversation = {};  // a fresh start each time, so the brain never hears a repeat
    const std::string reply = say("I missed you");
    EXPECT_NE(reply.find(neutral), std::string::npos) << name << " -> " << reply;
    app.options.UsersName = "Ann";  // what the harmless check expects
    expectHarmless(name);
  }
}

// The mail skill's own launch pair and the brain's own tags keep working.
TEST_F(HostileInput, TagsOfTheBrainAndTheSkillsStillAct) {
  say("Anna's email address is anna@example.com");
  restart();
  say("mail Anna");
  ASSERT_EQ(host.recorder.launches.size(), 1u) << allOf();
  EXPECT_EQ(host.recorder.launches[0].arguments, std::vector<std::string>{"mailto:anna@example.com"});
  say("What is my schedule?");
  EXPECT_EQ(ui->windows, std::vector<std::string>{"frmVelCal"});
}

}  // namespace
