// The controller's menus: structure, captions and check marks, and every command against the
// recording windows and UI.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "controller/logic/TrayMenu.h"
#include "controller/logic/WindowSizeMenu.h"
#include "core/SettingsFiles.h"
#include "platform/win/modRegistry.h"
#include "skills/AssistantLaunch.h"
#include "skills/SkillChain.h"
#include "tests/controller/logic/TrayFixture.h"
#include "tests/support/StandInOpener.h"

namespace {

using controller::MenuItem;
using controller::MenuKind;
using tray_test::TrayTest;
using vel::MsgButtons;
using vel::MsgIcon;
using vel::MsgResult;
using Calls = std::vector<std::string>;

// One menu entry reduced to id, caption and kind, compared as a whole so a test can write a menu
// as one literal.
struct Shown {
  std::string id;
  std::string caption;
  MenuKind kind;
  bool operator==(const Shown&) const = default;
};

// Only direct children are listed; items inside submenus are not.
std::vector<Shown> shown(const MenuItem& menu) {
  std::vector<Shown> items;
  for (const MenuItem& item : menu.children) items.push_back({item.id, item.caption, item.kind});
  return items;
}

// Ids of the checked direct children, in menu order.
std::vector<std::string> checked(const MenuItem& menu) {
  std::vector<std::string> ids;
  for (const MenuItem& item : menu.children)
    if (item.checked) ids.push_back(item.id);
  return ids;
}

TEST(TrayMenu, MainMenuCaptionsInOrder) {
  const MenuKind C = MenuKind::Command, S = MenuKind::Separator, M = MenuKind::SubMenu;
  // Built from a default input. Commands have captions with a leading space, and each separator
  // caption is "-" but keeps its own id.
  MenuItem menu = controller::mnuPopUp({});
  EXPECT_EQ(menu.caption, "PopUpMenu");
  std::vector<Shown> expected = {
      {"mnuReadDoc", " Vel Pad (for dictation and reading)...", C},
      {"mnuAppointments", " Appointment Book...", C},
      {"mnuAddress", " Phone Book...", C},
      {"mnuAIM", " AIM Bot...", C},
      {"mnuWordNet", " Lexical Dictionary...", C},
      {"mnuAssistant", "-", S},
      {"mnuChangeUser", " Switch Users...", C},
      {"mnuViewConversation", " View / Save Conversation...", C},
      {"mnuVel", "-", S},
      {"mnuGenOptions", " General Options...", C},
      {"mnuBrainEdit", " Brain Editor...", C},
      {"mnuLearnTextFile", " Learn from a Text File...", C},
      {"mnuTrans", " Window Transparency", M},
      {"mnuSize", " Window Size", M},
      {"mnuDiv7", "-", S},
      {"mnuHelp2", " Help...", C},
      {"mnuTut", " Tutorial...", C},
      {"mnuAbout", " About Brivo Vel...", C},
      {"mnuDiv6", "-", S},
      {"mnuExit", " Exit Vel", C},
  };
  EXPECT_EQ(shown(menu), expected);
  EXPECT_EQ(controller::findItem(menu, "mnuHelp2")->shortcut, "F1");
}

// From a default input, the transparency submenu is hidden and unchecked, and the size submenu is
// unchecked. The agent size menu checks its first item, and every item there carries the same
// group name.
TEST(TrayMenu, SubMenusAndTheirMarksAfterAStart) {
  MenuItem menu = controller::mnuPopUp({});
  const MenuItem& trans = *controller::findItem(menu, "mnuTrans");
  EXPECT_FALSE(trans.visible);
  std::vector<std::string> captions;
  for (const MenuItem& item : trans.children) captions.push_back(item.caption);
  EXPECT_EQ(captions, (Calls{"Visible", "10% Transparent", "20% Transparent", "30% Transparent",
                             "40% Transparent", "50% Transparent", "60% Transparent", "70% Transparent",
                             "80% Transparent", "90% Transparent"}));
  // Array items are named "name(index)", with the index counting from 0.
  EXPECT_EQ(trans.children[9].id, "mnuTran(9)");
  EXPECT_TRUE(checked(trans).empty());

  const MenuItem& size = *controller::findItem(menu, "mnuSize");
  std::vector<Shown> sizes;
  for (const MenuItem& item : size.children) sizes.push_back({item.id, item.caption, item.kind});
  const MenuKind C = MenuKind::Command;
  EXPECT_EQ(sizes, (std::vector<Shown>{{"mnu50", "50%", C},
                                       {"mnu75", "75%", C},
                                       {"mnu100", "100%", C},
                                       {"mnu125", "125%", C},
                                       {"mnu150", "150%", C},
                                       {"mnu175", "175%", C},
                                       {"mnu200", "200%", C},
                                       {"mnuMaxZoom", "Max Size", C}}));
  EXPECT_TRUE(checked(size).empty());

  MenuItem agent = controller::mnuPopUp2({});
  EXPECT_EQ(agent.caption, "PopUpMenu2");
  captions.clear();
  for (const MenuItem& item : agent.children) captions.push_back(item.caption);
  EXPECT_EQ(captions, (Calls{"100%", "125%", "150%", "175%", "200%", "225%", "250%"}));
  EXPECT_EQ(checked(agent), Calls{"mnuAgentSize(0)"});
  for (const MenuItem& item : agent.children) EXPECT_EQ(item.group, "mnuAgentSize");
}

// Only "name(n)" with 0 <= n < count is accepted. Out of range, negative, empty, unclosed,
// trailing characters and a bare similar name all give nullopt.
TEST(TrayMenu, ArrayItemIds) {
  EXPECT_EQ(controller::arrayItemIndex("mnuTran(0)", "mnuTran", 10), 0);
  EXPECT_EQ(controller::arrayItemIndex("mnuTran(9)", "mnuTran", 10), 9);
  for (const char* id : {"mnuTran(10)", "mnuTran(-1)", "mnuTran()", "mnuTran(1", "mnuTran(1x)", "mnuTrans"})
    EXPECT_EQ(controller::arrayItemIndex(id, "mnuTran", 10), std::nullopt) << id;
}

// Commands that show or open windows and start nothing else.
TEST_F(TrayTest, CommandsThatOpenWindows) {
  struct Row {
    const char* id;
    Calls loaded;       // windows loaded before the command
    Calls uiWindows;    // shown through the UI seam
    Calls windowCalls;  // other window calls
    bool padPreload;
  } rows[] = {
      {"mnuReadDoc", {}, {}, {"closePad", "openPad"}, false},
      {"mnuAppointments", {}, {"frmVelCal"}, {}, false},
      {"mnuWordNet", {}, {"frmWordNet"}, {}, false},
      {"mnuChangeUser", {}, {"frmUser"}, {}, false},
      {"mnuChangeUser",
       {"FrmAss", "frmOptions1"},
       {"frmUser"},
       {"unload FrmAss", "unload frmOptions1"},
       false},
      {"mnuViewConversation", {}, {}, {"openPad preloaded"}, true},
      {"mnuGenOptions", {}, {"frmOptions1"}, {}, false},
      {"mnuLearnTextFile", {}, {"frmLearn"}, {}, false},
      {"mnuAbout", {}, {"frmAbout"}, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ui->windows.clear();
    windows.calls.clear();
    windows.loaded = row.loaded;
    // Reset before each row, because viewing the conversation is the only command that sets it.
    app.shared.PadPreload = false;
    EXPECT_TRUE(commands.run(row.id));
    EXPECT_EQ(ui->windows, row.uiWindows);
    EXPECT_EQ(windows.calls, row.windowCalls);
    EXPECT_EQ(app.shared.PadPreload, row.padPreload);
    EXPECT_TRUE(ui->boxes.empty());
  }
  // An id no command knows returns false.
  EXPECT_FALSE(commands.run("mnuNoSuchItem"));
}

// Index i stores 255 - 15 * i as text, for example 5 gives 180. It applies that level through
// SetTrans and moves the only check mark to the chosen item.
TEST_F(TrayTest, TransparencyStoresTheOpacityAndMovesTheMark) {
  struct Row {
    int index;
    const char* stored;
  } rows[] = {{0, "255"}, {1, "240"}, {5, "180"}, {9, "120"}};
  for (const Row& row : rows) {
    windows.calls.clear();
    EXPECT_TRUE(commands.run(controller::arrayItemId("mnuTran", row.index)));
    EXPECT_EQ(modRegistry::GetRegSetting("Brivo Vel Assistant 5.0", "Config", "Transparency"), row.stored);
    EXPECT_EQ(windows.calls, Calls{std::string("SetTrans ") + row.stored});
    EXPECT_EQ(checked(*controller::findItem(commands.mainMenu(), "mnuTrans")),
              Calls{controller::arrayItemId("mnuTran", row.index)});
  }
}

// A registry that can be neither written nor read: the level applied is the default, and the mark
// still moves to the chosen item.
TEST_F(TrayTest, TransparencyWithABrokenRegistryAppliesTheDefaultLevel) {
  // A folder where the registry file should be makes both the write and the read fail. Item 9 then
  // applies 255, and the mark still records 9.
  std::filesystem::create_directories(config.velFolder() / "registry.reg");
  commands.mnuTran_Click(9);
  EXPECT_EQ(windows.calls, Calls{"SetTrans 255"});
  EXPECT_EQ(commands.marks.transparency, 9);
}

// Index i resizes the agent to 100 + 25 * i: 3 gives 175, 0 gives 100 and 6 gives 250.
TEST_F(TrayTest, AgentSizeResizesAndMovesTheMark) {
  for (int index : {3, 0, 6}) {
    windows.calls.clear();
    EXPECT_TRUE(commands.run(controller::arrayItemId("mnuAgentSize", index)));
    EXPECT_EQ(windows.calls, Calls{"ResizeAgent " + std::to_string(100 + 25 * index)});
    EXPECT_EQ(checked(commands.agentSizeMenu()), Calls{controller::arrayItemId("mnuAgentSize", index)});
  }
  EXPECT_TRUE(ui->boxes.empty());
}

// The template is written only when no phone book exists, and existing content is left alone. The
// editor window opens on every click.
TEST_F(TrayTest, PhoneBookTemplateOnlyWhenMissing) {
  commands.mnuAddress_Click();
  EXPECT_EQ(program.read("phonebook.dat"),
            "\"Enter a persons name here\",\"Enter their phone number here and click accept.\"\r\n");
  EXPECT_EQ(ui->windows, Calls{"frmEditPhone"});

  program.write("phonebook.dat", "\"Ann\",\"555 0100\"\r\n");
  commands.mnuAddress_Click();
  EXPECT_EQ(program.read("phonebook.dat"), "\"Ann\",\"555 0100\"\r\n");

  std::filesystem::remove(program / "phonebook.dat");
  // FileExists matches names case-insensitively, so this file counts as the phone book and no
  // lower-case template is created beside it.
  program.write("PhoneBook.DAT", "\"Bob\",\"555 0199\"\r\n");  // brought over from a case-blind system
  commands.mnuAddress_Click();
  EXPECT_FALSE(std::filesystem::exists(program / "phonebook.dat"));
  EXPECT_EQ(ui->windows, (Calls{"frmEditPhone", "frmEditPhone", "frmEditPhone"}));
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(TrayTest, Tutorial) {
  const std::string question =
      "Would you like a 5 minute tutorial of Brivo Vel Assistant?  It will explain to you what Brivo Vel Assistant "
      "is and how you can use it.";
  const std::string later =
      "If you would like the tutorial later, right click on Vel and click on \"Tutorial\"";
  // fromTray decides whether the welcome page is run as well. Yes hides the character window,
  // shows a wait message in the skin, starts the demo and shows FrmAss. No only hides the window
  // and then explains how to get the tutorial later.
  struct Row {
    bool fromTray;
    MsgResult answer;
    Calls run;
    Calls windowCalls;
    Calls uiWindows;
    Calls boxes;
  } rows[] = {
      {true,
       MsgResult::Yes,
       {"welcome.html"},
       {"hideCharWindow", "skinVel Starting Tutorial.  Please wait....", "startDemo"},
       {"FrmAss"},
       {question}},
      {true, MsgResult::No, {"welcome.html"}, {"hideCharWindow"}, {}, {question, later}},
      {false,
       MsgResult::Yes,
       {},
       {"hideCharWindow", "skinVel Starting Tutorial.  Please wait....", "startDemo"},
       {"FrmAss"},
       {question}},
      {false, MsgResult::No, {}, {"hideCharWindow"}, {}, {question, later}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.fromTray ? "tray " : "menu window ") +
                 (row.answer == MsgResult::Yes ? "yes" : "no"));
    skills->run.clear();
    windows.calls.clear();
    ui->windows.clear();
    ui->boxes.clear();
    ui->answers = {row.answer};
    commands.Tutorial(row.fromTray);
    EXPECT_EQ(skills->run, row.run);
    EXPECT_EQ(windows.calls, row.windowCalls);
    EXPECT_EQ(ui->windows, row.uiWindows);
    Calls texts;
    for (const auto& box : ui->boxes) texts.push_back(box.text);
    EXPECT_EQ(texts, row.boxes);
    ASSERT_FALSE(ui->boxes.empty());
    EXPECT_EQ(ui->boxes[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui->boxes[0].icon, MsgIcon::Question);
    EXPECT_EQ(ui->boxes[0].title, app.appTitle());
  }
}

// The question appears on every click, but only Yes runs the address. The address is the stored
// web address plus a fixed help path.
TEST_F(TrayTest, HelpAsksAndOpensTheOnlinePage) {
  const std::string address = "https://velasst.org/assistant/help/index.html";
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    ui->boxes.clear();
    ui->answers = {answer};
    commands.run("mnuHelp2");
    ASSERT_EQ(ui->boxes.size(), 1u);
    EXPECT_EQ(
        ui->boxes[0].text,
        "Brivo Vel Assistant Help file is available online. Would you like to go to " + address + " now?");
    EXPECT_EQ(ui->boxes[0].icon, MsgIcon::None);
    EXPECT_EQ(ui->boxes[0].buttons, MsgButtons::YesNo);
  }
  EXPECT_EQ(skills->run, Calls{address});
  modRegistry::SaveRegSetting("Brivo Vel Assistant 5.0", "Config", "WebAddress", "http://example.test");
  EXPECT_EQ(commands.helpAddress(), "http://example.test/assistant/help/index.html");
}

// Yes on a desktop that cannot show the help page: the user is told why, as a failed open of a
// page is told elsewhere; a page that opens leaves nothing more to say.
TEST_F(TrayTest, HelpThatTheDesktopCannotOpenIsTold) {
  // Real skills over the desktop host, so the help page goes to the desktop opener after Yes.
  Assistant::DesktopLaunchHost desktop{[] {}};
  app.setSkills(std::make_shared<Assistant::SkillChain>(desktop));
  const std::string refused =
      "No program on this computer opens web pages: https://velasst.org/assistant/help/index.html could not "
      "be opened.";
  for (int opener : {4, 3, -1, 0}) {
    SCOPED_TRACE(opener);
    // Held in an optional so each pass builds its own opener and drops it at the end. The negative
    // case uses the None form.
    std::optional<testing_support::StandInOpener> desk;
    if (opener < 0)
      desk.emplace(testing_support::StandInOpener::None{});
    else
      desk.emplace(opener);
    ui->boxes.clear();
    ui->answers = {MsgResult::Yes};
    commands.run("mnuHelp2");
    // With the opener built from 0, the page goes to the opener and no second box follows. Every
    // other opener here brings the refusal box.
    if (opener == 0) {
      EXPECT_EQ(ui->boxes.size(), 1u);
      EXPECT_EQ(desk->target(), "https://velasst.org/assistant/help/index.html");
      continue;
    }
    ASSERT_EQ(ui->boxes.size(), 2u);
    EXPECT_EQ(ui->boxes[1].text, refused);
    EXPECT_EQ(ui->boxes[1].icon, MsgIcon::Exclamation);
    EXPECT_EQ(ui->boxes[1].buttons, MsgButtons::Ok);
    EXPECT_EQ(ui->boxes[1].title, app.appTitle());
  }
}

// Exit is not carried out by the menu; it is passed on as mnuExit_Click to the windows.
TEST_F(TrayTest, ExitHandsOverToTheController) {
  EXPECT_TRUE(commands.run("mnuExit"));
  EXPECT_EQ(windows.calls, Calls{"mnuExit_Click"});
}

TEST_F(TrayTest, CompanionProgramsStartFromBesideTheProgram) {
  // Not built yet: a message says where it belongs; nothing starts.
  commands.run("mnuAIM");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "The AIM Bot (VelAimBot) is not installed yet. It belongs beside VelAsst in " +
                                   programs.path().string() + ".");
  EXPECT_TRUE(launcher.launches.empty());

  for (const char* name : {"VelAimBot", "VelBrainEditor"}) {
    programs.write(name, "#!/bin/sh\n");
    ::chmod((programs / name).c_str(), 0755);
  }
  commands.run("mnuAIM");
  commands.run("mnuBrainEdit");
  // Each launch gets no arguments and the program folder as its working folder.
  std::string folder = core::programFolder(app).string();
  EXPECT_EQ(launcher.launches,
            (std::vector<testing_support::Launch>{{(programs / "VelAimBot").string(), {}, folder},
                                                  {(programs / "VelBrainEditor").string(), {}, folder}}));
  // A failed launch is reported in a message and never falls back to running through the skills.
  launcher.startSucceeds = false;
  commands.run("mnuBrainEdit");
  EXPECT_EQ(ui->boxes.back().text, "The Brain Editor (VelBrainEditor) could not be started.");
  EXPECT_TRUE(skills->run.empty());
}

// With "disappear after running a program" on, the character window goes after a companion program
// started, as after every other launch; a start that failed or was not made leaves it.
TEST_F(TrayTest, CompanionProgramsStartTheUnloaderOnlyWhenTheyStarted) {
  app.options.DisappearAfterRun = true;
  commands.run("mnuAIM");  // not installed
  EXPECT_EQ(windows.calls, Calls{});
  for (const char* name : {"VelAimBot", "VelBrainEditor"}) {
    programs.write(name, "#!/bin/sh\n");
    ::chmod((programs / name).c_str(), 0755);
  }
  for (const char* item : {"mnuAIM", "mnuBrainEdit"}) {
    SCOPED_TRACE(item);
    windows.calls.clear();
    launcher.startSucceeds = true;
    commands.run(item);
    EXPECT_EQ(windows.calls, Calls{"enableUnloader"});
    windows.calls.clear();
    launcher.startSucceeds = false;
    commands.run(item);
    EXPECT_EQ(windows.calls, Calls{});
  }
  app.options.DisappearAfterRun = false;
  launcher.startSucceeds = true;
  commands.run("mnuAIM");
  EXPECT_EQ(windows.calls, Calls{});
}

// No command lets a failure escape: a failing window call is logged and the program goes on.
TEST_F(TrayTest, FailingCommandsAreLoggedAndPassedOver) {
  // Debug mode sends the errors both to the debug window and to DebugLog.txt. The current folder
  // is changed so that log lands in the program folder, and it is restored before any check.
  app.shared.DebugMode = true;
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(program.path());  // the debug log file lies in the current folder
  windows.failing = "openPad";
  commands.run("mnuViewConversation");
  windows.failing = "SetTrans";
  commands.run("mnuTran(2)");
  windows.failing = "closePad";
  app.shared.PadPreload = false;
  commands.run("mnuReadDoc");  // the pad still opens: the failing statement is passed over
  std::filesystem::current_path(before);
  // Failing calls are not recorded. This single openPad comes from Read Doc, which went on after
  // its closePad failed.
  EXPECT_EQ(windows.calls, Calls{"openPad"});
  EXPECT_NE(ui->debugText.find(
                "Error 5: Invalid procedure call or argument in frmRightClick.mnuViewConversation_Click"),
            std::string::npos);
  EXPECT_NE(ui->debugText.find("in frmRightClick.mnuTran_Click"), std::string::npos);
  EXPECT_NE(program.read("DebugLog.txt").find("frmRightClick.mnuReadDoc_Click"), std::string::npos);
  // The failed SetTrans left the transparency mark unset.
  EXPECT_EQ(commands.marks.transparency, std::nullopt);

  // A command under the common trap retries three times, then asks; Abort leaves it.
  windows.failing = "hideCharWindow";
  ui->answers = {MsgResult::Abort};
  // With Abort, the tutorial stops before the welcome page is run, so the skills stay empty.
  commands.run("mnuTut");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].buttons, MsgButtons::AbortRetryIgnore);
  EXPECT_EQ(ui->boxes[0].title, "VelAsst Error.");
  EXPECT_NE(ui->boxes[0].text.find(": frmRightClick.mnuTut_Click"), std::string::npos);
  EXPECT_TRUE(skills->run.empty());
}

// Empty paths, folders, hidden files and paths through a missing folder give false. Names match
// regardless of case, and "*" and "?" act as wildcards.
TEST(TrayMenu, FileExists) {
  testing_support::TempDir dir;
  dir.write("phonebook.dat", "x");
  dir.write(".hidden.dat", "x");
  std::filesystem::create_directory(dir / "folder.dat");
  const std::string base = dir.path().string() + "/";
  struct Row {
    std::string path;
    bool exists;
  } rows[] = {
      {"", false},
      {base + "phonebook.dat", true},
      {base + "PHONEBOOK.DAT", true},
      {base + "*.dat", true},
      {base + "phone?ook.*", true},
      {base + "folder.dat", false},
      {base + ".hidden.dat", false},
      {base + "missing.dat", false},
      {base + "nofolder/phonebook.dat", false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(controller::TrayMenuCommands::FileExists(row.path), row.exists) << row.path;
}

}  // namespace
