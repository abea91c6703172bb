// The real VelBrainEditor on a real X server, used as a new brain author would: a new brain from
// the wizard, a change to its script saved, a sentence answered in the tester, a script error
// shown on its line, the project closed with its save questions, and the window's place found
// again at the next start; then the brain's data files edited from the Tools menu (a keyword
// file, a substitution grid and a question-and-answer file, compiled), with the tester answering
// from the compiled file; the compiler seen as a framed, modal window of its own that says when
// it is done; and an author coming back: the readme the wizard wrote, a sentence list chosen again
// while open, saved by its key and reopened, and a second project searched. Keys and clicks go in
// through the X server; what the windows show is read over the accessibility bus.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Files.h"
#include "platform/win/RegistryStore.h"
#include "tests/controller/e2e/AccessibleWindows.h"
#include "tests/support/AccessibilityBus.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::AccessibleItem;

bool eventually(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 30000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(30);
  }
  return true;
}

std::string xdotool(const QStringList& arguments) {
  QProcess process;
  process.start("xdotool", arguments);
  process.waitForFinished(15000);
  return process.readAllStandardOutput().trimmed().toStdString();
}

// The "Position: X,Y" line xdotool reports for a window; empty when it reports none.
std::string positionOf(const std::string& windowId) {
  const std::string geometry = xdotool({"getwindowgeometry", QString::fromStdString(windowId)});
  const auto start = geometry.find("Position: ");
  if (start == std::string::npos) return {};
  const auto end = geometry.find_first_of(" \n", start + 10);
  return geometry.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Whether the window is mapped and viewable on the screen.
bool viewable(const std::string& windowId) {
  QProcess process;
  process.start("xwininfo", {"-id", QString::fromStdString(windowId)});
  process.waitForFinished(15000);
  return process.readAllStandardOutput().contains("IsViewable");
}
// The value of an X property of the window, as xprop prints it ("" when it has none).
std::string property(const std::string& windowId, const char* name) {
  QProcess process;
  process.start("xprop", {"-id", QString::fromStdString(windowId), name});
  process.waitForFinished(15000);
  const std::string line = process.readAllStandardOutput().trimmed().toStdString();
  return line.find("not found") != std::string::npos || line.find("no such atom") != std::string::npos
             ? std::string()
             : line;
}

class BrainEditorE2e : public testing::Test {
 protected:
  void SetUp() override {
    // The test command runs these suites where the bus can start: a bus that does not is a failure.
    if (!bus.start()) GTEST_FAIL() << "no accessibility bus: " << bus.error();
    fs::create_directories(program);
    fs::copy_file(fs::path(VEL_SOURCE_DIR) / "assets/vel5.bvp", program / "vel5.bvp");
    fs::copy(fs::path(VEL_SOURCE_DIR) / "assets/DefBrain", program / "DefBrain", fs::copy_options::recursive);
  }
  void TearDown() override {
    if (editor.state() != QProcess::NotRunning) {
      editor.kill();
      editor.waitForFinished(5000);
    }
    // Nothing a test made is left beside the program.
    std::error_code error;
    fs::remove(beside / "authorsbrain.bvp", error);
    fs::remove_all(beside / "authorsbrain", error);
  }

  // Starts the program in `folder` (the template's folder when empty), with `bin` first on its
  // search path when given.
  void start(const fs::path& folder = {}, const fs::path& bin = {}) {
    QProcessEnvironment environment = testing_support::AccessibilityBus::childEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((dir / "config").string()));
    if (!bin.empty())
      environment.insert("PATH", QString::fromStdString(bin.string()) + ":" + environment.value("PATH"));
    editor.setProcessEnvironment(environment);
    editor.setWorkingDirectory(QString::fromStdString((folder.empty() ? program : folder).string()));
    editor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    editor.start(VEL_BRAINEDITOR, {});
    ASSERT_TRUE(editor.waitForStarted(10000));
  }
  // The id of the program's visible window with exactly this title, once there is one.
  std::string window(const std::string& title) {
    std::string id;
    eventually([&] {
      const QString found = QString::fromStdString(
          xdotool({"search", "--onlyvisible", "--pid", QString::number(editor.processId()), "--name",
                   QString::fromStdString("^" + title + "$")}));
      // The search also reports windows without a name: each is checked by its name.
      for (const QString& candidate : found.split('\n', Qt::SkipEmptyParts))
        if (xdotool({"getwindowname", candidate}) == title) {
          id = candidate.toStdString();
          return true;
        }
      return false;
    });
    return id;
  }
  // Gives the window the keyboard and sends the keys ("Return", "alt+f", ...).
  void keys(const std::string& windowId, const QStringList& sequence) {
    if (windowId.empty()) {
      ADD_FAILURE() << "no window to send " << sequence.join(' ').toStdString() << " to";
      return;
    }
    xdotool({"windowfocus", "--sync", QString::fromStdString(windowId)});
    QThread::msleep(150);
    for (const QString& key : sequence) {
      xdotool({"key", "--clearmodifiers", key});
      QThread::msleep(120);
    }
  }
  // Clicks the centre of the first item on screen that `wanted` takes, once there is one.
  bool clickFirst(const std::function<bool(const AccessibleItem&)>& wanted) {
    return eventually([&] {
      for (const AccessibleItem& item : testing_support::accessibleItems(editor.processId()))
        if (wanted(item) && item.width > 0 && item.height > 0) {
          xdotool({"mousemove", "--sync", QString::number(item.x + item.width / 2),
                   QString::number(item.y + item.height / 2)});
          xdotool({"click", "1"});
          QThread::msleep(200);
          return true;
        }
      return false;
    });
  }
  // Clicks the item with this role and name.
  bool click(const std::string& role, const std::string& name) {
    return clickFirst([&](const AccessibleItem& item) { return item.role == role && item.name == name; });
  }
  // Clicks the item with this role whose text holds `part`.
  bool clickHolding(const std::string& role, const std::string& part) {
    return clickFirst([&](const AccessibleItem& item) {
      return item.role == role && item.text.find(part) != std::string::npos;
    });
  }
  void type(const std::string& text) {
    xdotool({"type", "--delay", "30", QString::fromStdString(text)});
    QThread::msleep(150);
  }
  // An item of the program's windows with this role whose text or name holds `part`.
  bool shows(const std::string& role, const std::string& part) {
    return eventually([&] {
      for (const AccessibleItem& item : testing_support::accessibleItems(editor.processId()))
        if (item.role == role &&
            (item.text.find(part) != std::string::npos || item.name.find(part) != std::string::npos))
          return true;
      return false;
    });
  }

  // Goes through the open wizard: two pages on, the names, then Finish; the script and its data
  // folder are made in `folder`, which the last page names.
  void makeBrainWithWizard(const std::string& brainName, const std::string& subFolder,
                           const fs::path& folder) {
    const std::string wizard = window("Brain Creator Wizard");
    ASSERT_FALSE(wizard.empty());
    keys(wizard, {"Return", "Return"});
    EXPECT_TRUE(shows("label", "The new brain and its sub folder will be made in " + folder.string()));
    type(brainName);
    keys(wizard, {"Tab"});
    type(subFolder);
    keys(wizard, {"Return"});
    EXPECT_TRUE(eventually([&] { return fs::exists(folder / (subFolder + ".bvp")); }));
    EXPECT_TRUE(fs::exists(folder / subFolder / "aboutme.brn"));
  }

  // Starts the program and makes the brain "testbrain" with the wizard from the welcome menu; its
  // script is then open. Returns the main window's id.
  std::string startWithNewBrain() {
    // The assistant has run from the program folder: brains made there show in its options.
    const win::RegistryStore registry(dir / "config" / "VelAsst" / "registry.reg");
    registry.setValue(
        registry.createKey(win::HKEY_LOCAL_MACHINE, "Software\\Tormelin\\Brivo Vel Assistant 5.0\\VelConfig"),
        "VelDir", {win::RegistryType::String, program.string()});
    start();
    // The welcome menu comes after the splash: Create New Project is its default button.
    const std::string welcome = window("Welcome to the Brivo Vel Brain Editor");
    EXPECT_FALSE(welcome.empty());
    keys(welcome, {"Return"});
    makeBrainWithWizard("Test Brain", "testbrain", program);
    const std::string created = window("Brivo Vel Brain Editor");
    EXPECT_FALSE(created.empty());
    EXPECT_TRUE(shows("label", "A new project has been created in " + program.string() + "."));
    EXPECT_TRUE(shows("label", "This new brain will show up in Vel's brain options."));
    keys(created, {"Return"});
    return window("Vel Brain Editor");
  }

  // Starts the program again and opens the brain "testbrain" made before from the welcome menu's
  // Load Existing Project. Returns the main window's id.
  std::string startWithTestBrain() {
    start();
    EXPECT_FALSE(window("Welcome to the Brivo Vel Brain Editor").empty());
    EXPECT_TRUE(click("push button", "Load Existing Project"));
    const std::string open = window("Open Brain Project");
    EXPECT_FALSE(open.empty());
    EXPECT_TRUE(click("list item", "testbrain.bvp <Test Brain>"));
    keys(open, {"Return"});
    EXPECT_TRUE(shows("label", "Opened testbrain.bvp"));
    return window("Vel Brain Editor");
  }

  // startWithNewBrain, then the main window made large enough for the data-file editors, as a
  // user makes it.
  std::string startWithRoomForEditors() {
    const std::string main = startWithNewBrain();
    if (!main.empty()) xdotool({"windowsize", "--sync", QString::fromStdString(main), "1200", "900"});
    return main;
  }
  // Chooses a Tools menu entry. The Tools menu has no access key: it opens with a click at its
  // place in the menu bar.
  bool openFromTools(const std::string& entry) {
    return click("menu item", "Tools") && click("menu item", entry);
  }

  // Every item of the program's windows, one a line, for a failure's message.
  std::string itemsShown() {
    std::string all;
    for (const AccessibleItem& item : testing_support::accessibleItems(editor.processId()))
      all += item.role + " '" + item.name + "' " + std::to_string(item.x) + "," + std::to_string(item.y) +
             " " + std::to_string(item.width) + "x" + std::to_string(item.height) + "\n";
    return all;
  }
  // The first item with this role and name; nothing when there is none.
  std::optional<AccessibleItem> item(const std::string& role, const std::string& name) {
    for (const AccessibleItem& each : testing_support::accessibleItems(editor.processId()))
      if (each.role == role && each.name == name && each.width > 0) return each;
    return std::nullopt;
  }

  testing_support::AccessibilityBus bus;
  testing_support::TempDir dir;
  fs::path program = dir / "program";
  // Where the program lies, with the template brain and the help beside it.
  fs::path beside = fs::path(VEL_BRAINEDITOR).parent_path();
  QProcess editor;
};

TEST_F(BrainEditorE2e, ANewBrainAuthorsFirstSession) {
  // The script editor is open on the new script: a change typed at its end and saved.
  const std::string main = startWithNewBrain();
  ASSERT_FALSE(main.empty());
  keys(main, {"ctrl+End", "Return"});
  type("' Tuned by the author");
  keys(main, {"alt+f", "s"});
  ASSERT_TRUE(eventually([&] {
    return vel::readWholeFile(program / "testbrain.bvp").find("' Tuned by the author") != std::string::npos;
  }));

  // The tester from the toolbar: a sentence and the brain's reply.
  ASSERT_TRUE(click("push button", "Run"));
  ASSERT_TRUE(shows("push button", "Get Response"));
  type("hello");
  keys(main, {"Return"});
  EXPECT_TRUE(shows("text", "HELLO"));  // the user's sentence as the script stored it
  EXPECT_TRUE(shows("text", "User"));

  // A script error: a faulty first line, saved when the tester asks, shown on its line.
  ASSERT_TRUE(click("push button", "Script"));
  keys(main, {"ctrl+Home"});
  type("x = 1 / 0");
  keys(main, {"Return"});
  ASSERT_TRUE(click("push button", "Run"));
  type("hello again");
  keys(main, {"Return"});
  const std::string question = window("Brivo Vel Brain Editor");
  ASSERT_FALSE(question.empty());
  EXPECT_TRUE(shows("label", "Would you like to save changes before running it?"));
  keys(question, {"alt+y"});
  EXPECT_TRUE(shows("label", "has occured on line 1 in column"));
  keys(window("Brivo Vel Brain Editor"), {"Return"});

  // The place of the window, then Exit: an unsaved change, No to the project's save question, then
  // No to the script editor's own.
  xdotool({"windowmove", "--sync", QString::fromStdString(main), "120", "90"});
  // Where the window now stands, as the X server reports it (a window manager adds its frame).
  const std::string placed = positionOf(main);
  ASSERT_FALSE(placed.empty());
  keys(main, {"ctrl+End"});
  type("' not kept");
  keys(main, {"alt+f", "x"});
  EXPECT_TRUE(shows("label", "save changes made to the entire project"));
  keys(window("Brivo Vel Brain Editor"), {"alt+n"});
  EXPECT_TRUE(shows("label", "Would you like to save changes to the VBScript?"));
  keys(window("Brivo Vel Brain Editor"), {"alt+n"});
  ASSERT_TRUE(editor.waitForFinished(15000)) << itemsShown();
  EXPECT_EQ(editor.exitCode(), 0);
  const std::string saved = vel::readWholeFile(program / "testbrain.bvp");
  EXPECT_EQ(saved.rfind("x = 1 / 0\r\n", 0), 0u);
  EXPECT_EQ(saved.find("' not kept"), std::string::npos);

  // The next start opens the main window where it was left. With nothing changed but a data file
  // open, Exit asks the project's question once, and No ends the program.
  const std::string again = startWithTestBrain();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(positionOf(again), placed);
  ASSERT_TRUE(click("menu item", "Tools") && click("menu item", "Substitutions"));
  ASSERT_TRUE(shows("table cell", "WHATS"));
  keys(again, {"alt+f", "x"});
  EXPECT_TRUE(shows("label", "save changes made to the entire project"));
  keys(window("Brivo Vel Brain Editor"), {"alt+n"});
  ASSERT_TRUE(editor.waitForFinished(15000)) << itemsShown();
  EXPECT_EQ(vel::readWholeFile(program / "testbrain.bvp"), saved);
}

// The Edit menu, its keys and the toolbar work on the window in front: in a grid, Undo leaves the
// script behind it alone, and the usual keys cut, copy and paste the grid's cells.
TEST_F(BrainEditorE2e, TheEditCommandsWorkOnTheWindowInFront) {
  const std::string main = startWithRoomForEditors();
  ASSERT_FALSE(main.empty());
  const fs::path data = program / "testbrain";
  keys(main, {"ctrl+End", "Return"});
  type("' kept by the author");

  ASSERT_TRUE(openFromTools("Substitutions"));
  ASSERT_TRUE(click("table cell", "WHATS"));
  // Undo by its key, by the menu (greyed, so its letter does nothing; Escape closes the menu and
  // Escape again leaves the menu bar) and by the toolbar.
  keys(main, {"ctrl+z", "alt+e", "u", "Escape", "Escape"});
  ASSERT_TRUE(click("push button", "Undo"));
  // The usual keys: WHATS copied onto the next row's word, that row's meaning cut and pasted
  // into the row above.
  keys(main, {"ctrl+c", "Down", "ctrl+v", "Right", "ctrl+x", "Up", "shift+Insert"});
  ASSERT_TRUE(click("push button", "OK"));
  EXPECT_TRUE(eventually([&] {
    return vel::readWholeFile(data / "Substitutions.brn")
               .find("\"WHAT'S\",\"WHAT IS\"\r\n\"WHATS\",\"WHO IS\"\r\n\"WHATS\",\"\"\r\n\"WHOS\",") !=
           std::string::npos;
  })) << vel::readWholeFile(data / "Substitutions.brn").substr(0, 120);

  // The script kept its line: saved, it is there.
  keys(main, {"alt+f", "s"});
  EXPECT_TRUE(eventually([&] {
    return vel::readWholeFile(program / "testbrain.bvp").find("' kept by the author") != std::string::npos;
  }));
}

TEST_F(BrainEditorE2e, DataFilesEditedFromTheToolsMenu) {
  const std::string main = startWithRoomForEditors();
  ASSERT_FALSE(main.empty());
  const fs::path data = program / "testbrain";

  // A keyword file: the first record's third reply typed over and accepted.
  ASSERT_TRUE(openFromTools("Greetings"));
  ASSERT_TRUE(click("text", "Random Response 3: (optional)"));
  keys(main, {"ctrl+a"});
  type("Hello from the test, \"friend\", glad you came!");
  ASSERT_TRUE(click("push button", "Accept Entry"));
  ASSERT_TRUE(eventually([&] {
    return vel::readWholeFile(data / "hellodetect.brn")
                   .rfind("\" HELLO \",\"\",\"\",\"[H.Hello, <NAME>! How are you today?\",", 0) == 0 &&
           vel::readWholeFile(data / "hellodetect.brn")
                   .find("\"Hello from the test, 'friend', glad you came!\",2,#FALSE#,#FALSE#,\"\"\r\n") !=
               std::string::npos;
  }));
  ASSERT_TRUE(click("push button", "Close"));

  // A grid file: one word of the substitutions changed with Enter in the grid, then OK.
  ASSERT_TRUE(openFromTools("Substitutions"));
  ASSERT_TRUE(click("table cell", "WHATS"));
  keys(main, {"Return"});
  type("WHATTS");
  keys(main, {"Return"});
  ASSERT_TRUE(click("push button", "OK"));
  ASSERT_TRUE(eventually([&] {
    return vel::readWholeFile(data / "Substitutions.brn").find("\"WHATTS\",\"WHAT IS\"\r\n") !=
           std::string::npos;
  }));

  // A question-and-answer file: an answer and its keywords typed over, then compiled.
  ASSERT_TRUE(openFromTools("About Me"));
  // A click gives the grid the keyboard; the first record's answer is then reached by keys, as the
  // answer's text stands in several records.
  ASSERT_TRUE(click("table cell", "My name is <VELNAME>. I am your desktop assistant."));
  keys(main, {"ctrl+Home", "Right", "Return"});
  type("My favourite planet is Saturn.");
  keys(main, {"Return", "Up", "Left", "Return"});
  type("ZORBLAX QUUX");
  keys(main, {"Return"});
  ASSERT_TRUE(click("push button", "Compile DB..."));
  EXPECT_TRUE(shows("label", "Are you sure you want to compile this database to binary?"));
  keys(window("Compile database"), {"alt+y"});
  ASSERT_TRUE(eventually([&] {
    const std::string compiled = vel::readWholeFile(data / "aboutme.brn");
    return !compiled.empty() && compiled[0] != '@' &&
           compiled.find("@My favourite planet is Saturn.\r\n ZORBLAX QUUX\r\n") != std::string::npos;
  }));
  EXPECT_TRUE(shows("label", "Compilation complete"));
  keys(window("Compile database"), {"Return"});

  // The tester answers from the compiled file.
  ASSERT_TRUE(click("push button", "Run"));
  ASSERT_TRUE(shows("push button", "Get Response"));
  type("zorblax quux");
  keys(main, {"Return"});
  EXPECT_TRUE(shows("text", "My favourite planet is Saturn."));
}

TEST_F(BrainEditorE2e, TheCompilerIsAWindowOfItsOwnAndSaysWhenItIsDone) {
  const std::string main = startWithNewBrain();
  ASSERT_FALSE(main.empty());
  const fs::path data = program / "testbrain";
  xdotool({"windowsize", "--sync", QString::fromStdString(main), "1200", "900"});
  ASSERT_TRUE(click("menu item", "Tools") && click("menu item", "About Me"));
  ASSERT_TRUE(click("push button", "Compile DB..."));
  EXPECT_TRUE(shows("label", "Are you sure you want to compile this database to binary?"));
  keys(window("Compile database"), {"alt+y"});

  // The compiler stays on the screen under its completion message: a framed top-level window of its
  // own, modal and held above the main window.
  EXPECT_TRUE(shows("label", "Compilation complete"));
  const std::string compiler = window("Compile Vel Q&A Database");
  ASSERT_FALSE(compiler.empty());
  EXPECT_NE(property(compiler, "WM_TRANSIENT_FOR"), "");
  EXPECT_NE(property(compiler, "_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);
  const std::string frame = property(compiler, "_NET_FRAME_EXTENTS");
  EXPECT_NE(frame, "");
  EXPECT_EQ(frame.find("= 0, 0, 0, 0"), std::string::npos) << frame;
  keys(window("Compile database"), {"Return"});
  EXPECT_TRUE(eventually([&] { return !viewable(compiler); }));
  const std::string compiled = vel::readWholeFile(data / "aboutme.brn");
  ASSERT_FALSE(compiled.empty());
  EXPECT_NE(compiled[0], '@');
}

TEST_F(BrainEditorE2e, AnAuthorComesBackToFilesAndProjects) {
  const std::string main = startWithRoomForEditors();
  ASSERT_FALSE(main.empty());
  const fs::path data = program / "testbrain";

  // The readme the wizard wrote, from the Help menu.
  ASSERT_TRUE(click("menu item", "Help"));
  ASSERT_TRUE(click("menu item", "Brain Author's Readme..."));
  EXPECT_TRUE(shows("text", "The \"Test Brain\" brain was created on"));
  // Filled from its file, the list counts as changed: Cancel asks, and No closes it.
  const auto answerListQuestion = [&](const std::string& caption) {
    EXPECT_TRUE(shows("label", "Would you like to save changes to the \"" + caption + "\" Sentence List?"))
        << itemsShown();
    keys(window("Brivo Vel Brain Editor"), {"alt+n"});
  };
  ASSERT_TRUE(click("push button", "Cancel"));
  answerListQuestion("Brain Author's Readme...");
  ASSERT_TRUE(eventually([&] { return !item("push button", "Cancel"); })) << itemsShown();

  // A sentence list chosen again while it is open: the open one closes (after its question), the
  // new one takes its place, and File > Save (by its key) saves what is typed into it.
  ASSERT_TRUE(openFromTools("No Answer"));
  ASSERT_TRUE(shows("label", "Replies when nothing matches."));
  ASSERT_TRUE(openFromTools("No Answer"));
  answerListQuestion("No Answer");
  ASSERT_TRUE(clickHolding("text", "Interesting. Tell me more."));  // the list's text box
  keys(main, {"ctrl+End"});
  type("Zorblax is not a word I know.");
  keys(main, {"ctrl+s"});
  ASSERT_TRUE(eventually([&] {
    return vel::readWholeFile(data / "NoRes.brn").find("Zorblax is not a word I know.") != std::string::npos;
  }));
  EXPECT_TRUE(shows("label", "Saved testbrain.bvp"));
  // Opened again, the list shows the change.
  ASSERT_TRUE(openFromTools("No Answer"));
  EXPECT_TRUE(shows("text", "Zorblax is not a word I know."));
  ASSERT_TRUE(click("push button", "Cancel"));
  answerListQuestion("No Answer");

  // A second project in the same session: the default brain from File > Open, then Search.
  keys(main, {"ctrl+o"});
  const std::string open = window("Open Brain Project");
  ASSERT_FALSE(open.empty());
  ASSERT_TRUE(click("list item", "vel5.bvp <Brivo Vel 5.0 Default Brain>"));
  keys(open, {"Return"});  // "Open", the dialog's default button (the toolbar has an "Open" too)
  EXPECT_TRUE(shows("label", "Opened vel5.bvp"));
  // The Search menu by its keys, as it came back with the script editor (the accessibility layer
  // may still give the menu bar's item the empty place it had while hidden).
  keys(main, {"alt+s", "f"});
  const std::string find = window("Find");
  ASSERT_FALSE(find.empty());
  keys(find, {"Escape"});

  keys(main, {"alt+f", "x"});
  ASSERT_TRUE(editor.waitForFinished(15000));
  EXPECT_EQ(editor.exitCode(), 0);
}

// The session's end (SIGTERM, SIGHUP, Ctrl+C) is a request to close, as File > Exit: with unsaved
// script text the project's question comes, once however often the signal comes; Cancel keeps
// the program and the text, No (to it and to the script editor's own) ends with status 0 and the
// file as it was, Yes saves and ends with status 0. With nothing unsaved the program ends at once.
TEST_F(BrainEditorE2e, TheSessionsEndAsksBeforeUnsavedWorkGoes) {
  // (A program that has ended has no id: 0 would signal the test's own process group.)
  const auto signal = [&](int number) {
    const auto pid = static_cast<pid_t>(editor.processId());
    ASSERT_GT(pid, 0) << "the editor has ended";
    ASSERT_EQ(::kill(pid, number), 0);
  };
  const auto endedCleanly = [&] {
    ASSERT_TRUE(editor.waitForFinished(15000)) << itemsShown();
    EXPECT_EQ(editor.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(editor.exitCode(), 0);
  };
  const auto questionShown = [&] {
    EXPECT_TRUE(shows("label", "save changes made to the entire project")) << itemsShown();
    return window("Brivo Vel Brain Editor");
  };
  const fs::path script = program / "testbrain.bvp";
  std::string main = startWithNewBrain();
  ASSERT_FALSE(main.empty());
  const std::string saved = vel::readWholeFile(script);
  keys(main, {"ctrl+End", "Return"});
  type("' Typed before the session ended");

  // Twice while the question is open: one question; Cancel keeps the program and the text, and
  // nothing more is asked (the script takes the next keys).
  signal(SIGTERM);
  std::string question = questionShown();
  signal(SIGTERM);
  ASSERT_TRUE(click("push button", "Cancel"));
  ASSERT_EQ(editor.state(), QProcess::Running);
  keys(main, {"Return"});
  type("' Still here");
  EXPECT_TRUE(shows("text", "' Typed before the session ended"));
  EXPECT_TRUE(shows("text", "' Still here"));
  EXPECT_EQ(editor.state(), QProcess::Running);

  // No, and No to the script editor's own question: the program ends, the file as it was.
  signal(SIGTERM);
  question = questionShown();
  keys(question, {"alt+n"});
  EXPECT_TRUE(shows("label", "Would you like to save changes to the VBScript?")) << itemsShown();
  keys(window("Brivo Vel Brain Editor"), {"alt+n"});
  endedCleanly();
  EXPECT_EQ(vel::readWholeFile(script), saved);

  // Yes: the script is saved, then the program ends.
  main = startWithTestBrain();
  ASSERT_FALSE(main.empty());
  keys(main, {"ctrl+End", "Return"});
  type("' Saved as the session ended");
  signal(SIGHUP);
  keys(questionShown(), {"alt+y"});
  endedCleanly();
  EXPECT_NE(vel::readWholeFile(script).find("' Saved as the session ended"), std::string::npos);

  // Nothing unsaved, with the welcome menu or the Open dialog (from it) open: each signal ends the
  // program at once, and the dialog it closes brings no welcome menu back.
  const struct {
    int number;
    bool openDialog;
  } quiet[] = {{SIGTERM, false}, {SIGHUP, false}, {SIGINT, false}, {SIGTERM, true}};
  for (const auto& c : quiet) {
    SCOPED_TRACE(c.number);
    start();
    ASSERT_FALSE(window("Welcome to the Brivo Vel Brain Editor").empty());
    if (c.openDialog) {
      ASSERT_TRUE(click("push button", "Load Existing Project"));
      ASSERT_FALSE(window("Open Brain Project").empty());
    }
    signal(c.number);
    endedCleanly();
  }
}

// The files the editor may write are capped while it runs (a quota, `ulimit -f`), below what a
// save writes: the save fails and says so, each file stays as it was with nothing left beside it,
// and the editor goes on with every window's changes; once there is room, they are saved.
TEST_F(BrainEditorE2e, ASaveBeyondAFileSizeLimitKeepsTheFilesAndTheChanges) {
  const std::string main = startWithRoomForEditors();
  ASSERT_FALSE(main.empty());
  const fs::path data = program / "testbrain";
  keys(main, {"ctrl+End", "Return"});
  type("' Kept through a full quota");
  ASSERT_TRUE(openFromTools("No Answer"));
  ASSERT_TRUE(clickHolding("text", "Interesting. Tell me more."));  // the list's text box
  keys(main, {"ctrl+End"});
  type("Zorblax is not a word I know.");
  const std::string script = vel::readWholeFile(program / "testbrain.bvp");
  const std::string list = vel::readWholeFile(data / "NoRes.brn");

  auto capFiles = [&](rlim_t bytes) {
    rlimit limit{};
    ASSERT_EQ(::prlimit(static_cast<pid_t>(editor.processId()), RLIMIT_FSIZE, nullptr, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::prlimit(static_cast<pid_t>(editor.processId()), RLIMIT_FSIZE, &limit, nullptr), 0);
  };
  capFiles(64);
  keys(main, {"alt+f", "s"});
  ASSERT_TRUE(shows("label", "The brain script cannot be saved to " + (program / "testbrain.bvp").string()))
      << (editor.state() == QProcess::Running ? itemsShown() : "the editor ended");
  keys(window("Brivo Vel Brain Editor"), {"Return"});
  EXPECT_TRUE(shows("label", "The file could not be saved: ")) << itemsShown();
  keys(window("Error saving file"), {"Return"});
  EXPECT_TRUE(shows("label", "Not saved: the project or one of its data files"));
  ASSERT_EQ(editor.state(), QProcess::Running);
  EXPECT_EQ(vel::readWholeFile(program / "testbrain.bvp"), script);
  EXPECT_EQ(vel::readWholeFile(data / "NoRes.brn"), list);
  for (const fs::path& folder : {program, data})
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  EXPECT_TRUE(shows("text", "' Kept through a full quota"));
  EXPECT_TRUE(shows("text", "Zorblax is not a word I know."));

  // Room again: the same save keeps both changes.
  capFiles(RLIM_INFINITY);
  keys(main, {"alt+f", "s"});
  EXPECT_TRUE(eventually([&] {
    return vel::readWholeFile(program / "testbrain.bvp").find("' Kept through a full quota") !=
               std::string::npos &&
           vel::readWholeFile(data / "NoRes.brn").find("Zorblax is not a word I know.") != std::string::npos;
  }));
  EXPECT_TRUE(shows("label", "Saved testbrain.bvp and its open data files"));
}

TEST_F(BrainEditorE2e, ANewBrainIsMadeWhereTheAuthorWorks) {
  // Started from a terminal in a folder of the author's own, without the template: the template
  // comes from beside the program, the new brain goes into the author's folder.
  const fs::path work = dir / "work";
  fs::create_directories(work);
  start(work);
  keys(window("Welcome to the Brivo Vel Brain Editor"), {"Return"});
  makeBrainWithWizard("Authors Brain", "authorsbrain", work);
  EXPECT_FALSE(fs::exists(beside / "authorsbrain.bvp"));
  // The closing message names the folder, and does not promise what is not so: the assistant
  // lists only the brains of its own folder.
  EXPECT_TRUE(shows("label", "A new project has been created in " + work.string() + "."));
  EXPECT_TRUE(shows("label", "copy authorsbrain.bvp and its sub folder there to use this brain with Vel."));
  // The message is up: it is read as it stands, without waiting for a text that should not come.
  for (const AccessibleItem& shown : testing_support::accessibleItems(editor.processId()))
    EXPECT_EQ((shown.name + shown.text).find("will show up in Vel's brain options"), std::string::npos)
        << shown.name;
  keys(window("Brivo Vel Brain Editor"), {"Return"});
  EXPECT_FALSE(window("Vel Brain Editor").empty());
}

TEST_F(BrainEditorE2e, ANewWindowOpensAsTheOthersAreWhenOneIsMaximized) {
  const std::string main = startWithRoomForEditors();
  ASSERT_FALSE(main.empty());
  // The script window maximized by a double click on its title bar.
  std::optional<AccessibleItem> script;
  ASSERT_TRUE(eventually([&] { return (script = item("frame", "VBScript")).has_value(); })) << itemsShown();
  xdotool({"mousemove", "--sync", QString::number(script->x + script->width / 2),
           QString::number(script->y + 8)});
  xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
  // Maximized, it covers the whole area of child windows.
  ASSERT_TRUE(eventually([&] {
    script = item("frame", "VBScript");
    const std::optional<AccessibleItem> area = item("layered pane", "");
    return script && area && script->x == area->x && script->y == area->y && script->width == area->width &&
           script->height == area->height;
  })) << itemsShown();
  const AccessibleItem maximized = *script;

  // A data-file editor opened now is maximized as well, over the whole area, framed as the script
  // window is; restored, it has its own size and can be moved.
  ASSERT_TRUE(openFromTools("Greetings"));
  std::optional<AccessibleItem> greetings;
  EXPECT_TRUE(eventually([&] {
    greetings = item("frame", "Greetings");
    return greetings && greetings->x == maximized.x && greetings->y == maximized.y &&
           greetings->width == maximized.width && greetings->height == maximized.height;
  })) << itemsShown();
  ASSERT_TRUE(shows("push button", "Accept Entry"));
}

TEST_F(BrainEditorE2e, HelpShowsTheAuthorsHelpShippedWithTheProgram) {
  // The desktop's opener is a stand-in that notes what it was given.
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  const fs::path opened = dir / "opened";
  auto opener = [&](const std::string& body) {
    vel::writeFileAtomic(bin / "xdg-open", "#!/bin/sh\n" + body + "\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  };
  opener("printf '%s' \"$1\" > '" + opened.string() + "'");
  start({}, bin);
  keys(window("Welcome to the Brivo Vel Brain Editor"), {"Escape"});
  ASSERT_FALSE(window("Vel Brain Editor").empty());
  ASSERT_TRUE(click("menu item", "Help"));
  ASSERT_TRUE(click("menu item", "Help..."));
  ASSERT_TRUE(eventually([&] { return fs::exists(opened) && !vel::readWholeFile(opened).empty(); }));
  const fs::path help = vel::readWholeFile(opened);
  EXPECT_EQ(help, beside / "BrainEditorHelp.html");
  // The help covers the data files, the Tools menu block, compiling and testing.
  const std::string page = vel::readWholeFile(help);
  for (const char* part :
       {"The data files and their editors", "'MenuBegin", "'Menu=", "The Tools menu block",
        "Compiling a question-and-answer file", "Compile DB...", "Testing a brain", "Run/Test Script"})
    EXPECT_NE(page.find(part), std::string::npos) << part;
  // It says what the windows hold as they are: a sentence generator's three lists, the tester's
  // fields below its sentence.
  EXPECT_NE(page.find("three lists (beginnings, middles and ends)"), std::string::npos);
  for (const char* wrong : {"four lists", "on the right"})
    EXPECT_EQ(page.find(wrong), std::string::npos) << wrong;

  // Without a program that shows it, the editor says where it is.
  opener("exit 3");
  ASSERT_TRUE(click("menu item", "Help"));
  ASSERT_TRUE(click("menu item", "Help..."));
  EXPECT_TRUE(shows("label", "The help cannot be shown"));
  EXPECT_TRUE(shows("label", (beside / "BrainEditorHelp.html").string()));
}

}  // namespace
