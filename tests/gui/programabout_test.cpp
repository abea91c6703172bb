// The about box of the brain editor and the chat bot through its real widgets: its texts, its
// buttons and the system-information tool found through the registry and started for real.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <filesystem>

#include "gui/ProgramAbout.h"
#include "platform/win/Launcher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The editor's about-box texts. Tests copy them and change single fields to build other boxes; 5,
// 1 and 12 produce "Version 5.1.12".
gui::ProgramAboutInfo editorInfo() {
  gui::ProgramAboutInfo info;
  info.caption = "About VelBrainEditor";
  info.title = "Brivo Vel Brain Editor";
  info.major = 5;
  info.minor = 1;
  info.revision = 12;
  info.description = "For developement of Artificial Intelligence chatter bots.";
  return info;
}

class ProgramAboutTest : public testing::Test {
 protected:
  // The search path holds only the test's own folder of programs, whatever the machine has.
  ProgramAboutTest() : m_path(qgetenv("PATH")) {
    // The folder has to exist before it is put on the search path, or programs written into it
    // later would never be found.
    fs::create_directories(dir / "bin");
    // PATH becomes only the test's bin folder, so the desktop programs the box finds are exactly
    // the ones a test puts there; m_path was saved in the initializer before this change.
    qputenv("PATH", QByteArray::fromStdString((dir / "bin").string()));
  }
  // Gives the process its original search path back, so later tests and the launcher see the
  // machine's PATH again.
  ~ProgramAboutTest() override { qputenv("PATH", m_path); }
  // Each call builds a fresh box over the same recorder, launcher and registry, so registry values
  // a test set earlier are seen by it.
  std::unique_ptr<gui::frmAbout> open(gui::ProgramAboutInfo info = editorInfo()) {
    return std::make_unique<gui::frmAbout>(ui, launcher, registry, std::move(info));
  }
  // A program that leaves a mark when it runs.
  fs::path markingProgram(const fs::path& path) {
    fs::create_directories(path.parent_path());
    // dir.write takes a path relative to the temp folder. The script's ':' redirected to a file
    // creates an empty "ran" file, which is the mark programRan waits for.
    dir.write(fs::relative(path, dir.path()).string(), "#!/bin/sh\n: > '" + (dir / "ran").string() + "'\n");
    // owner_all replaces the file's permissions with read, write and execute for the owner, so the
    // launcher can start the script.
    fs::permissions(path, fs::perms::owner_all);
    return path;
  }
  // The program runs in its own process, so its mark can appear after the click returns. This
  // polls for up to five seconds, and the final check still counts a mark that arrives right at
  // the deadline.
  bool programRan() {
    QElapsedTimer waited;
    waited.start();
    while (!fs::exists(dir / "ran") && waited.elapsed() < 5000) QThread::msleep(10);
    return fs::exists(dir / "ran");
  }
  // Creates the key under HKEY_LOCAL_MACHINE if needed and stores a text value there.
  void setString(const std::string& key, const std::string& name, const std::string& value) {
    registry.setValue(registry.createKey(win::HKEY_LOCAL_MACHINE, key), name,
                      {win::RegistryType::String, value});
  }

  testing_support::TempDir dir;
  testing_support::RecordingUi ui;
  win::SystemLauncher launcher;
  // The registry lives in a file inside the temp folder, so each test starts with none of the
  // values. It is declared after dir, which is therefore built first and can be used here.
  win::RegistryStore registry{dir / "registry.reg"};

 private:
  QByteArray m_path;
};

TEST_F(ProgramAboutTest, ShowsTheProgramsTextsAndClosesOnOK) {
  auto box = open();
  EXPECT_EQ(box->objectName(), "frmAbout");
  EXPECT_EQ(box->windowTitle(), "About VelBrainEditor");
  EXPECT_TRUE(box->isModal());
  EXPECT_EQ(box->lblTitle->text(), "Brivo Vel Brain Editor");
  EXPECT_EQ(box->lblVersion->text(), "Version 5.1.12");
  EXPECT_EQ(box->lblDescription->text(), "For developement of Artificial Intelligence chatter bots.");
  EXPECT_EQ(box->cmdOK->text(), "OK");
  EXPECT_EQ(box->cmdSysInfo->text(), "&System Info...");
  // With no note and no extra action in the info, the box creates neither widget, and these
  // pointers stay null.
  EXPECT_EQ(box->lblNote, nullptr);
  EXPECT_EQ(box->Command1, nullptr);
  box->show();
  box->cmdOK->click();
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(box->result(), QDialog::Accepted);
}

TEST_F(ProgramAboutTest, AProgramAddsANoteAndAButtonOfItsOwn) {
  gui::ProgramAboutInfo info = editorInfo();
  info.note = "Brain plug-ins are made with the brain editor.";
  info.extraCaption = "Visit Tormelin";
  int pressed = 0;
  info.extraAction = [&pressed] { ++pressed; };
  auto box = open(info);
  ASSERT_NE(box->lblNote, nullptr);
  ASSERT_NE(box->Command1, nullptr);
  EXPECT_EQ(box->lblNote->text(), "Brain plug-ins are made with the brain editor.");
  // The note sits entirely below the description, and the two never overlap.
  EXPECT_GT(box->lblNote->geometry().top(), box->lblDescription->geometry().bottom());
  box->Command1->click();
  EXPECT_EQ(pressed, 1);
}

TEST_F(ProgramAboutTest, EveryParagraphHasRoomForAllItsLines) {
  gui::ProgramAboutInfo info = editorInfo();
  info.description = std::string(
      "Welcome. With an account of the service the bot runs on your screen name: people who write to "
      "it talk with the bot. To sign on, enter the screen name and its password, choose a bot and press "
      "Sign On.");
  info.note = info.description;
  auto box = open(info);
  for (QLabel* label : {box->lblDescription, box->lblNote}) {
    ASSERT_NE(label, nullptr);
    const QRect place = label->geometry();
    // heightForWidth gives the wrapped text's height at the label's width. The three-line floor
    // makes sure the long text really wraps and that a label sized for one line fails.
    EXPECT_GE(place.height(), label->heightForWidth(place.width())) << label->objectName().toStdString();
    EXPECT_GE(place.height(), 3 * label->fontMetrics().height()) << label->objectName().toStdString();
  }
  EXPECT_GT(box->lblNote->geometry().top(), box->lblDescription->geometry().bottom());
}

TEST_F(ProgramAboutTest, TheToolsOwnKeyNamesTheProgramToStart) {
  const fs::path tool = markingProgram(dir / "tools" / "sysinfo");
  // Here the registered value names the program itself and not its folder.
  setString("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", tool.string());
  open()->cmdSysInfo->click();
  EXPECT_TRUE(programRan());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ProgramAboutTest, TheSharedToolsFolderIsUsedWhenTheToolIsInIt) {
  markingProgram(dir / "shared" / "MSINFO32.EXE");
  // This value names a folder, and the box looks for the tool inside it under its fixed file name.
  // Calling StartSysInfo directly follows the same path as the button.
  setString("SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", (dir / "shared").string());
  open()->StartSysInfo();
  EXPECT_TRUE(programRan());
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ProgramAboutTest, WithoutAToolToStartItSaysSo) {
  struct Case {
    const char* what;
    std::string key, name, value;
  };
  // The cases share one registry, and values set by earlier cases stay. The missing-program case
  // therefore also runs with the empty-folder value still registered.
  const Case cases[] = {
      {"nothing registered", "", "", ""},
      {"a folder without the tool", "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO",
       (dir / "empty").string()},
      {"a program that does not exist", "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH",
       (dir / "missing" / "sysinfo").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.key.empty()) setString(c.key, c.name, c.value);
    ui.boxes.clear();
    open()->StartSysInfo();
    ASSERT_EQ(ui.boxes.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the text begins with
    // the phrase.
    EXPECT_EQ(ui.boxes[0].text.rfind("System Information Is Unavailable At This Time", 0), 0u);
    EXPECT_EQ(ui.boxes[0].title, "Brivo Vel Brain Editor");
    EXPECT_EQ(ui.boxes[0].buttons, vel::MsgButtons::Ok);
  }
  // None of the three cases started anything.
  EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST_F(ProgramAboutTest, TheDesktopsOwnProgramStartsWhenNoneIsRegistered) {
  // Each of the desktop's system-information programs, found on the search path, in both programs'
  // about boxes; the first of the list wins when several are there.
  gui::ProgramAboutInfo bot = editorInfo();
  bot.caption = "About VelAimBot";
  bot.title = "Brivo Vel AIM Bot";
  // Programs written in earlier iterations stay in bin, and each writes the same mark, so every
  // iteration shows that some program started, not which one.
  for (const char* name : {"mate-system-monitor", "gnome-system-monitor", "kinfocenter", "hardinfo"}) {
    for (const gui::ProgramAboutInfo& info : {editorInfo(), bot}) {
      SCOPED_TRACE(std::string(name) + " / " + info.caption);
      markingProgram(dir / "bin" / name);
      open(info)->cmdSysInfo->click();
      EXPECT_TRUE(programRan());
      // gtest builds the streamed message only when the expectation fails, so front() is only
      // reached when a box exists.
      EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
      // The mark is removed so the next iteration's programRan waits for a new run rather than
      // seeing this one.
      fs::remove(dir / "ran");
    }
  }
}

TEST_F(ProgramAboutTest, WithoutAnyProgramItSaysWhatToInstall) {
  // The file has no execute permission and holds no script, so it cannot be started and counts as
  // no program.
  dir.write("bin/hardinfo", "not a program");  // a file that cannot run is not taken
  open()->cmdSysInfo->click();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "System Information Is Unavailable At This Time: no system information program is installed. "
            "Install one of hardinfo, kinfocenter, gnome-system-monitor or mate-system-monitor (Debian "
            "packages of the same names) to see it from here.");
  EXPECT_FALSE(fs::exists(dir / "ran"));
}

TEST(GetKeyValue, ReadsTextUpToItsFirstNulAndNumbersAsDigits) {
  testing_support::TempDir dir;
  win::RegistryStore registry(dir / "registry.reg");
  const win::RegistryKey key = registry.createKey(win::HKEY_LOCAL_MACHINE, "Software\\Test");
  // The value is 13 bytes: the 8 of the folder path, a NUL, then 4 more. Only the first 8 may come
  // back.
  registry.setValue(key, "Text", {win::RegistryType::String, std::string("C:\\tools\0junk", 13)});
  registry.setValue(key, "Number", {win::RegistryType::Number, "1024"});
  struct Case {
    const char* key;
    const char* name;
    bool found;
    std::string value;
  };
  const Case cases[] = {
      {"Software\\Test", "Text", true, "C:\\tools"},
      {"Software\\Test", "Number", true, "1024"},
      {"Software\\Test", "Missing", false, ""},
      {"Software\\Missing", "Text", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.name);
    // Pre-filled so the cases show that a miss leaves the output empty rather than untouched.
    std::string value = "left over";
    EXPECT_EQ(gui::GetKeyValue(registry, win::HKEY_LOCAL_MACHINE, c.key, c.name, value), c.found);
    EXPECT_EQ(value, c.value);
  }
}

TEST(VersionText, JoinsTheThreeNumbers) {
  EXPECT_EQ(gui::versionText(5, 0, 56), "Version 5.0.56");
  // No padding: 10 stays "10" and 0 stays "0".
  EXPECT_EQ(gui::versionText(2, 10, 0), "Version 2.10.0");
}

}  // namespace
