// Tests of program launching: the run-request skill, the shortcut-list passes, the help offer,
// addresses, suite programs, the outcome texts and the command-line split.
#include "skills/AssistantLaunch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Files.h"
#include "base/Text.h"
#include "core/App.h"
#include "platform/win/ShellExecute.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedCurrentFolder.h"
#include "tests/support/StandInOpener.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Launch;
using testing_support::RecordingLauncher;
using testing_support::TempDir;

// A launch host that hands every launch to a RecordingLauncher and only counts unloader requests,
// so tests can read what would have started and whether the character window would have been set
// to go.
class TestHost : public Assistant::LaunchHost {
 public:
  win::Launcher& launcher() override { return recorder; }
  void enableUnloader() override { ++unloaderStarts; }

  RecordingLauncher recorder;
  // Counts calls to enableUnloader; the tests expect it to rise only after a start that happened
  // while DisappearAfterRun is set.
  int unloaderStarts = 0;
};

const char kHelpOffer[] =
    ".  I can offer you help with this program. If you have questions ask me. If you have no questions "
    "and would like to talk to me, please say NO.";

// A program folder (also the current folder, as at start-up) with desktop entries in "apps".
class Launching : public testing::Test {
 protected:
  // Both the program folder (VelDir, given a trailing slash) and the current folder are set to the
  // temporary folder, so shortcut.dat, HelpData.Dat and suite files written there lie where the
  // code under test looks for them.
  Launching() {
    app.shared.VelDir = dir.path().string() + "/";
    m_here.enter(dir.path());
  }

  // Writes an entry that starts `program` and returns its listed path (quoted).
  std::string entry(const std::string& file, const std::string& program) {
    // The Exec line gets a " %U" field code after the program; started() then shows only the
    // program, as in the first test, where entry("notepad.desktop", "/usr/bin/notepad") leads to
    // "/usr/bin/notepad" being started.
    fs::path path = dir.write("apps/" + file, "[Desktop Entry]\nType=Application\nExec=" + program + " %U\n");
    // The list's path lines are quoted, so the path comes back in quotes, ready for writeList.
    return "\"" + path.string() + "\"";
  }
  // The shortcut list alternates a title line and its path line, each ended by CR LF; an odd
  // number of lines leaves the last title without a path.
  void writeList(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    dir.write("shortcut.dat", text);
  }
  // A document or address goes through the "open" program with the target as its first argument,
  // so this takes that argument there and the program itself otherwise, letting program starts and
  // document opens be compared in one list.
  std::vector<std::string> started() const {
    std::vector<std::string> programs;
    for (const auto& l : host.recorder.launches)
      programs.push_back(l.program == "open" ? l.arguments[0] : l.program);
    return programs;
  }

  TempDir dir;
  core::App app{std::make_shared<testing_support::RecordingUi>()};
  TestHost host;

 private:
  testing_support::ScopedCurrentFolder m_here;
};

// RunCommand rewrites the caller's sentence to the cleaned name ("notepad") and replies with the
// title as it is written in the list ("Notepad"), not as it was said.
TEST_F(Launching, RunCommandCleansTheSentenceAndStartsTheListedProgram) {
  writeList({"Notepad", entry("notepad.desktop", "/usr/bin/notepad")});
  std::string sentence = "Please run the notepad program.";
  EXPECT_EQ(Assistant::RunCommand(host, sentence), "I will now run \"Notepad\"");
  EXPECT_EQ(sentence, "notepad");
  EXPECT_EQ(started(), (std::vector<std::string>{"/usr/bin/notepad"}));
}

// One sentence for RunCommand and what the caller's copy of it should hold afterwards.
struct CommandCase {
  const char* sentence;
  const char* after;  // the caller's variable afterwards; nullptr: not a run request
};

class RunCommandCases : public Launching, public testing::WithParamInterface<CommandCase> {};

// A run verb counts only as a whole word: "brunch", "restart" and "opens" leave the reply empty
// and the sentence untouched. In a request the verbs, articles, "please", "vel", "my" and
// punctuation go, and so do "program" and "game" even inside a longer word, which is how "run
// programs" ends as "s" and "Open gameboy!" as "boy".
TEST_P(RunCommandCases, RecognisesWholeWordsOnly) {
  // With DisappearAfterRun set, a start would call enableUnloader, so the zero count at the end
  // also shows that nothing started.
  app.options.DisappearAfterRun = true;
  std::string sentence = GetParam().sentence;
  std::string reply = Assistant::RunCommand(host, sentence);
  if (!GetParam().after) {
    EXPECT_EQ(reply, "");
    EXPECT_EQ(sentence, GetParam().sentence);
  } else {
    EXPECT_EQ(sentence, GetParam().after);
  }
  // Nothing of these names is listed: nothing starts, and the character window stays.
  EXPECT_TRUE(host.recorder.launches.empty());
  EXPECT_EQ(host.unloaderStarts, 0);
}

// No list is written for these cases, so even "run rm -rf ~", which keeps its text as "rm -rf ~",
// is only a name with nothing to match.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunCommandCases,
    testing::Values(CommandCase{"I had brunch", nullptr}, CommandCase{"restart it", nullptr},
                    CommandCase{"The shop opens at nine", nullptr}, CommandCase{"run programs", "s"},
                    CommandCase{"Open gameboy!", "boy"},
                    CommandCase{"START the Vel and calc, please?", "calc"},
                    CommandCase{"run rm -rf ~", "rm -rf ~"}, CommandCase{"Open my notes, please", "notes"},
                    CommandCase{"run a terminal", "terminal"}));

// "Notepad" ends on "  notepad ": the earlier titles that merely contain it are passed over and
// the later "NOTEPAD" is not reached. The pass for contained names skips "Uninstall Notepad" and
// "Notepad Help", so "pad" lands on "WordPad"; "uninstall" finds nothing at all, and the not-found
// reply upper-cases the request.
TEST_F(Launching, ExactPassThenContainedPassAndNeverUninstall) {
  writeList({"Uninstall Notepad", entry("u.desktop", "/bin/u"), "Notepad Help", entry("h.desktop", "/bin/h"),
             "WordPad", entry("w.desktop", "/bin/w"), "  notepad ", entry("n.desktop", "/bin/n"), "NOTEPAD",
             entry("n2.desktop", "/bin/n2")});
  EXPECT_EQ(Assistant::RunProgram(host, "Notepad"), "I will now run \"  notepad \"");
  EXPECT_EQ(Assistant::RunProgram(host, "pad"), "I will now run \"WordPad\"");
  EXPECT_EQ(Assistant::RunProgram(host, "uninstall"),
            "The program \"UNINSTALL\" was not found in my database.");
  // Only the two found titles started; the not-found request started nothing.
  EXPECT_EQ(started(), (std::vector<std::string>{"/bin/n", "/bin/w"}));
}

// None of these requests names a listed program, and none reaches one, though a short leftover
// such as an empty name would be contained in both titles.
TEST_F(Launching, ARequestThatNamesNothingStartsNothing) {
  writeList({"Access Prompt", entry("a.desktop", "/bin/a"), "Notepad", entry("n.desktop", "/bin/n")});
  for (const char* said : {"open", "Please run the program.", "start", "open the", "run vel",
                           "Run a program, please", "open an application", "start my game"}) {
    std::string sentence = said;
    // Each reply is checked only for the absence of the start announcement, whatever other text it
    // holds.
    EXPECT_EQ(Assistant::RunCommand(host, sentence).find("I will now run"), std::string::npos) << said;
  }
  EXPECT_TRUE(host.recorder.launches.empty());
}

// Removing "vel" leaves " notepad" with its leading blank, which is not found in "Notepad" but is
// found in "My Notepad", so the later title is the one started.
TEST_F(Launching, VelBeforeTheNameLeavesALeadingBlank) {
  writeList({"Notepad", entry("n.desktop", "/bin/n"), "My Notepad", entry("m.desktop", "/bin/m")});
  EXPECT_EQ(Assistant::RunProgram(host, "vel notepad"), "I will now run \"My Notepad\"");
}

// "Calc" has no path line after it, so it is no entry: the request is not found and nothing
// starts.
TEST_F(Launching, AnUnpairedLastTitleIsNoEntry) {
  writeList({"Notepad", entry("n.desktop", "/bin/n"), "Calc"});
  EXPECT_EQ(Assistant::RunProgram(host, "calc"), "The program \"CALC\" was not found in my database.");
  EXPECT_TRUE(host.recorder.launches.empty());
}

// HelpData.Dat holds name and help-file pairs; of the three here, the last, /doc/editor.html, is
// the one kept for "Editor". A start of a title with help offers it and records program and file
// as pending for the help mode.
TEST_F(Launching, OffersHelpForProgramsInTheHelpDatabase) {
  writeList({"Editor", entry("e.desktop", "/bin/e"), "Calc", entry("c.desktop", "/bin/c")});
  dir.write("HelpData.Dat",
            "editor\r\n/doc/wrong.html\r\nEditor\r\n/doc/old.html\r\nEditor\r\n/doc/editor.html\r\n");
  EXPECT_EQ(Assistant::RunProgram(host, "editor"), std::string("I will now run \"Editor\"") + kHelpOffer);
  EXPECT_EQ(app.shared.PendingHelpProgram, "Editor");
  EXPECT_EQ(app.shared.PendingHelpFile, "/doc/editor.html");
  // Calc has no help pair: the reply has no offer, and the pending help from the earlier start is
  // left in place rather than cleared.
  EXPECT_EQ(Assistant::RunProgram(host, "calc"), "I will now run \"Calc\"");
  EXPECT_EQ(app.shared.PendingHelpProgram, "Editor");
  EXPECT_EQ(app.shared.PendingHelpFile, "/doc/editor.html");
}

// Suite programs need no list entry: "velaimbot.exe" starts the executable VelAimBot in the
// program folder, without the ".exe" and in its own letter case, and "welcome.html" opens the
// document there; both replies echo the request upper-cased.
TEST_F(Launching, SuiteProgramsAndDocumentsStartFromTheProgramFolder) {
  fs::path bot = dir.write("VelAimBot", "#!/bin/sh\n");
  fs::permissions(bot, fs::perms::owner_all);
  fs::path page = dir.write("welcome.html", "<html></html>");
  EXPECT_EQ(Assistant::RunProgram(host, "velaimbot.exe"), "I will now run \"VELAIMBOT.EXE\"");
  EXPECT_EQ(Assistant::RunProgram(host, "welcome.html"), "I will now run \"WELCOME.HTML\"");
  EXPECT_EQ(started(), (std::vector<std::string>{bot.string(), page.string()}));
}

// The current folder moves to a subfolder holding its own welcome.html, yet the copy in the
// program folder (VelDir) is the one opened.
TEST_F(Launching, SuiteFilesComeFromTheProgramFolderWhateverTheCurrentFolder) {
  fs::path page = dir.write("welcome.html", "<html></html>");
  dir.write("elsewhere/welcome.html", "<html></html>");
  fs::current_path(dir / "elsewhere");
  EXPECT_EQ(Assistant::RunProgram(host, "welcome.html"), "I will now run \"WELCOME.HTML\"");
  EXPECT_EQ(started(), (std::vector<std::string>{page.string()}));
}

// The page the first run and the Tutorial open is the one installed from assets/ beside the
// program, and the pictures it shows are installed with it.
TEST_F(Launching, TheWelcomePageIsInstalledWithItsPictures) {
  // VelDir is pointed at the assets folder under VEL_SOURCE_DIR, where the welcome page and its
  // pictures lie.
  const fs::path assets = fs::path(VEL_SOURCE_DIR) / "assets";
  app.shared.VelDir = assets.string() + "/";
  EXPECT_EQ(Assistant::RunProgram(host, "welcome.html"), "I will now run \"WELCOME.HTML\"");
  ASSERT_EQ(started(), std::vector<std::string>{(assets / "welcome.html").string()});
  const std::string page = vel::readWholeFile(assets / "welcome.html");
  EXPECT_NE(page.find("<title>Welcome to Brivo Vel Assistant</title>"), std::string::npos);
  size_t pictures = 0;
  // Each src=" attribute names one picture: the path runs from just after its five characters to
  // the next double quote and is resolved against the assets folder, so src="img/a.png" would be
  // checked as assets/img/a.png.
  for (size_t at = page.find("src=\""); at != std::string::npos; at = page.find("src=\"", at + 1)) {
    const size_t from = at + 5;
    const fs::path picture = assets / page.substr(from, page.find('"', from) - from);
    EXPECT_TRUE(fs::is_regular_file(picture)) << picture;
    ++pictures;
  }
  // At least one picture must be found, or the loop above would have checked nothing.
  EXPECT_GT(pictures, 0u);
}

// Text that is neither a listed title nor a suite name is only a name: shell text, a relative or
// absolute path and other names, even the executable sub/tool that exists under the program
// folder, all get the not-found reply with the request upper-cased, and nothing starts.
TEST_F(Launching, OtherRequestTextIsNeverStarted) {
  fs::path tool = dir.write("sub/tool", "#!/bin/sh\n");
  fs::permissions(tool, fs::perms::owner_all);
  for (const char* name : {"rm -rf ~", "sub/tool", "/bin/sh", "velbraineditor.exe", "httpd"})
    EXPECT_EQ(Assistant::RunProgram(host, name),
              "The program \"" + vel::toUpper(name) + "\" was not found in my database.");
  EXPECT_TRUE(host.recorder.launches.empty());
}

// A requested address, the expected reply and the target expected to reach the "open" program.
struct AddressCase {
  const char* name;
  const char* reply;
  const char* opened;
};

class Addresses : public Launching, public testing::WithParamInterface<AddressCase> {};

TEST_P(Addresses, OpenInTheirOwnLetterCase) {
  EXPECT_EQ(Assistant::RunProgram(host, GetParam().name), GetParam().reply);
  EXPECT_EQ(host.recorder.launches, (std::vector<Launch>{{"open", {GetParam().opened}, ""}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Addresses,
    testing::Values(AddressCase{"http://Example.org/Some/Page.html",
                                "I will now open the internet page \"HTTP://EXAMPLE.ORG/SOME/PAGE.HTML\"",
                                "http://Example.org/Some/Page.html"},
                    AddressCase{"www.Example.org/Docs",
                                "I will now open the internet page \"WWW.EXAMPLE.ORG/DOCS\"",
                                "http://www.Example.org/Docs"},
                    AddressCase{"mailto:Joe.Smith<AT>Example.org",
                                "I will now start an email for JOE.SMITH@EXAMPLE.ORG",
                                "mailto:Joe.Smith@Example.org"}));

// The desktop's own opener (first on $PATH) decides: an address it opens is announced; one it has no
// program for, or with no opener at all, is not, and nothing that follows a start happens.
TEST_F(Launching, AddressesAreAnnouncedOnlyWhenTheDesktopOpensThem) {
  testing_support::coreApplication();
  app.options.DisappearAfterRun = true;
  int unloaderStarts = 0;
  // DesktopLaunchHost uses the real launcher, so the StandInOpener placed first on the path
  // decides each outcome; the lambda counts the unloader starts it asks for.
  Assistant::DesktopLaunchHost real([&] { ++unloaderStarts; });
  const struct {
    const char* name;
    const char* opened;
    const char* notOpened;
  } cases[] = {
      {"mailto:MIKE<AT>EXAMPLE.COM", "I will now start an email for MIKE@EXAMPLE.COM",
       "No program on this computer writes e-mail: the message to MIKE@EXAMPLE.COM could not be started."},
      {"www.example.org", "I will now open the internet page \"WWW.EXAMPLE.ORG\"",
       "No program on this computer opens web pages: www.example.org could not be opened."},
      {"http://example.org/news", "I will now open the internet page \"HTTP://EXAMPLE.ORG/NEWS\"",
       "No program on this computer opens web pages: http://example.org/news could not be opened."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Exit codes 3 and 4 from the opener both yield the not-opened text, and a non-empty target()
    // shows the address did reach the opener. These texts keep a web address in its own case but
    // give the mail recipient upper-cased with @.
    for (int exitCode : {3, 4}) {
      testing_support::StandInOpener refusing(exitCode);
      EXPECT_EQ(Assistant::RunProgram(real, c.name), c.notOpened);
      EXPECT_FALSE(refusing.target().empty()) << "the opener was not asked";
    }
    {
      // With no opener found at all, the text is the same.
      testing_support::StandInOpener none(testing_support::StandInOpener::None{});
      EXPECT_EQ(Assistant::RunProgram(real, c.name), c.notOpened);
    }
    // Neither a refusal nor a missing opener started the unloader, though DisappearAfterRun is
    // set.
    EXPECT_EQ(unloaderStarts, 0);
    // Exit code 0 makes the open count: the announcement comes back and the unloader starts once,
    // so the count is reset for the next address.
    testing_support::StandInOpener opening(0);
    EXPECT_EQ(Assistant::RunProgram(real, c.name), c.opened);
    EXPECT_EQ(unloaderStarts, 1);
    unloaderStarts = 0;
  }
}

// Help mode and the character window's unloader follow a start that happened: a listed program
// that cannot start ("start vim" with no vim) is told, and its reply stays to be read.
TEST_F(Launching, OnlyAStartThatHappenedOffersHelpAndStartsTheUnloader) {
  app.options.DisappearAfterRun = true;
  writeList({"Vim", entry("vim.desktop", "/nonexistent/vim")});
  dir.write("HelpData.Dat", "Vim\r\n/doc/vim.html\r\n");
  // The recorder reports the start as failed, so the listed Vim entry cannot run.
  host.recorder.startSucceeds = false;
  std::string sentence = "start vim";
  EXPECT_EQ(Assistant::RunCommand(host, sentence),
            "I could not open the program \"VIM\" because of an unknown error. I appologize.");
  // The failed start leaves help mode unset, although HelpData.Dat has a pair for Vim.
  EXPECT_EQ(app.shared.PendingHelpProgram, "");
  EXPECT_EQ(app.shared.PendingHelpFile, "");
  EXPECT_EQ(host.unloaderStarts, 0);
  // A not-found request does not start the unloader either.
  Assistant::RunProgram(host, "nothing here");
  EXPECT_EQ(host.unloaderStarts, 0);

  host.recorder.startSucceeds = true;
  sentence = "start vim";
  EXPECT_EQ(Assistant::RunCommand(host, sentence), std::string("I will now run \"Vim\"") + kHelpOffer);
  EXPECT_EQ(app.shared.PendingHelpProgram, "Vim");
  EXPECT_EQ(app.shared.PendingHelpFile, "/doc/vim.html");
  EXPECT_EQ(host.unloaderStarts, 1);
  // An address that opens counts as a start and starts the unloader too, but only while
  // DisappearAfterRun is set, as the unchanged count after clearing it shows.
  Assistant::RunProgram(host, "www.example.org");
  EXPECT_EQ(host.unloaderStarts, 2);
  app.options.DisappearAfterRun = false;
  Assistant::RunProgram(host, "www.example.org");
  EXPECT_EQ(host.unloaderStarts, 2);
}

// The eight tries of a page are one and the same call on this desktop: a refused address is
// handed to the opener once.
TEST_F(Launching, ARefusedPageIsHandedToTheOpenerOnce) {
  // With the open refused, the reply is the not-opened text and the recorder holds exactly one
  // launch.
  host.recorder.openSucceeds = false;
  EXPECT_EQ(Assistant::RunProgram(host, "www.example.org"),
            "No program on this computer opens web pages: www.example.org could not be opened.");
  EXPECT_EQ(host.recorder.launches.size(), 1u);
}

struct OutcomeCase {
  const char* content;  // of the listed entry; nullptr: the listed file is missing
  bool startSucceeds;
  const char* reply;
};

class Outcomes : public Launching, public testing::WithParamInterface<OutcomeCase> {};

// The entry's path is quoted in the list. A missing entry file gives the same unknown-error text
// as a start that fails, while an entry whose Type is Directory gives the reply with error 31.
TEST_P(Outcomes, TellTheErrorCode) {
  std::string listed = (dir / "apps/x.desktop").string();
  if (GetParam().content) dir.write("apps/x.desktop", GetParam().content);
  writeList({"Broken", "\"" + listed + "\""});
  host.recorder.startSucceeds = GetParam().startSucceeds;
  EXPECT_EQ(Assistant::RunProgram(host, "broken"), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Outcomes,
    testing::Values(
        OutcomeCase{"[Desktop Entry]\nExec=/bin/x\n", true, "I will now run \"Broken\""},
        OutcomeCase{"[Desktop Entry]\nExec=/bin/x\n", false,
                    "I could not open the program \"BROKEN\" because of an unknown error. I appologize."},
        OutcomeCase{nullptr, true,
                    "I could not open the program \"BROKEN\" because of an unknown error. I appologize."},
        OutcomeCase{"[Desktop Entry]\nType=Directory\n", true,
                    "I could not open the program \"BROKEN\" because of error 31"}));

// The path line ends in "/"; splitting before that separator leaves the Games folder itself as
// what is started.
TEST_F(Launching, APathEndingInASeparatorSplitsBeforeIt) {
  fs::create_directories(dir / "Games");
  writeList({"Games", "\"" + (dir / "Games").string() + "/\""});
  EXPECT_EQ(Assistant::RunProgram(host, "games"), "I will now run \"Games\"");
  EXPECT_EQ(started(), (std::vector<std::string>{(dir / "Games").string()}));
}

// A command line, its expected rewritten form, and the program, arguments and working folder the
// launch should get; $D in any of them is replaced by the temporary folder's path before use.
struct ShellRunCase {
  const char* commandLine;
  const char* after;
  const char* program;
  std::vector<std::string> arguments;
  const char* folder;  // nullptr: the current folder
};

class ShellRunCases : public Launching, public testing::WithParamInterface<ShellRunCase> {};

// Executables named tool exist in the temporary folder and in "my apps", whose blank needs quoting
// on the command line.
TEST_P(ShellRunCases, SplitsProgramParametersAndFolder) {
  fs::create_directories(dir / "my apps");
  for (const char* name : {"my apps/tool", "tool"})
    fs::permissions(dir.write(name, "#!/bin/sh\n"), fs::perms::owner_all);
  std::string line = GetParam().commandLine;
  std::string root = dir.path().string();
  line = vel::replaceAll(line, "$D", root);
  int show = win::kShowNormal;
  // ShellRun returns a code, and any value of at least 32 is taken as success here; the caller's
  // line is passed by reference and rewritten.
  EXPECT_GE(Assistant::ShellRun(host.recorder, line, show), 32);
  // The quotes around the program are removed from the caller's line; the rest is kept as written,
  // double blank included.
  EXPECT_EQ(line, vel::replaceAll(GetParam().after, "$D", root));
  ASSERT_EQ(host.recorder.launches.size(), 1u);
  EXPECT_EQ(host.recorder.launches[0].program, vel::replaceAll(GetParam().program, "$D", root));
  EXPECT_EQ(host.recorder.launches[0].arguments, GetParam().arguments);
  // A line that names a path starts in that path's folder; a bare name is found in the current
  // folder, the fixture's temporary folder, and the launch keeps the current folder.
  std::string folder =
      GetParam().folder ? vel::replaceAll(GetParam().folder, "$D", root) : fs::current_path().string();
  EXPECT_EQ(host.recorder.launches[0].folder, folder);
}

// Trace: "\"$D/my apps/tool\" -a  b" loses its quotes, gives program "$D/my apps/tool", splits the
// rest at blanks into "-a" and "b" with no empty argument from the double blank, and starts in
// "$D/my apps"; a bare "tool" becomes "$D/tool".
INSTANTIATE_TEST_SUITE_P(Cases, ShellRunCases,
                         testing::Values(ShellRunCase{"\"$D/my apps/tool\" -a  b",
                                                      "$D/my apps/tool -a  b",
                                                      "$D/my apps/tool",
                                                      {"-a", "b"},
                                                      "$D/my apps"},
                                         ShellRunCase{"$D/tool -x", "$D/tool -x", "$D/tool", {"-x"}, "$D"},
                                         ShellRunCase{"tool", "tool", "$D/tool", {}, nullptr},
                                         ShellRunCase{"\"tool\"", "tool", "$D/tool", {}, nullptr}));

// A quoted path to a file that does not exist makes ShellRun return kShellFileNotFound and launch
// nothing.
TEST_F(Launching, ShellRunFallsBackAndReportsTheCode) {
  std::string line = "\"" + (dir / "missing").string() + "\"";
  int show = win::kShowNormal;
  EXPECT_EQ(Assistant::ShellRun(host.recorder, line, show), win::kShellFileNotFound);
  EXPECT_TRUE(host.recorder.launches.empty());
}

}  // namespace
