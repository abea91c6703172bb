// The real VelAsst program on a real X server: it starts in a program folder of its own, takes
// command strings from other programs over its socket, refuses what they may not ask, hands a
// second start's command line to the first, never talks to a socket of another user, and ends
// through its shutdown with the clean-end mark written.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QThread>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include "base/Files.h"
#include "controller/logic/CommandChannel.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/controller/e2e/E2eSupport.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using e2e::eventually;
using e2e::ensureApplication;
using e2e::kAssets;
using controller::HandOver;

std::string run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return process.readAllStandardOutput().toStdString();
}

// Visible windows of the program on the X server, the compact menu window ("Vel") left out.
int visibleWindows() {
  const QStringList all = QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--class", "VelAsst"}))
                              .split('\n', Qt::SkipEmptyParts);
  const QStringList menu = QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--name", "^Vel$"}))
                               .split('\n', Qt::SkipEmptyParts);
  int count = 0;
  for (const QString& window : all) count += menu.contains(window) ? 0 : 1;
  return count;
}

class VelAsstTest : public ::testing::Test {
 protected:
  VelAsstTest() {
    ensureApplication();
    if (!sound.start()) ADD_FAILURE() << "no private sound server: " << sound.error();
    fs::copy_file(kAssets / "vel5.bvp", program.path() / "vel5.bvp");
    fs::copy(kAssets / "DefBrain", program.path() / "DefBrain", fs::copy_options::recursive);
    vel::writeFileAtomic(program.path() / "shortcut.dat", "");
    ::chmod(runtime.path().c_str(), 0700);
    socket = (runtime.path() / "VelAsst.VelCommand").string();
    environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.path().string()));
    environment.insert("HOME", QString::fromStdString(config.path().string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
  }
  ~VelAsstTest() override {
    for (QProcess* process : {&first, &second}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }

  void start(QProcess& process, const QStringList& arguments) {
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QString::fromStdString(program.path().string()));
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(VEL_ASST_BINARY, arguments);
    ASSERT_TRUE(process.waitForStarted(10000));
  }
  // Sends from this process as another program would, with this test's runtime folder.
  HandOver send(const std::string& text) { return controller::sendCommand(socket, text); }
  std::string registry() const {
    auto text = vel::tryReadWholeFile(config.path() / "VelAsst" / "registry.reg");
    return text ? *text : "";
  }
  bool endedCleanly(QProcess& process) {
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }

  testing_support::PulseAudioServer sound;
  testing_support::TempDir program, config, runtime;
  std::string socket;
  QProcessEnvironment environment;
  QProcess first, second;
};

TEST_F(VelAsstTest, TakesCommandsFromOtherProgramsAndEndsCleanly) {
  start(first, {"<RUNCMD>CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"own.txt\")</RUNCMD>"});
  ASSERT_TRUE(eventually([&] { return fs::exists(socket); }));
  // The program's own command line keeps every tag.
  EXPECT_TRUE(eventually([&] { return fs::exists(program.path() / "own.txt"); }));
  EXPECT_NE(registry().find("\"Successfull\"=\"FALSE\""), std::string::npos);

  EXPECT_EQ(send("<SHOWVEL>"), HandOver::Taken);
  EXPECT_TRUE(eventually([] { return visibleWindows() >= 1; }));
  EXPECT_EQ(send("<HIDEVEL>"), HandOver::Taken);
  EXPECT_TRUE(eventually([] { return visibleWindows() == 0; }));

  // Another program may not run script statements; the next command shows it was read.
  EXPECT_EQ(send("<RUNCMD>CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"other.txt\")</RUNCMD>"),
            HandOver::Taken);
  auto recording = sound.record();
  EXPECT_EQ(send("<SPEAK>Hello from another program.</SPEAK>"), HandOver::Taken);
  EXPECT_TRUE(eventually([] { return visibleWindows() >= 1; }));
  EXPECT_FALSE(fs::exists(program.path() / "other.txt"));
  // The words are heard: the private sound server's sink plays them.
  EXPECT_TRUE(e2e::speechHeard(sound, std::move(recording)));

  // A second start hands its command line over and ends at once.
  start(second, {"<HIDEVEL>"});
  EXPECT_TRUE(endedCleanly(second));
  EXPECT_TRUE(eventually([] { return visibleWindows() == 0; }));
  EXPECT_EQ(first.state(), QProcess::Running);

  // The desktop session ends: the shutdown runs to its end and marks the run clean.
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
  EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
  EXPECT_NE(registry().find("LastClose]"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket));
}

TEST_F(VelAsstTest, NeverTalksToASocketOfAnotherUser) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to give a socket to another user";
  QLocalServer planted;
  ASSERT_TRUE(planted.listen(QString::fromStdString(socket)));
  ASSERT_EQ(::chown(socket.c_str(), 65534, 65534), 0);
  bool contacted = false;
  QObject::connect(&planted, &QLocalServer::newConnection, [&] { contacted = true; });
  start(first, {"<SHOWVEL>"});
  // It does not hand its command line to the planted socket but starts on its own.
  EXPECT_TRUE(eventually([] { return visibleWindows() >= 1; }));
  QCoreApplication::processEvents();
  EXPECT_FALSE(contacted);
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// The id of the first visible window whose name matches the pattern; empty when none is mapped.
std::string windowNamed(const std::string& pattern) {
  const QStringList found = QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--name", QString::fromStdString(pattern)}))
                                .split('\n', Qt::SkipEmptyParts);
  return found.isEmpty() ? std::string() : found.first().toStdString();
}

// Gives the window the keyboard and presses the keys.
void pressKeys(const std::string& window, const QStringList& keys) {
  run("xdotool", {"windowfocus", "--sync", QString::fromStdString(window)});
  run("xdotool", QStringList{"key", "--clearmodifiers"} + keys);
}

// Clicks at a point of the window, in its own pixels.
void clickAt(const std::string& window, int x, int y) {
  run("xdotool", {"mousemove", "--sync", "--window", QString::fromStdString(window), QString::number(x), QString::number(y),
                  "click", "1"});
}

void typeText(const std::string& text) { run("xdotool", {"type", "--delay", "20", QString::fromStdString(text)}); }

TEST_F(VelAsstTest, AFreshUserMeetsTheWizardAndTheCharacterComesUpAsChosen) {
  fs::remove(program.path() / "shortcut.dat");
  for (const char* file : {"default.bvp", "Midnight.bvp", "Pebble.bvp", "VelFaceAsst.bvp"})
    fs::copy_file(kAssets / file, program.path() / file);
  fs::copy(kAssets / "skins", program.path() / "skins", fs::copy_options::recursive);
  // The 2-D face's pictures: with no 3-D character offered, the wizard chooses the 2-D face.
  fs::create_directories(program.path() / "characters");
  for (const char* picture : {"Vel2D.png", "velstrt.jpg", "nopreview.jpg"})
    fs::copy_file(kAssets / "characters" / picture, program.path() / "characters" / picture);
  start(first, {"<SHOWVEL>"});
  // The installer's question about restarting the computer: No goes on.
  std::string box;
  ASSERT_TRUE(eventually([&] { return !(box = windowNamed("COMPUTER WAS NOT PROPERLY RESTARTED")).empty(); }));
  pressKeys(box, {"Escape"});
  std::string wizard;
  ASSERT_TRUE(eventually([&] { return !(wizard = windowNamed("First Run Setup Wizard")).empty(); }));
  const auto next = [&] { clickAt(wizard, 447, 376); };
  next();  // the character page: the shipped face is chosen
  next();  // names and brain
  clickAt(wizard, 23 + 100, 40 + 42);
  pressKeys(wizard, {"ctrl+a"});
  typeText("Ann");
  clickAt(wizard, 23 + 100, 40 + 94);
  pressKeys(wizard, {"ctrl+a"});
  typeText("Robin");
  next();  // voice and greeting: the second voice of the list
  clickAt(wizard, 23 + 80, 40 + 40);
  pressKeys(wizard, {"Down"});
  QThread::msleep(3000);  // the voice choice lets the engine settle before and after
  next();  // skin: the one after the built-in skin
  clickAt(wizard, 23 + 60, 40 + 40);
  pressKeys(wizard, {"Down"});
  next();  // online account, left empty
  next();  // speech-recognition notes
  next();  // Finish
  ASSERT_TRUE(eventually([&] { return windowNamed("First Run Setup Wizard").empty(); }));
  const fs::path ini = config.path() / "VelAsst" / "VelAsst.ini";
  ASSERT_TRUE(fs::exists(ini));
  const std::string settings = vel::readWholeFile(ini);
  for (const char* line : {"UsersName=Ann\r\n", "VelsName=Robin\r\n", "FaceClass=VelFaceAsst.UVelFace\r\n",
                           "ScriptFile=vel5.bvp\r\n", "SkinINI=Midnight.bvp\r\n", "UpdateDB=TRUE\r\n"})
    EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
  EXPECT_EQ(settings.find("VoiceName=\r\n"), std::string::npos) << settings;
  EXPECT_EQ(vel::readWholeFile(program.path() / "Ann.vla"), settings);
  // The splash greets and writes the shortcut list; then the first run offers the tutorial.
  std::string offer;
  ASSERT_TRUE(eventually([&] { return !(offer = windowNamed("^Brivo Vel Assistant$")).empty(); }));
  EXPECT_TRUE(fs::exists(program.path() / "shortcut.dat"));
  pressKeys(offer, {"Escape"});
  std::string later;
  ASSERT_TRUE(eventually([&] { return !(later = windowNamed("^Brivo Vel Assistant$")).empty() && later != offer; }));
  pressKeys(later, {"Return"});
  // The command line shows the character window, in the chosen skin with the chosen name.
  EXPECT_TRUE(eventually([] { return visibleWindows() >= 1; }));
  EXPECT_TRUE(eventually([] { return !windowNamed("^Ann talking to Robin$").empty(); }));
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

}  // namespace
