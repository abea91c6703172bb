/*
 * Checks the debug log and the making of agent character descriptions. `DebugLogFileLine` and
 * `DebugLogWindowLine` are compared with fixed text for a fixed time. `DebugLog` must stay silent
 * outside debug mode, add lines to `DebugLog.txt` and the recording UI in call order, and let
 * write failures reach the caller. `MakeAgentPlugins` is checked for turning `.acs` files in the
 * characters folder into `.bvp` descriptions in the program folder. `InProgramFolder` makes a
 * temporary folder the current one for each test, so `DebugLog.txt` and the descriptions land
 * there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <regex>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/AssistantAgentPlugins.h"
#include "core/AssistantDebugLog.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

using testing_support::RecordingUi;
using testing_support::ScopedConfigHome;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

// Runs the test inside a temporary current folder (the program folder).
class InProgramFolder : public ::testing::Test {
 protected:
  // The old current folder is saved before changing it. The destructor body restores it before the
  // members go, so the temporary folder is left before it is removed.
  InProgramFolder() : m_previous(fs::current_path()) { fs::current_path(m_folder.path()); }
  ~InProgramFolder() override { fs::current_path(m_previous); }

  const TempDir& folder() const { return m_folder; }
  std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
  // Members start in declaration order, so `app` is built before `config` takes effect and is
  // destroyed after it.
  core::App app{ui};
  ScopedConfigHome config;

 private:
  TempDir m_folder;
  fs::path m_previous;
};

// `tm_year` counts from 1900 and `tm_mon` from zero, so 103 and 11 give December 2003: 25 Dec 2003
// 22:30:15, as the expected line shows.
std::tm christmas2003() {
  std::tm when{};
  when.tm_year = 103;
  when.tm_mon = 11;
  when.tm_mday = 25;
  when.tm_hour = 22;
  when.tm_min = 30;
  when.tm_sec = 15;
  return when;
}

// The characters folder of the program, where the agent control loads its characters from.
fs::path agentFolder(core::App& app, const TempDir& program) {
  fs::path folder = program / "characters";
  fs::create_directories(folder);
  // The folder is stored in cp1252 with a trailing "/", the form the application keeps it in.
  app.shared.CharactersFolder = vel::utf8ToCp1252(folder.string()) + "/";
  return folder;
}

// A character file; its content does not matter.
void addCharacter(const fs::path& folder, const std::string& name) {
  // The temporary stream writes and closes at the end of the statement, so the file exists before
  // the next call.
  std::ofstream(folder / name) << "agent";
}

}  // namespace

TEST(DebugLog, FileLineHasTheFixedDateFormat) {
  // The file line has no blank after the comma; the window line has one.
  EXPECT_EQ(Assistant::DebugLogFileLine("SR Form has been loaded", christmas2003()),
            "#2003-12-25 22:30:15#,\"SR Form has been loaded\"\r\n");
  std::tm early = christmas2003();
  early.tm_mon = 0;
  early.tm_mday = 2;
  early.tm_hour = 3;
  early.tm_min = 4;
  early.tm_sec = 5;
  // Fields are padded to two digits: `tm_mon` 0 is January and is written "01", `tm_hour` 3 is
  // "03". An empty message still gets its quotes.
  EXPECT_EQ(Assistant::DebugLogFileLine("", early), "#2003-01-02 03:04:05#,\"\"\r\n");
  std::string window = Assistant::DebugLogWindowLine("m", christmas2003());
  EXPECT_EQ(window.front(), '#');
  EXPECT_TRUE(window.ends_with("#, \"m\"\r\n")) << window;
}

TEST_F(InProgramFolder, DebugLogDoesNothingOutsideDebugMode) {
  Assistant::DebugLog("quiet");
  EXPECT_EQ(ui->debugText, "");
  EXPECT_FALSE(fs::exists(folder() / "DebugLog.txt"));
}

TEST_F(InProgramFolder, DebugLogAddsLinesToWindowAndFileInCallOrder) {
  app.shared.DebugMode = true;
  // The earlier line must survive as the first one, so the log is appended to, not rewritten.
  folder().write("DebugLog.txt", "#2003-12-25 22:30:15#,\"earlier run\"\r\n");
  Assistant::DebugLog("first");
  Assistant::DebugLog("second");
  std::regex fileLines(
      "#2003-12-25 22:30:15#,\"earlier run\"\r\n"
      "#\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d#,\"first\"\r\n"
      "#\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d#,\"second\"\r\n");
  std::string text = folder().read("DebugLog.txt");
  EXPECT_TRUE(std::regex_match(text, fileLines)) << text;
  // Only the shape of the window lines is checked, since their time text is not fixed.
  std::regex windowLines("#[^#\r\n]+#, \"first\"\r\n#[^#\r\n]+#, \"second\"\r\n");
  EXPECT_TRUE(std::regex_match(ui->debugText, windowLines)) << ui->debugText;
}

TEST_F(InProgramFolder, DebugLogFailureReachesTheCaller) {
  app.shared.DebugMode = true;
  // A folder at the log's path makes the write fail, and that failure must come out as
  // `vel::VelError`.
  fs::create_directories(folder() / "DebugLog.txt");  // a folder where the log belongs
  EXPECT_THROW(Assistant::DebugLog("x"), vel::VelError);
}

TEST_F(InProgramFolder, AgentCharactersGetTenLineDescriptions) {
  fs::path chars = agentFolder(app, folder());
  addCharacter(chars, "ROBBY.ACS");
  addCharacter(chars, "genie.acs");
  addCharacter(chars, "notes.txt");
  // ROBBY.ACS gives Robby.bvp and genie.acs gives Genie.bvp: first letter capital, the rest small.
  // notes.txt gives nothing.
  Assistant::MakeAgentPlugins();
  EXPECT_EQ(folder().read("Robby.bvp"),
            "[Brivo Vel Assistant 2.0 Plugin]\r\n[DO NOT MODIFY]\r\nType=Face\r\n"
            "Name=Robby MSAgent Character\r\nSpeech=True\r\nAgentChar=True\r\n"
            "Startup=velstrt.jpg\r\nPreview=nopreview.jpg\r\nobject=Robby\r\nBGColor=048048048\r\n");
  EXPECT_TRUE(fs::exists(folder() / "Genie.bvp"));
  EXPECT_FALSE(fs::exists(folder() / "Notes.bvp"));
}

// The shipped agent character's description is the one the start-up writes for it, so a new
// user's first-run wizard, which comes before that step, offers it as later runs do.
TEST_F(InProgramFolder, TheShippedAgentDescriptionIsTheOneWrittenForIt) {
  const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
  fs::copy_file(assets / "characters" / "Pico.acs", agentFolder(app, folder()) / "Pico.acs");
  Assistant::MakeAgentPlugins();
  EXPECT_EQ(folder().read("Pico.bvp"), vel::readWholeFile(assets / "Pico.bvp"));
}

TEST_F(InProgramFolder, RandomAndExistingDescriptionsAreLeftAlone) {
  fs::path chars = agentFolder(app, folder());
  // Random gives no description in any case. The existing merlin.BVP is kept and no Merlin.bvp is
  // added, so an existing description is matched without regard to case.
  for (const char* file : {"Random.acs", "RANDOM.acs", "Merlin.acs", "peedy.acs"}) {
    addCharacter(chars, file);
  }
  folder().write("merlin.BVP", "my own");
  Assistant::MakeAgentPlugins();
  EXPECT_FALSE(fs::exists(folder() / "Random.bvp"));
  EXPECT_EQ(folder().read("merlin.BVP"), "my own");
  EXPECT_FALSE(fs::exists(folder() / "Merlin.bvp"));
  EXPECT_TRUE(fs::exists(folder() / "Peedy.bvp"));
}

TEST_F(InProgramFolder, OnlyTheFirst128CharactersCount) {
  fs::path chars = agentFolder(app, folder());
  // 129 characters must give 128 descriptions; the `.bvp` files are the only ones counted in the
  // program folder.
  for (int i = 0; i < 129; ++i) addCharacter(chars, "agent" + std::to_string(i) + ".acs");
  Assistant::MakeAgentPlugins();
  int made = 0;
  for (const auto& entry : fs::directory_iterator(folder().path()))
    made += entry.path().extension() == ".bvp";
  EXPECT_EQ(made, 128);
}

TEST_F(InProgramFolder, NoAgentFolderMeansNoDescriptions) {
  // First with no characters folder set, then with one set that does not exist; neither writes
  // anything.
  Assistant::MakeAgentPlugins();
  EXPECT_TRUE(fs::is_empty(folder().path()));
  app.shared.CharactersFolder = vel::utf8ToCp1252((folder() / "characters").string()) + "/";
  Assistant::MakeAgentPlugins();
  EXPECT_TRUE(fs::is_empty(folder().path()));
}
