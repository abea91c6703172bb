// The run of a brain script's GetResponse on the real script host and brain object: a small
// script that shows what it receives, and the shipped default brain.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/Text.h"
#include "braintools/BrainRun.h"
#include "core/ScriptHost.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using braintools::RunEnd;
using braintools::ScriptState;

// Shows the sentence, the data path and two state values it received; stores a counter, the
// sentence and the previous reply. "raw" gets a reply without a tail, "fail" divides by zero on
// line 8 of the file.
const std::string kEchoScript =
    "'Type=Brain\r\n"           // 1
    "'Name=Echo\r\n"            // 2
    "'DataFolder=EchoData\r\n"  // 3
    "Function GetResponse(Sentence, UsersName, VelsName, LearnLevel, DataPath, Hate, Swear, Insults, "
    "Compliment, PrevSent, LastResponseTime, ScriptMem2, ScriptMem3, ScriptMem4, ScriptMem5)\r\n"  // 4
    "  Dim x\r\n"                                                                                  // 5
    "  If InStr(Sentence, \"raw\") > 0 Then\r\n"                                                   // 6
    "    GetResponse = \"raw <UserName> reply\" : Exit Function\r\n"                               // 7
    "  ElseIf InStr(Sentence, \"fail\") > 0 Then : x = 1 / 0 : End If\r\n"                         // 8
    "  GetResponse = \"[\" & Sentence & \"|\" & DataPath & \"|\" & Hate & \"|\" & ScriptMem2 & \"|\" & "
    "LearnLevel & \"]\" & \"<storevars>Emotion=cmd \" & Sentence & \"&Hate=\" & (CInt(\"0\" & Hate) + 1) & "
    "\"&ScriptMem2=\" & Sentence & \"&PrevSent=\" & UsersName & \" \" & VelsName\r\n"  // 9
    "End Function\r\n";                                                                // 10

// Each test gets a fresh temporary folder, recording UI, registry, host and ScriptState. The state
// is shared by every run call in one test, so a later run sees what an earlier one stored.
class BrainRunTest : public ::testing::Test {
 protected:
  BrainRunTest() {
    // The brain objects go into the registry before the host is made from that registry and the
    // recording UI.
    brain::registerBrainObjects(registry);
    host = core::makeVelScript(ui, registry);
  }

  braintools::BrainRunResult run(const fs::path& script, const std::string& input, bool bot = false,
                                 const std::string& workingDir = "/work/dir/") {
    // The user is always "Ann", the assistant "Vel" and the learn level "5", which is why echoed
    // replies end in "|5]". The working folder reaches the script as DataPath unless the bot takes
    // its data folder from the header.
    braintools::BrainRunInput in{script, input, "Ann", "Vel", "5", workingDir, bot};
    return braintools::runGetResponse(*host, in, state);
  }

  testing_support::TempDir dir;
  testing_support::RecordingUi ui;
  com::Registry registry;
  std::shared_ptr<script::ScriptControl> host;
  ScriptState state;
};

TEST_F(BrainRunTest, TheSecondSentenceSeesWhatTheFirstStored) {
  const fs::path script = dir.write("echo.bvp", kEchoScript);
  // Hate starts at "4". The first sentence shows 4 and stores CInt("04")+1 = 5, and the second
  // shows 5 and stores 6. The script never stores ScriptMem3, so it ends empty like every key
  // missing from the last storevars.
  state.Hate = "4";
  state.ScriptMem3 = "kept?";
  const auto r = run(script, "one two. three four!");
  EXPECT_EQ(r.end, RunEnd::Finished) << r.failure;
  EXPECT_EQ(r.sentences, 2);
  EXPECT_EQ(r.reply, "   [One two.|/work/dir/|4||5] [three four!|/work/dir/|5|one two.|5]");
  // Command is the Emotion that the last sentence stored: "cmd " followed by that sentence.
  EXPECT_EQ(r.Command, "cmd three four!");
  EXPECT_EQ(state,
            (ScriptState{"6", "", "", "", "Ann Vel", "", "three four!", "", "", ""}));  // missing keys empty
}

TEST_F(BrainRunTest, TheTesterWrapperHandsBackTheCommand) {
  const fs::path script = dir.write("echo.bvp", kEchoScript);
  std::string command = "old";
  // TestGetResponse writes the stored Emotion into its command argument, replacing "old". With a
  // fresh state, Hate and ScriptMem2 echo empty.
  const auto r = Module1::TestGetResponse(*host, script, "hello", "Ann", "Vel", "5", "/d/", command, state);
  EXPECT_EQ(r.reply, "  [Hello|/d/|||5]");
  EXPECT_EQ(command, "cmd hello");
}

TEST_F(BrainRunTest, AnEmptyInputRunsNothing) {
  const fs::path script = dir.write("echo.bvp", kEchoScript);
  state.Hate = "9";
  // Blank-only input yields no sentence, so the script never runs: the reply is empty and Hate
  // keeps its preset "9".
  const auto r = run(script, "   ");
  EXPECT_EQ(r.end, RunEnd::Finished);
  EXPECT_EQ(r.sentences, 0);
  EXPECT_EQ(r.reply, "");
  EXPECT_EQ(state.Hate, "9");
}

TEST_F(BrainRunTest, AReplyWithoutStoredVariablesComesBackRaw) {
  const fs::path script = dir.write("echo.bvp", kEchoScript);
  // The second sentence's reply has no <storevars>, so the run stops there with NoStoredVars.
  // "never asked." is never sent, which leaves the count at 2.
  const auto r = run(script, "first one. now raw. never asked.");
  EXPECT_EQ(r.end, RunEnd::NoStoredVars);
  EXPECT_EQ(r.sentences, 2);
  // No names filled in, no capitals mended.
  EXPECT_EQ(r.reply, "   [first one.|/work/dir/|||5] raw <UserName> reply");
  EXPECT_EQ(state.Hate, "1");  // what the first sentence stored stays
}

TEST_F(BrainRunTest, AScriptErrorNamesTheFilesRealLine) {
  const fs::path script = dir.write("echo.bvp", kEchoScript);
  // "fail here." divides by zero, VBScript's run-time error 11. The line is counted in the file as
  // a whole, header lines included, so it is 8.
  const auto r = run(script, "fine. fail here.");
  ASSERT_EQ(r.end, RunEnd::ScriptError);
  EXPECT_EQ(r.error.Number, 11);
  EXPECT_EQ(r.error.Line, 8);
  EXPECT_GT(r.error.Column, 0);
  EXPECT_EQ(r.reply, "  [fine.|/work/dir/|||5]");  // what came before the failing sentence
  EXPECT_NE(r.failure.find("Error 11 has occured on line 8 in column "), std::string::npos) << r.failure;
  EXPECT_EQ(host->Error().Number, 0);  // cleared for the next run

  const fs::path broken =
      dir.write("broken.bvp", "'Type=Brain\r\n\r\nFunction GetResponse(\r\nEnd Function\r\n");
  const auto c = run(broken, "hello");
  ASSERT_EQ(c.end, RunEnd::ScriptError);
  EXPECT_EQ(c.error.Line, 3);
  EXPECT_EQ(c.sentences, 0);
  EXPECT_EQ(c.reply, "");
}

TEST_F(BrainRunTest, NamesLineBreaksAndQuotesAreResolved) {
  const fs::path script = dir.write(
      "tags.bvp",
      "Function GetResponse(Sentence, UsersName, VelsName, LearnLevel, DataPath, Hate, Swear, Insults, "
      "Compliment, PrevSent, LastResponseTime, ScriptMem2, ScriptMem3, ScriptMem4, ScriptMem5)\r\n"
      "  GetResponse = \"hello <USERNAME>, i am <velname>.<VBCRLF>say &QUOT;hi&quot;\" & vbCrLf & \"bye<crlf>"
      "<ComputersName> <user> <Name>\" & \"<storevars>\"\r\n"
      "End Function\r\n");
  // Tags match in any case: the user tags give "Ann", <velname> and <ComputersName> give "Vel",
  // <VBCRLF> and <crlf> give CRLF, and &quot; gives a double quote. The empty <storevars> makes
  // the run Finished rather than NoStoredVars.
  const auto r = run(script, "hi");
  EXPECT_EQ(r.end, RunEnd::Finished) << r.failure;
  EXPECT_EQ(r.reply, "  Hello Ann, I am Vel.\r\nSay \"hi\"\r\nbye\r\nVel Ann Ann");
}

TEST_F(BrainRunTest, AMissingScriptGivesAnEmptyReply) {
  const auto r = run(dir / "missing.bvp", "hello");
  EXPECT_EQ(r.end, RunEnd::Unreadable);
  EXPECT_EQ(r.reply, "");
  EXPECT_NE(r.failure.find("missing.bvp"), std::string::npos) << r.failure;
}

TEST_F(BrainRunTest, TheBotsLimits) {
  // Padded past 1000 characters, so that the bot takes the data folder from the header.
  const fs::path script = dir.write("echo.bvp", kEchoScript + std::string(1000, '\'') + "\r\n");
  // The bot runs at most four sentences, so "a5." never reaches the script. "/bot" has no trailing
  // slash, yet the header's folder is joined as "/bot/EchoData/".
  const auto five = run(script, "a1. a2. a3. a4. a5.", true, "/bot");
  EXPECT_EQ(five.sentences, 4);
  EXPECT_EQ(five.end, RunEnd::Finished) << five.failure;
  EXPECT_NE(five.reply.find("[a4.|/bot/EchoData/|"), std::string::npos) << five.reply;
  EXPECT_EQ(five.reply.find("a5"), std::string::npos);

  // Only the first 800 characters reach the brain.
  const std::string longInput = std::string(795, 'x') + " abcdefgh";
  // 795 x's and " abcdefgh" make 804 characters. The first 800 end at " abcd", which is both the
  // echoed sentence and what ScriptMem2 stores.
  const auto cut = run(script, longInput, true, "/bot/");
  EXPECT_NE(cut.reply.find(" abcd|"), std::string::npos) << cut.reply.substr(790);
  EXPECT_EQ(state.ScriptMem2, std::string(795, 'x') + " abcd");

  // The same input in the tester is not cut, and takes its data path as given.
  const auto whole = run(script, longInput + ". b2. b3. b4. b5.", false, "/bot/");
  EXPECT_EQ(whole.sentences, 5);
  EXPECT_NE(whole.reply.find(" abcdefgh.|/bot/|"), std::string::npos);
}

TEST_F(BrainRunTest, TheBotsDataFolderRule) {
  struct C {
    std::string name, script;
    RunEnd end;
    std::string dataPath;
  };
  const std::string pad = std::string(1000, '\'') + "\r\n";
  // body is the echo script from its Function line on, so each case supplies its own DataFolder
  // line.
  const std::string body = kEchoScript.substr(kEchoScript.find("Function"));
  // The bot uses the header only when the script is longer than 1000 characters and the DataFolder
  // line lies within its first 1000. Otherwise it uses "/bot/" itself, and a folder leading out
  // ends the run as BadDataFolder.
  const std::vector<C> cases = {
      {"header within the first 1000 characters", "'DataFolder=Data\r\n" + body + pad, RunEnd::Finished,
       "/bot/Data/"},
      {"a short script has no data folder", "'DataFolder=Data\r\n" + body, RunEnd::Finished, "/bot/"},
      {"a header beyond 1000 characters is not seen", pad + "'DataFolder=Data\r\n" + body, RunEnd::Finished,
       "/bot/"},
      {"a data folder outside is refused", "'DataFolder=../x\r\n" + body + pad, RunEnd::BadDataFolder, ""},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = run(dir.write("bot.bvp", c.script), "hello", true, "/bot/");
    EXPECT_EQ(r.end, c.end) << r.failure;
    if (c.end == RunEnd::Finished) {
      EXPECT_NE(r.reply.find("|" + c.dataPath + "|"), std::string::npos) << r.reply;
    }
  }
}

TEST_F(BrainRunTest, TheDefaultBrainCarriesItsMemory) {
  const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
  // The brain learns into the user's brain file in the program folder, the current folder.
  const fs::path oldFolder = fs::current_path();
  // Restore's destructor moves back to the old folder on every exit from the test body, including
  // an ASSERT's early return.
  fs::current_path(dir.path());
  struct Restore {
    fs::path folder;
    ~Restore() { fs::current_path(folder); }
  } restore{oldFolder};
  fs::copy_file(assets / "vel5.bvp", dir / "vel5.bvp");
  fs::copy(assets / "DefBrain", dir / "DefBrain", fs::copy_options::recursive);
  const std::string dataPath = dir.path().string() + "/DefBrain/";

  const auto first = run(dir / "vel5.bvp", "Hello. My name is Peter.", false, dataPath);
  ASSERT_EQ(first.end, RunEnd::Finished) << first.failure;
  EXPECT_EQ(first.sentences, 2);
  // The counter runs on across runs through the shared state: ScriptMem3 starts "2|Peter" after
  // the two sentences, and the bot's one sentence moves it to "3|Peter".
  EXPECT_TRUE(vel::startsWithNoCase(state.ScriptMem3, "2|Peter")) << state.ScriptMem3;
  EXPECT_EQ(first.Command, "<CUSERNAME>Peter</CUSERNAME>");
  EXPECT_NE(first.reply.find("Peter"), std::string::npos) << first.reply;

  // The bot runs the same brain from the program folder, its data folder taken from the header.
  const auto bot = run(dir / "vel5.bvp", "How are you?", true, dir.path().string());
  ASSERT_EQ(bot.end, RunEnd::Finished) << bot.failure;
  EXPECT_TRUE(vel::startsWithNoCase(state.ScriptMem3, "3|Peter")) << state.ScriptMem3;
  EXPECT_FALSE(vel::trim(bot.reply).empty());
}

}  // namespace
