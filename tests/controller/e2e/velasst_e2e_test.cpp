// The real VelAsst program on a real X server: it starts in a program folder of its own, takes
// command strings from other programs over its socket, refuses what they may not ask, hands a
// second start's command line to the first, never talks to a socket of another user, ends through
// its shutdown with the clean-end mark written (from the session's end and from the tray menu), and
// answers a sentence typed into its window, in writing, aloud and with its face, answers from a text
// file learned before it was started again, tells a call it cannot place rather than claiming it,
// goes by the name the user told last, also after a restart, and draws the boxes it brings up over
// its other windows the moment they show.
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QDate>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QPixmap>
#include <QScreen>
#include <set>

#include "base/Files.h"
#include "charwin/logic/SkinLayout.h"
#include "controller/logic/CommandChannel.h"
#include "core/App.h"
#include "organizer/logic/LearnText.h"
#include "organizer/logic/OrganizerHost.h"
#include "platform/brain/Brain.h"
#include "skin/SkinLoader.h"
#include "tests/controller/e2e/AccessibleWindows.h"
#include "tests/controller/e2e/E2eSupport.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"
#include "tests/support/TrayHost.h"

namespace {

namespace fs = std::filesystem;
using controller::HandOver;
using e2e::ensureApplication;
using e2e::eventually;
using e2e::kAssets;

std::string run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(30000);
  return process.readAllStandardOutput().toStdString();
}

// Visible windows of the program on the X server, the compact menu window ("Vel") left out.
int visibleWindows() {
  const QStringList all =
      QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--class", "VelAsst"}))
          .split('\n', Qt::SkipEmptyParts);
  const QStringList menu =
      QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--name", "^Vel$"}))
          .split('\n', Qt::SkipEmptyParts);
  int count = 0;
  for (const QString& window : all) count += menu.contains(window) ? 0 : 1;
  return count;
}

void xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  ASSERT_TRUE(tool.waitForFinished(10000));
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// Clicks into the input box, types the sentence and sends it with Enter.
void askInInputBox(const testing_support::AccessibleItem& input, const QString& sentence) {
  xdotool(
      {"mousemove", QString::number(input.x + input.width / 2), QString::number(input.y + input.height / 2)});
  xdotool({"click", "1"});
  xdotool({"type", "--delay", "20", sentence});
  xdotool({"key", "Return"});
}

// Where a window stands on the screen, from "xdotool getwindowgeometry --shell".
QRect windowGeometry(const QString& window) {
  const QString shell = QString::fromStdString(run("xdotool", {"getwindowgeometry", "--shell", window}));
  QMap<QString, int> values;
  for (const QString& line : shell.split('\n', Qt::SkipEmptyParts)) {
    const auto parts = line.split('=');
    if (parts.size() == 2) values[parts[0]] = parts[1].toInt();
  }
  return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

// Where the notification icon stands: the program's 22-pixel window inside the notification area;
// empty while there is none.
QRect trayIconPlace() {
  const QStringList windows = QString::fromStdString(run("xdotool", {"search", "--class", "VelAsst"}))
                                  .split('\n', Qt::SkipEmptyParts);
  for (const QString& window : windows) {
    const QRect place = windowGeometry(window);
    if (place.width() <= 32 && place.height() <= 32 && place.top() < 24 && place.left() > 0) return place;
  }
  return {};
}

// Opens the tray menu from its icon and chooses the item that many steps up from its end: the menu
// takes the keyboard, and going up from the top wraps to its last item.
void chooseFromTheTrayMenusEnd(QRect icon, int steps) {
  xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
  xdotool({"click", "3"});
  QThread::msleep(500);
  for (int step = 0; step < steps; ++step) xdotool({"key", "Up"});
  xdotool({"key", "Return"});
}

// The first item of the program's windows with that role whose name or text holds the words.
std::optional<testing_support::AccessibleItem> findItem(qint64 processId, const std::string& role,
                                                        const std::string& words = "") {
  for (const auto& item : testing_support::accessibleItems(processId))
    if (item.role == role &&
        (item.name.find(words) != std::string::npos || item.text.find(words) != std::string::npos))
      return item;
  return std::nullopt;
}

QImage grabScreen(QRect area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage();
}

// The id of the first visible window whose name matches the pattern; empty when none is mapped.
std::string windowNamed(const std::string& pattern) {
  const QStringList found = QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--name",
                                                                   QString::fromStdString(pattern)}))
                                .split('\n', Qt::SkipEmptyParts);
  return found.isEmpty() ? std::string() : found.first().toStdString();
}

// Whether a picture holds the dark strokes of writing.
bool holdsWriting(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (qGray(picture.pixel(x, y)) < 100) return true;
  return false;
}

// The program's box with that title and those words is drawn the moment it shows, as the user sees
// it: the box's whole inside is on the screen (read from the X server's screen itself), with its
// writing, not a black rectangle, and looks just the same after the box is moved, which has the box
// drawn afresh. The mouse rests in a corner meanwhile, so that no button shows as hovered.
void expectBoxDrawnAsItShows(qint64 pid, const std::string& title, const std::string& words) {
  ASSERT_TRUE(eventually([&] { return findItem(pid, "label", words).has_value(); }))
      << "no box says \"" << words << "\"";
  QString box;
  ASSERT_TRUE(eventually([&] {
    return !(box = QString::fromStdString(windowNamed("^" + title + "$"))).isEmpty();
  })) << "no window is titled "
      << title;
  xdotool({"mousemove", "2", "1020"});
  const QRect place = windowGeometry(box);
  // What the screen shows in the box's place (a GetImage of the screen there, as the user sees it).
  const auto grabBox = [&] {
    return QGuiApplication::primaryScreen()->grabWindow(box.toULongLong()).toImage();
  };
  QImage shown;
  EXPECT_TRUE(eventually([&] {
    shown = grabBox();
    return holdsWriting(shown) && e2e::drawnPixels(shown) > shown.width() * shown.height() * 3 / 4;
  })) << "the box is not drawn";
  xdotool({"windowmove", "--sync", "--relative", box, "40", "40"});
  ASSERT_TRUE(eventually([&] { return windowGeometry(box).topLeft() != place.topLeft(); }))
      << "the box did not move";
  EXPECT_TRUE(eventually([&] { return grabBox() == shown; })) << "the box looks otherwise once it is moved";
}

// The face's place in the built-in skin's layout.
QRect builtInSkinFace() {
  skin::SkinData skin;
  SkinLoader::setBuiltInSkin(skin);
  return charwin::layoutSkin(skin, 1, charwin::scaledSkinSize(skin, 1)).VelFace;
}

// The character window with the built-in skin on the screen; empty when none is shown.
QRect builtInSkinWindow() {
  skin::SkinData skin;
  SkinLoader::setBuiltInSkin(skin);
  const QSize size = charwin::scaledSkinSize(skin, 1);
  const QStringList windows =
      QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--class", "VelAsst"}))
          .split('\n', Qt::SkipEmptyParts);
  QRect window;
  for (const QString& id : windows)
    if (windowGeometry(id).size() == size) window = windowGeometry(id);
  return window;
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
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    // No package has asked for a restart of the computer.
    environment.insert("VEL_REBOOT_REQUIRED_FLAG",
                       QString::fromStdString((runtime.path() / "reboot-required").string()));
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
  // A program folder as installed, before its first run: the brains, skins and the 2-D face's
  // pictures the wizard offers (with no 3-D character offered, it chooses the 2-D face).
  void prepareFirstRun() {
    fs::remove(program.path() / "shortcut.dat");
    for (const char* file : {"default.bvp", "Midnight.bvp", "Pebble.bvp", "VelFaceAsst.bvp"})
      fs::copy_file(kAssets / file, program.path() / file, fs::copy_options::overwrite_existing);
    fs::copy(kAssets / "skins", program.path() / "skins",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::create_directories(program.path() / "characters");
    for (const char* picture : {"Vel2D.png", "velstrt.jpg", "nopreview.jpg"})
      fs::copy_file(kAssets / "characters" / picture, program.path() / "characters" / picture,
                    fs::copy_options::overwrite_existing);
  }
  // Starts a first run in `process`, goes through the wizard with Enter on each page and returns
  // the tutorial offer's window ("" when it did not come).
  std::string firstRunToTheTutorialOffer(QProcess& process);
  // The settings the first-run wizard writes, with learning on.
  void writeSettingsWithLearningOn() {
    fs::create_directories(config.path() / "VelAsst");
    vel::writeFileAtomic(config.path() / "VelAsst" / "VelAsst.ini",
                         "[Brivo Vel Assistant]\r\nUsersName=User\r\nVelsName=Vel\r\nLearnLevel=25\r\n"
                         "SayGreeting=False\r\nScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\n");
  }
  // Sends from this process as another program would, with this test's runtime folder.
  HandOver send(const std::string& text) { return controller::sendCommand(socket, text); }
  std::string registry() const {
    auto text = vel::tryReadWholeFile(config.path() / "VelAsst" / "registry.reg");
    return text ? *text : "";
  }
  bool endedCleanly(QProcess& process) {
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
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
  EXPECT_EQ(
      send("<RUNCMD>CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(\"other.txt\")</RUNCMD>"),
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

// A second start against an instance too busy to take its command line (its event loop does not
// come round to the channel in time): the command is lost, so the start says so, as velcommand
// does, and ends with a status that is not success.
TEST_F(VelAsstTest, ASecondStartThatCannotHandItsCommandOverSaysSoAndFails) {
  QLocalServer busy;
  ASSERT_TRUE(busy.listen(QString::fromStdString(socket)));
  second.setProcessEnvironment(environment);
  second.setWorkingDirectory(QString::fromStdString(program.path().string()));
  second.start(VEL_ASST_BINARY, {"<SPEAK>Hello</SPEAK>"});
  ASSERT_TRUE(second.waitForStarted(10000));
  ASSERT_TRUE(second.waitForFinished(30000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_NE(second.exitCode(), 0);
  const std::string said = second.readAllStandardError().toStdString();
  EXPECT_TRUE(said.find("the assistant is running but did not answer within 5 seconds (it may be busy); the "
                        "command may still be carried out") != std::string::npos ||
              said.find("the assistant is running but too busy to accept the command within 5 seconds") !=
                  std::string::npos)
      << said;
  EXPECT_EQ(visibleWindows(), 0);
}

// The user ends the assistant from the notification area: the tray menu's last item, "Exit Vel".
TEST_F(VelAsstTest, EndsFromTheTrayMenu) {
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  start(first, {"<SHOWVEL>"});
  ASSERT_TRUE(eventually([] { return visibleWindows() >= 1; }));
  QRect icon;
  ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));
  chooseFromTheTrayMenusEnd(icon, 1);
  // The program asks first; the user answers Yes.
  std::optional<testing_support::AccessibleItem> yes;
  ASSERT_TRUE(
      eventually([&] { return (yes = findItem(first.processId(), "push button", "Yes")).has_value(); }));
  if (QByteArray folder = qgetenv("VEL_SCREENSHOT_DIR"); !folder.isEmpty())
    grabScreen(QGuiApplication::primaryScreen()->geometry())
        .save(QString::fromLocal8Bit(folder) + "/CloseAssistant.png");
  expectBoxDrawnAsItShows(first.processId(), "Close Assistant",
                          "Are you sure you want to close Brivo Vel Assistant?");
  yes = findItem(first.processId(), "push button", "Yes");
  ASSERT_TRUE(yes);
  xdotool({"mousemove", QString::number(yes->x + yes->width / 2), QString::number(yes->y + yes->height / 2)});
  xdotool({"click", "1"});
  EXPECT_TRUE(endedCleanly(first));
  EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
  EXPECT_NE(registry().find("LastClose]"), std::string::npos);
  EXPECT_FALSE(fs::exists(socket));
}

// The boxes the tray menu's Help... and the learning window bring up over the program's other
// windows are drawn the moment they show, as the closing question is above.
TEST_F(VelAsstTest, TheBoxesOfHelpAndOfLearningAreDrawnAsTheyShow) {
  writeSettingsWithLearningOn();
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  start(first, {"<SHOWVEL>"});
  const qint64 pid = first.processId();
  ASSERT_TRUE(eventually([] { return visibleWindows() >= 1; }));
  QRect icon;
  ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));

  chooseFromTheTrayMenusEnd(icon, 4);  // Help...
  expectBoxDrawnAsItShows(pid, "Brivo Vel Assistant", "Brivo Vel Assistant Help file is available online");
  auto no = findItem(pid, "push button", "No");
  ASSERT_TRUE(no);
  xdotool({"mousemove", QString::number(no->x + no->width / 2), QString::number(no->y + no->height / 2)});
  xdotool({"click", "1"});
  ASSERT_TRUE(eventually([&] { return !findItem(pid, "push button", "No"); }));

  const fs::path lesson = runtime.path() / "lesson.txt";
  vel::writeFileAtomic(lesson, "The sky is blue. The Eiffel Tower is in Paris.\n");
  chooseFromTheTrayMenusEnd(icon, 6);  // Learn from a Text File...
  std::optional<testing_support::AccessibleItem> startLearning;
  ASSERT_TRUE(eventually([&] {
    return (startLearning = findItem(pid, "push button", "Start Learning")) && startLearning->width > 0;
  }));
  // The file's box has the keyboard when the window opens.
  xdotool({"type", "--delay", "20", QString::fromStdString(lesson.string())});
  xdotool({"mousemove", QString::number(startLearning->x + startLearning->width / 2),
           QString::number(startLearning->y + startLearning->height / 2)});
  xdotool({"click", "1"});
  expectBoxDrawnAsItShows(pid, "Brivo Vel Assistant", "I have finished reading this text file.");
  if (QByteArray folder = qgetenv("VEL_SCREENSHOT_DIR"); !folder.isEmpty())
    grabScreen(QGuiApplication::primaryScreen()->geometry())
        .save(QString::fromLocal8Bit(folder) + "/LearnFinished.png");
  xdotool({"key", "Return"});
  ASSERT_TRUE(eventually([&] { return !findItem(pid, "push button", "Start Learning"); }));
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// A sentence typed into the character window and sent with Enter: the reply shows in the window
// (read as a screen reader reads it), is heard at the sound server, and the face talks while it is
// spoken and comes back to its resting picture afterwards.
TEST_F(VelAsstTest, AnswersASentenceTypedIntoItsWindow) {
  start(first, {"<SHOWVEL>"});
  const qint64 pid = first.processId();
  std::optional<testing_support::AccessibleItem> input;
  ASSERT_TRUE(
      eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));

  const QRect window = builtInSkinWindow();
  ASSERT_FALSE(window.isEmpty()) << "no window of the built-in skin's size";
  const QRect faceOnScreen = builtInSkinFace().translated(window.topLeft());
  // At rest the face shows one picture most of the time (it blinks now and then).
  QImage resting;
  ASSERT_TRUE(eventually([&] {
    QImage a = grabScreen(faceOnScreen);
    QThread::msleep(300);
    resting = grabScreen(faceOnScreen);
    return a == resting;
  }));

  auto recording = sound.record();
  askInInputBox(*input, "what day is it");

  // While the reply is spoken the face moves through several pictures (the mouth shapes).
  std::set<QByteArray> pictures;
  for (int i = 0; i < 60 && pictures.size() < 4; ++i) {
    QImage now = grabScreen(faceOnScreen);
    pictures.insert(QByteArray(reinterpret_cast<const char*>(now.constBits()), now.sizeInBytes()));
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
  EXPECT_GE(pictures.size(), 4u) << "the face did not talk";

  const std::string weekday = QLocale::c().dayName(QDate::currentDate().dayOfWeek()).toStdString();
  std::optional<testing_support::AccessibleItem> reply;
  EXPECT_TRUE(eventually([&] {
    reply = findItem(pid, "text", "Reply");
    return reply && reply->text.find(weekday) != std::string::npos;
  })) << "no reply naming "
      << weekday << " in the window; it shows:" << [&] {
           std::string shown;
           for (const auto& item : testing_support::accessibleItems(pid))
             shown += "\n  " + item.role + ": " + item.name + " " + item.text;
           return shown;
         }();
  EXPECT_TRUE(e2e::speechHeard(sound, std::move(recording))) << "the reply was not heard";
  // Once the words are spoken the face rests again.
  EXPECT_TRUE(eventually([&] { return grabScreen(faceOnScreen) == resting; }))
      << "the face did not come back to rest";

  if (QByteArray folder = qgetenv("VEL_SCREENSHOT_DIR"); !folder.isEmpty())
    grabScreen(window).save(QString::fromLocal8Bit(folder) + "/VelAsst-answer.png");
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// A text file learned while the program is down (the learning window's own logic, on the program
// folder's brain) is what the program answers from once it is started again: the question typed
// into its window gets the learned sentence in the reply box.
TEST_F(VelAsstTest, AnswersFromATextFileLearnedBeforeARestart) {
  start(first, {"<SHOWVEL>"});
  ASSERT_TRUE(eventually([] { return visibleWindows() >= 1; }));
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  ASSERT_TRUE(endedCleanly(first));

  {
    core::App learner(std::make_shared<testing_support::RecordingUi>());
    learner.shared.VelDir = program.path().string() + "/";
    learner.options.ScriptFile = "vel5.bvp";
    learner.options.LearnLevel = 50;
    learner.setBrain(std::make_shared<brain::Brain>());
    organizer::SilentHost host;
    struct : organizer::LearnProgress {
      void startReading(const std::string&) override {}
      void showStep(const std::string&, int) override {}
      void showSentence(const std::string&, const std::string&, double, int) override {}
      void yield() override {}
    } progress;
    organizer::LearnChoice choice;
    choice.file = runtime.path() / "lesson.txt";
    vel::writeFileAtomic(choice.file, "The Eiffel Tower is in Paris. It was finished in 1889!\r\n");
    ASSERT_EQ(organizer::learnFromTextFile(learner, host, choice, progress),
              organizer::LearnOutcome::Finished);
  }

  start(second, {"<SHOWVEL>"});
  const qint64 pid = second.processId();
  std::optional<testing_support::AccessibleItem> input;
  ASSERT_TRUE(
      eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
  askInInputBox(*input, "Where is the Eiffel Tower?");
  EXPECT_TRUE(eventually([&] {
    auto reply = findItem(pid, "text", "Reply");
    return reply && reply->text.find("The Eiffel Tower is in Paris.") != std::string::npos;
  })) << "the reply box does not tell; it shows: "
      << [&] {
           auto reply = findItem(pid, "text", "Reply");
           return reply ? reply->text : std::string("nothing");
         }();
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(second));
}

// What the program's windows show, item by item, for a failure message.
std::string everythingShown(qint64 pid) {
  std::string shown;
  for (const auto& item : testing_support::accessibleItems(pid))
    shown += "\n  " + item.role + ": " + item.name + " " + item.text;
  return shown;
}

// Whether any item of the program's windows (the status line, the title) shows the words.
bool showsAnywhere(qint64 pid, const std::string& words) {
  for (const auto& item : testing_support::accessibleItems(pid))
    if (item.name.find(words) != std::string::npos || item.text.find(words) != std::string::npos) return true;
  return false;
}

// A new user (with the settings the first-run wizard writes, learning on) tells the default brain
// a name, then another, then one too long to name a file, and teaches it something: the program
// goes by the name told last after every sentence and after it is started again (the status
// line, "what is my name?"), and no error box comes up.
TEST_F(VelAsstTest, TheNameLastToldIsKeptAndNeverFlipsAcrossARestart) {
  writeSettingsWithLearningOn();
  const auto session = [&](QProcess& process, const std::vector<std::pair<std::string, std::string>>& turns) {
    start(process, {"<SHOWVEL>"});
    const qint64 pid = process.processId();
    std::optional<testing_support::AccessibleItem> input;
    ASSERT_TRUE(
        eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
    for (const auto& [sentence, answer] : turns) {
      askInInputBox(*input, QString::fromStdString(sentence));
      EXPECT_TRUE(eventually([&] {
        auto reply = findItem(pid, "text", "Reply");
        return reply && reply->text.find(answer) != std::string::npos;
      })) << sentence.substr(0, 40)
          << ": no reply with \"" << answer << "\"; shown:" << everythingShown(pid);
      EXPECT_FALSE(findItem(pid, "alert").has_value()) << sentence.substr(0, 40) << everythingShown(pid);
      if (sentence.rfind("call me", 0) != 0)
        EXPECT_TRUE(eventually([&] { return showsAnywhere(pid, "Dana talking to Vel"); }))
            << sentence.substr(0, 40) << everythingShown(pid);
    }
    if (QByteArray folder = qgetenv("VEL_SCREENSHOT_DIR"); !folder.isEmpty())
      grabScreen(builtInSkinWindow())
          .save(QString::fromLocal8Bit(folder) + "/VelAsst-told-name-" + QString::number(pid) + ".png");
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(endedCleanly(process));
  };
  const std::string tooLong = "A" + std::string(299, 'b');
  session(first, {{"call me Danny", "Danny"},
                  {"my name is Dana", "Nice to meet you, Dana"},
                  {"What is 7 plus 5?", "12"},
                  {"my name is " + tooLong, "too long"},
                  {"My dog is called Rex", "Rex is a lovely name"}});
  session(second, {{"What is 2 plus 2?", "4"},
                   {"What is 3 plus 3?", "6"},
                   {"What is my name?", "Dana"},
                   {"What is my dog's name?", "Rex"},
                   {"What is 4 plus 4?", "8"}});
}

// "Call Rob" on a desktop where no program takes "tel:" links (the opener, first on $PATH, says so
// as xdg-open does) and no modem is set: the assistant does not claim the call; its reply box and
// the dialer say how to call instead, and the dialer stays on the screen with that line. A second
// call then dials its own number.
TEST_F(VelAsstTest, ACallNothingCanPlaceIsToldNotClaimed) {
  vel::writeFileAtomic(
      program.path() / "userphone.dat",
      "\"ROB\",\"\",\"\",\" ROB'S PHONE NUMBER IS 5558331019 \",\"5558331019\",\"\",2,#FALSE#,"
      "#FALSE#,\"\"\r\n"
      "\"MOM\",\"\",\"\",\" MOM'S PHONE NUMBER IS 5553333333 \",\"5553333333\",\"\",2,#FALSE#,"
      "#FALSE#,\"\"\r\n");
  const fs::path bin = runtime.path() / "bin";
  fs::create_directories(bin);
  vel::writeFileAtomic(bin / "xdg-open", "#!/bin/sh\necho \"$1\" >> \"" +
                                             (runtime.path() / "opened").string() + "\"\nexit 3\n");
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  environment.insert("PATH", QString::fromStdString(bin.string()) + ":" + environment.value("PATH"));
  start(first, {"<SHOWVEL>"});
  const qint64 pid = first.processId();
  std::optional<testing_support::AccessibleItem> input;
  ASSERT_TRUE(
      eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
  askInInputBox(*input, "Call Rob");

  const std::string told =
      "No program on this desktop places calls (tel: links), and no modem is set: dial 555-833-1019 by hand.";
  EXPECT_TRUE(eventually([&] {
    auto reply = findItem(pid, "text", "Reply");
    return reply && reply->text.find(told) != std::string::npos;
  })) << "the reply box does not tell; the windows show:"
      << [&] {
           std::string shown;
           for (const auto& item : testing_support::accessibleItems(pid))
             shown += "\n  " + item.role + ": " + item.name + " " + item.text;
           return shown;
         }();
  EXPECT_TRUE(eventually([&] { return findItem(pid, "label", told).has_value(); }))
      << "the dialer does not tell";
  EXPECT_EQ(vel::tryReadWholeFile(runtime.path() / "opened").value_or(""), "tel:5558331019\n");
  // The window manager maps the dialer in its own time.
  EXPECT_TRUE(eventually([&] {
    return QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--name", "^Brivo Vel Dialer$"}))
               .split('\n', Qt::SkipEmptyParts)
               .size() == 1;
  })) << "the dialer is not on the screen";

  // With the dialer still on show, the next call dials its own number and is told in turn.
  askInInputBox(*input, "Call Mom");
  const std::string toldForMom =
      "No program on this desktop places calls (tel: links), and no modem is set: dial 555-333-3333 by hand.";
  EXPECT_TRUE(eventually([&] {
    auto reply = findItem(pid, "text", "Reply");
    return reply && reply->text.find(toldForMom) != std::string::npos;
  })) << "the reply box does not tell the second call";
  EXPECT_TRUE(eventually([&] { return findItem(pid, "label", toldForMom).has_value(); }))
      << "the dialer does not tell the second call";
  EXPECT_EQ(vel::tryReadWholeFile(runtime.path() / "opened").value_or(""),
            "tel:5558331019\ntel:5553333333\n");
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// Started with "-noface" (in any case) the character window embeds no face: it answers in writing
// and aloud while the face's place stays one still picture.
TEST_F(VelAsstTest, WithoutAFaceItStillAnswersAndNothingMovesInTheFacesPlace) {
  start(first, {"-NoFace", "<SHOWVEL>"});
  const qint64 pid = first.processId();
  std::optional<testing_support::AccessibleItem> input;
  ASSERT_TRUE(
      eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
  QRect window;
  ASSERT_TRUE(eventually([&] { return !(window = builtInSkinWindow()).isEmpty(); }))
      << "no window of the built-in skin's size";
  const QRect faceOnScreen = builtInSkinFace().translated(window.topLeft());
  // The window has finished fading in once two looks a moment apart agree.
  ASSERT_TRUE(eventually([&] {
    QImage a = grabScreen(faceOnScreen);
    QThread::msleep(300);
    return a == grabScreen(faceOnScreen);
  }));

  auto recording = sound.record();
  askInInputBox(*input, "what day is it");
  std::set<QByteArray> pictures;
  for (int i = 0; i < 60; ++i) {
    QImage now = grabScreen(faceOnScreen);
    pictures.insert(QByteArray(reinterpret_cast<const char*>(now.constBits()), now.sizeInBytes()));
    QCoreApplication::processEvents();
    QThread::msleep(50);
  }
  EXPECT_TRUE(e2e::speechHeard(sound, std::move(recording))) << "the reply was not heard";
  EXPECT_EQ(pictures.size(), 1u) << "something moved in the face's place";
  const std::string weekday = QLocale::c().dayName(QDate::currentDate().dayOfWeek()).toStdString();
  EXPECT_TRUE(eventually([&] {
    const auto reply = findItem(pid, "text", "Reply");
    return reply && reply->text.find(weekday) != std::string::npos;
  }));
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// Gives the window the keyboard and presses the keys.
void pressKeys(const std::string& window, const QStringList& keys) {
  run("xdotool", {"windowfocus", "--sync", QString::fromStdString(window)});
  run("xdotool", QStringList{"key", "--clearmodifiers"} + keys);
}

std::string VelAsstTest::firstRunToTheTutorialOffer(QProcess& process) {
  prepareFirstRun();
  start(process, {});
  std::string wizard;
  if (!eventually([&] { return !(wizard = windowNamed("First Run Setup Wizard")).empty(); })) return {};
  for (int page = 1; page <= 7; ++page) pressKeys(wizard, {"Return"});
  std::string offer;
  eventually([&] { return !(offer = windowNamed("^Brivo Vel Assistant$")).empty(); });
  return offer;
}

// Clicks at a point of the window, in its own pixels. The pointer first steps off the point: a move
// that waits for the pointer to arrive would otherwise wait in vain when it is there already.
void clickAt(const std::string& window, int x, int y) {
  const QString id = QString::fromStdString(window);
  run("xdotool", {"mousemove", "--window", id, QString::number(x + 1), QString::number(y + 1)});
  run("xdotool",
      {"mousemove", "--sync", "--window", id, QString::number(x), QString::number(y), "click", "1"});
}

void typeText(const std::string& text) {
  run("xdotool", {"type", "--delay", "20", QString::fromStdString(text)});
}

// Whether the window is on the screen as the window manager sees it: mapped, and neither
// minimised nor hidden.
bool onScreen(const std::string& window) {
  const QString id = QString::fromStdString(window);
  const std::string state = run("xprop", {"-id", id, "WM_STATE", "_NET_WM_STATE"});
  return state.find("window state: Normal") != std::string::npos &&
         state.find("_NET_WM_STATE_HIDDEN") == std::string::npos;
}

// The character window: the program's window named "<user> talking to <assistant>".
std::string characterWindow() {
  const QStringList found = QString::fromStdString(run("xdotool", {"search", "--name", " talking to "}))
                                .split('\n', Qt::SkipEmptyParts);
  return found.isEmpty() ? std::string() : found.first().toStdString();
}

// A new user's first run as scripts/run starts it: no restart question without a restart pending,
// the wizard gone through with Enter on its default button, a few choices of the user's own, the
// tutorial declined; the character window then stands on the screen, and the session's end ends
// the program cleanly.
TEST_F(VelAsstTest, AFreshUserMeetsTheWizardAndTheCharacterComesUpAsChosen) {
  prepareFirstRun();
  start(first, {"<SHOWVEL>"});
  std::string wizard;
  ASSERT_TRUE(eventually([&] { return !(wizard = windowNamed("First Run Setup Wizard")).empty(); }));
  EXPECT_TRUE(windowNamed("COMPUTER WAS NOT PROPERLY RESTARTED").empty());
  // Enter takes the first pages with the defaults chosen.
  pressKeys(wizard, {"Return"});  // the character page: the shipped face is chosen
  pressKeys(wizard, {"Return"});  // names and brain
  clickAt(wizard, 23 + 100, 40 + 42);
  pressKeys(wizard, {"ctrl+a"});
  typeText("Ann");
  clickAt(wizard, 23 + 100, 40 + 94);
  pressKeys(wizard, {"ctrl+a"});
  typeText("Robin");
  pressKeys(wizard, {"Return"});  // voice and greeting: the voice of the desktop's language is chosen
  pressKeys(wizard, {"Return"});  // skin: the one after the built-in skin
  clickAt(wizard, 23 + 60, 40 + 40);
  pressKeys(wizard, {"Down"});
  for (int page = 5; page <= 7; ++page) pressKeys(wizard, {"Return"});  // online account, notes, Finish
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
  ASSERT_TRUE(
      eventually([&] { return !(later = windowNamed("^Brivo Vel Assistant$")).empty() && later != offer; }));
  pressKeys(later, {"Return"});
  // The command line shows the character window, in the chosen skin with the chosen name, on the
  // screen: the minimised state the wizard stored does not hide it.
  std::string character;
  EXPECT_TRUE(eventually([&] { return !(character = windowNamed("^Ann talking to Robin$")).empty(); }));
  EXPECT_TRUE(eventually([&] { return onScreen(character); }));
  if (QByteArray folder = qgetenv("VEL_SCREENSHOT_DIR"); !folder.isEmpty())
    grabScreen(QRect(0, 0, 1280, 1024)).save(QString::fromLocal8Bit(folder) + "/VelAsst-first-run.png");
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
  EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
}

// The character window while it is shown on the screen; empty when none is.
std::string shownCharacterWindow() {
  const QStringList found =
      QString::fromStdString(run("xdotool", {"search", "--onlyvisible", "--name", " talking to "}))
          .split('\n', Qt::SkipEmptyParts);
  return found.isEmpty() ? std::string() : found.first().toStdString();
}

// Whether a picture is drawn in the middle of the area (its frame left out): a face has many
// colours there, an empty face area one.
bool pictureDrawn(const QImage& area) {
  std::set<QRgb> colours;
  for (int y = area.height() / 4; y < area.height() * 3 / 4; y += 2)
    for (int x = area.width() / 4; x < area.width() * 3 / 4; x += 2)
      colours.insert(area.pixel(x, y) & 0xF0F0F0);
  return colours.size() >= 8;
}

// A new user takes the tutorial on the first run and it plays to its end (at a test's pace), and the
// window closes itself. Whichever way the window closed (the tutorial's end, its close box, the
// Unloader after a program was started with DisappearAfterRun on, Switch Users), a click on the
// notification icon brings up a whole window: the face drawn, the input box holding only what the
// user types, and a reply that is heard. A second Tutorial... begins at its first step.
TEST_F(VelAsstTest, TheWindowComesBackWholeAfterEveryWayItCloses) {
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  environment.insert("VEL_TUTORIAL_STEP_MS", "300");
  const std::string offer = firstRunToTheTutorialOffer(first);
  ASSERT_FALSE(offer.empty()) << "no tutorial offer after the wizard";
  EXPECT_TRUE(eventually([&] {
    return findItem(first.processId(), "label", "Would you like a 5 minute tutorial").has_value();
  }));
  auto recording = sound.record();
  pressKeys(offer, {"Return"});  // Yes
  ASSERT_TRUE(eventually([&] { return !shownCharacterWindow().empty(); })) << "the tutorial did not start";
  EXPECT_TRUE(e2e::speechHeard(sound, std::move(recording))) << "the tutorial was not heard";
  ASSERT_TRUE(eventually([&] { return shownCharacterWindow().empty(); })) << "the tutorial did not end";

  const QString screenshots = QString::fromLocal8Bit(qgetenv("VEL_SCREENSHOT_DIR"));
  QRect icon;
  const auto trayClick = [&] {
    ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));
    xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
    xdotool({"click", "1"});
  };
  // The tray menu's item so many steps down from its top (up from its bottom when negative).
  const auto trayMenu = [&](int steps) {
    ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));
    xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
    xdotool({"click", "3"});
    QThread::msleep(500);
    for (int step = 0; step < std::abs(steps); ++step) xdotool({"key", steps > 0 ? "Down" : "Up"});
    xdotool({"key", "Return"});
  };
  skin::SkinData builtIn;
  SkinLoader::setBuiltInSkin(builtIn);
  const charwin::SkinRects layout = charwin::layoutSkin(builtIn, 1, charwin::scaledSkinSize(builtIn, 1));
  // A tray click brings up a whole window, which answers a typed sentence aloud. Each time the
  // sentence is a new one: the assistant remarks on a sentence said twice running.
  const auto comesBackWhole = [&](const char* after, const std::string& sentence) {
    SCOPED_TRACE(after);
    const qint64 pid = first.processId();
    trayClick();
    std::string character;
    ASSERT_TRUE(
        eventually([&] { return !(character = shownCharacterWindow()).empty() && onScreen(character); }));
    QRect window;
    ASSERT_TRUE(eventually([&] { return !(window = builtInSkinWindow()).isEmpty(); }))
        << "no window of the built-in skin's size";
    const QRect face = layout.VelFace.translated(window.topLeft());
    EXPECT_TRUE(eventually([&] { return pictureDrawn(grabScreen(face)); })) << "the face area is empty";
    std::optional<testing_support::AccessibleItem> input;
    ASSERT_TRUE(
        eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
    EXPECT_TRUE(input->text.empty()) << "the input box holds \"" << input->text << "\"";
    xdotool({"mousemove", QString::number(input->x + input->width / 2),
             QString::number(input->y + input->height / 2)});
    xdotool({"click", "1"});
    xdotool({"type", "--delay", "20", QString::fromStdString(sentence)});
    EXPECT_TRUE(eventually([&] {
      input = findItem(pid, "text", "Input");
      return input && input->text == sentence;
    })) << "the input box holds \""
        << (input ? input->text : "") << "\"";
    const auto before = findItem(pid, "text", "Reply");
    auto heard = sound.record();
    xdotool({"key", "Return"});
    EXPECT_TRUE(eventually([&] {
      const auto reply = findItem(pid, "text", "Reply");
      return reply && !reply->text.empty() && (!before || reply->text != before->text);
    })) << "no reply to \""
        << sentence << "\"";
    EXPECT_TRUE(eventually([&] {
      input = findItem(pid, "text", "Input");
      return input && input->text.empty();
    })) << "the sentence stayed in the input box";
    EXPECT_TRUE(e2e::speechHeard(sound, std::move(heard))) << "the reply was not heard";
    if (!screenshots.isEmpty())
      grabScreen(QRect(0, 0, 1280, 1024))
          .save(screenshots + "/VelAsst-back-" + QString(after).replace(' ', '-') + ".png");
  };

  comesBackWhole("after the tutorial", "what day is it");

  // Its close box.
  std::string character = shownCharacterWindow();
  ASSERT_FALSE(character.empty());
  clickAt(character, layout.skinClose.center().x(), layout.skinClose.center().y());
  ASSERT_TRUE(eventually([&] { return shownCharacterWindow().empty(); })) << "the close box did not close it";
  comesBackWhole("after the close box", "what is the date");

  // Switch Users: the menu's sixth item.
  trayMenu(6);
  std::string switchUser;
  ASSERT_TRUE(eventually([&] { return !(switchUser = windowNamed("^Change User$")).empty(); }));
  EXPECT_TRUE(shownCharacterWindow().empty()) << "Switch Users left the window open";
  pressKeys(switchUser, {"Escape"});
  ASSERT_TRUE(eventually([&] { return windowNamed("^Change User$").empty(); }));
  comesBackWhole("after Switch Users", "what time is it");

  // The appointment book: the reply to the question opens it, and it closes the window. The window
  // brought back while the book is still open stands in front of it.
  std::optional<testing_support::AccessibleItem> asked;
  ASSERT_TRUE(eventually([&] {
    return (asked = findItem(first.processId(), "text", "Input")).has_value() && asked->width > 0;
  }));
  askInInputBox(*asked, "What appointments do I have?");
  ASSERT_TRUE(eventually([&] { return !windowNamed("Appointment Book$").empty(); }))
      << "the question did not open the appointment book";
  ASSERT_TRUE(eventually([&] { return shownCharacterWindow().empty(); })) << "the book left the window open";
  comesBackWhole("while the appointment book is open", "hello");

  // The next run, at a slower pace: a second Tutorial... (the menu's third item from the bottom),
  // taken, begins at its first step.
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  ASSERT_TRUE(endedCleanly(first));
  environment.insert("VEL_TUTORIAL_STEP_MS", "4000");
  start(first, {});
  trayMenu(-3);
  std::string offerAgain;
  ASSERT_TRUE(eventually([&] { return !(offerAgain = windowNamed("^Brivo Vel Assistant$")).empty(); }));
  pressKeys(offerAgain, {"Return"});
  bool shot = false;
  EXPECT_TRUE(eventually([&] {
    const auto reply = findItem(first.processId(), "text", "Reply");
    const bool firstStep = reply && reply->text.find("My name is Brivo Vel Assistant") != std::string::npos;
    if (firstStep && !shot && !screenshots.isEmpty())
      shot = grabScreen(QRect(0, 0, 1280, 1024)).save(screenshots + "/VelAsst-second-tutorial.png");
    return firstStep;
  })) << "the tutorial did not begin at its first step";

  // The run after, with DisappearAfterRun on: starting a program closes the window 4 s later.
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  ASSERT_TRUE(endedCleanly(first));
  const fs::path ini = config.path() / "VelAsst" / "VelAsst.ini";
  std::string settings = vel::readWholeFile(ini);
  const std::string off = "DisappearAfterRun=FALSE";
  ASSERT_NE(settings.find(off), std::string::npos) << settings;
  settings.replace(settings.find(off), off.size(), "DisappearAfterRun=TRUE");
  vel::writeFileAtomic(ini, settings);
  start(first, {"<SHOWVEL>"});
  std::optional<testing_support::AccessibleItem> input;
  ASSERT_TRUE(eventually([&] {
    return (input = findItem(first.processId(), "text", "Input")).has_value() && input->width > 0;
  }));
  // A program of the program folder that starts (and ends at once); a request that starts nothing
  // leaves the window, so its answer can be read.
  vel::writeFileAtomic(program.path() / "quickprog", "#!/bin/sh\n");
  fs::permissions(program.path() / "quickprog", fs::perms::owner_all);
  askInInputBox(*input, "open quickprog");
  ASSERT_TRUE(eventually([&] { return shownCharacterWindow().empty(); })) << "the Unloader did not close it";
  comesBackWhole("after the Unloader", "what day is it");
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// The appointment book open, the user brings the window back from the notification icon, tells it
// of an appointment and asks for the calendar again in the same words: the book comes to the front
// with the new entry on its day, and the window closes as it did when the book first opened.
TEST_F(VelAsstTest, TheOpenBookShowsAnAppointmentToldMeanwhileWhenAskedForAgain) {
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  start(first, {"<SHOWVEL>"});
  const qint64 pid = first.processId();
  const auto typeIntoWindow = [&](const QString& sentence) {
    std::optional<testing_support::AccessibleItem> input;
    ASSERT_TRUE(
        eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
    askInInputBox(*input, sentence);
  };
  // The book's day cell of that day, as a screen reader reads it; empty while there is none.
  const auto dayCell = [&](int day) {
    const QString number = QString::number(day);
    for (const auto& item : testing_support::accessibleItems(pid)) {
      const QStringList words = QString::fromStdString(item.name).split(' ', Qt::SkipEmptyParts);
      if (item.role == "label" && !words.isEmpty() && words.first() == number)
        return QString::fromStdString(item.name).trimmed();
    }
    return QString();
  };

  typeIntoWindow("show my calendar");
  ASSERT_TRUE(eventually([&] { return !windowNamed("Appointment Book$").empty(); }))
      << "the calendar was not shown";
  ASSERT_TRUE(eventually([&] { return shownCharacterWindow().empty(); })) << "the book left the window open";
  const QDate tomorrow = QDate::currentDate().addDays(1);
  if (tomorrow.month() != QDate::currentDate().month()) {
    // Tomorrow is in the next month: the user pages there first.
    std::optional<testing_support::AccessibleItem> next;
    ASSERT_TRUE(eventually([&] { return (next = findItem(pid, "push button", "Next Month")).has_value(); }));
    xdotool({"mousemove", QString::number(next->x + next->width / 2),
             QString::number(next->y + next->height / 2)});
    xdotool({"click", "1"});
  }
  const QString emptyCell = QString::number(tomorrow.day());
  ASSERT_TRUE(eventually([&] { return dayCell(tomorrow.day()) == emptyCell; }))
      << "tomorrow's cell is not empty: \"" << dayCell(tomorrow.day()).toStdString() << "\"";

  QRect icon;
  ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));
  xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
  xdotool({"click", "1"});
  ASSERT_TRUE(eventually([&] { return !shownCharacterWindow().empty(); }))
      << "the icon did not bring it back";
  typeIntoWindow("I have a dentist appointment tomorrow at 3 pm");
  ASSERT_TRUE(eventually([&] {
    return QString::fromStdString(vel::tryReadWholeFile(program.path() / "apptmnts.dat").value_or(""))
        .contains("dentist", Qt::CaseInsensitive);
  })) << "the appointment was not written down";

  // Asked in the same words as the first time: the appointment said between is the user's
  // previous sentence, so the request is no repeat.
  typeIntoWindow("show my calendar");
  EXPECT_TRUE(eventually([&] { return dayCell(tomorrow.day()).contains("dentist", Qt::CaseInsensitive); }))
      << "tomorrow's cell shows \"" << dayCell(tomorrow.day()).toStdString() << "\"";
  EXPECT_TRUE(eventually([&] { return shownCharacterWindow().empty(); }))
      << "the window stayed beside the book";
  const std::string book = windowNamed("Appointment Book$");
  EXPECT_TRUE(eventually([&] {
    return !book.empty() && run("xdotool", {"getactivewindow"}).find(book) == 0;
  })) << "the book is not the active window";
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// A minimised character window comes back on the screen from each way in: "<SHOWVEL>" from
// another program, a second start's hand-over and a click on the notification icon.
TEST_F(VelAsstTest, EveryWayInBringsAMinimisedWindowBack) {
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  start(first, {"<SHOWVEL>"});
  std::string character;
  ASSERT_TRUE(eventually([&] { return !(character = characterWindow()).empty() && onScreen(character); }));
  QRect icon;
  ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));
  const std::vector<std::pair<const char*, std::function<void()>>> waysIn = {
      {"command", [&] { EXPECT_EQ(send("<SHOWVEL>"), HandOver::Taken); }},
      {"second start",
       [&] {
         start(second, {"<SHOWVEL>"});
         EXPECT_TRUE(endedCleanly(second));
       }},
      {"tray click",
       [&] {
         xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
         xdotool({"click", "1"});
       }},
  };
  for (const auto& [way, bringBack] : waysIn) {
    SCOPED_TRACE(way);
    run("xdotool", {"windowminimize", "--sync", QString::fromStdString(character)});
    ASSERT_TRUE(eventually([&] { return !onScreen(character); }));
    bringBack();
    EXPECT_TRUE(eventually([&] { return onScreen(character); }));
    // The window has the keyboard: the window manager made it the active one.
    EXPECT_TRUE(eventually([&] { return run("xdotool", {"getactivewindow"}).find(character) == 0; }));
  }
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// The session ends (SIGTERM, SIGHUP, SIGINT) whatever the program is doing: while it speaks, while
// it listens, and while a start-up question or the wizard waits for an answer. It ends through its shutdown,
// with the clean-end mark written, and never crashes.
TEST_F(VelAsstTest, EndsCleanlyOnEachSignalWhateverIsUp) {
  const fs::path flag = runtime.path() / "reboot-required";
  struct Case {
    const char* state;
    int signal;
  };
  const Case cases[] = {
      {"speaking", SIGTERM},          {"speaking", SIGHUP},        {"speaking", SIGINT},
      {"listening", SIGTERM},         {"listening", SIGHUP},       {"listening", SIGINT},
      {"restart question", SIGTERM},  {"wizard", SIGHUP},          {"improper shutdown", SIGINT},
      {"improper shutdown", SIGTERM}, {"already running", SIGHUP}, {"tutorial offer", SIGTERM},
      {"tutorial later", SIGINT}};
  const fs::path settings = config.path() / "VelAsst" / "VelAsst.ini";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + strsignal(c.signal));
    const std::string state = c.state;
    fs::remove(flag);
    vel::writeFileAtomic(program.path() / "shortcut.dat", "");
    fs::remove(settings);
    QProcess* ending = &first;
    if (state == "listening") {
      // Speech input chosen; a click on the microphone opens it on the server's default source.
      fs::create_directories(settings.parent_path());
      vel::writeFileAtomic(settings,
                           "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nVelsName=Vel\r\nSREnabled=True\r\n"
                           "UpdateDB=FALSE\r\nScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\n");
      start(first, {"<SHOWVEL>"});
      std::string character;
      ASSERT_TRUE(
          eventually([&] { return !(character = characterWindow()).empty() && onScreen(character); }));
      skin::SkinData skin;
      SkinLoader::setBuiltInSkin(skin);
      const QRect mic = charwin::layoutSkin(skin, 1, charwin::scaledSkinSize(skin, 1)).skinMic;
      clickAt(character, mic.center().x(), mic.center().y());
      ASSERT_TRUE(eventually([&] {
        return !sound.pactl({"list", "short", "source-outputs"}).empty();
      })) << "the microphone was not opened";
    } else if (state == "tutorial offer" || state == "tutorial later") {
      // A first run gone through the wizard with its defaults and the greeting.
      const std::string offer = firstRunToTheTutorialOffer(first);
      ASSERT_FALSE(offer.empty()) << "no tutorial offer after the wizard";
      if (state == "tutorial later") {
        pressKeys(offer, {"Escape"});
        ASSERT_TRUE(eventually([&] {
          const std::string later = windowNamed("^Brivo Vel Assistant$");
          return !later.empty() && later != offer;
        }));
      }
    } else if (state == "speaking") {
      start(first, {});
      ASSERT_TRUE(eventually([&] { return fs::exists(socket); }));
      auto recording = sound.record();
      EXPECT_EQ(
          send("<SPEAK>" + std::string(40, 'a') + " This sentence goes on for a good while yet.</SPEAK>"),
          HandOver::Taken);
      EXPECT_TRUE(e2e::speechHeard(sound, std::move(recording)));
    } else if (state == "restart question" || state == "wizard") {
      fs::remove(program.path() / "shortcut.dat");
      if (state == "restart question") vel::writeFileAtomic(flag, "");
      start(first, {});
      const char* title =
          state == "wizard" ? "First Run Setup Wizard" : "COMPUTER WAS NOT PROPERLY RESTARTED";
      ASSERT_TRUE(eventually([&] { return !windowNamed(title).empty(); }));
    } else if (state == "improper shutdown") {
      // The last run was killed before it could end.
      start(first, {});
      ASSERT_TRUE(
          eventually([&] { return registry().find("\"Successfull\"=\"FALSE\"") != std::string::npos; }));
      first.kill();
      first.waitForFinished(10000);
      start(first, {});
      ASSERT_TRUE(eventually([&] { return !windowNamed("^Improper Shutdown$").empty(); }));
    } else {
      start(first, {});
      ASSERT_TRUE(eventually([&] { return fs::exists(socket); }));
      start(second, {});
      ASSERT_TRUE(eventually([&] { return !windowNamed("^Brivo Vel Assistant$").empty(); }));
      ending = &second;
    }
    ::kill(static_cast<pid_t>(ending->processId()), c.signal);
    EXPECT_TRUE(endedCleanly(*ending));
    if (ending == &second) {
      EXPECT_EQ(first.state(), QProcess::Running);
      ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
      EXPECT_TRUE(endedCleanly(first));
    }
    EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
    EXPECT_FALSE(fs::exists(socket));
  }
}

// A new user's settings with the 3-D face Vela, as the wizard leaves them, and its character files.
void chooseTheFace3D(const fs::path& program, const fs::path& config) {
  fs::copy(kAssets / "characters", program / "characters",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::create_directories(config / "VelAsst");
  vel::writeFileAtomic(config / "VelAsst" / "VelAsst.ini",
                       "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nVelsName=Vel\r\nFaceClass=Vela.htr\r\n"
                       "AgentChar=False\r\nMSVoice=True\r\nSayGreeting=False\r\nUpdateDB=FALSE\r\n"
                       "ScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\n");
}

// With the 3-D face, over and over: a click on the notification icon brings the window back over
// the open appointment book, and "show my calendar" typed into it brings the book to the front,
// which closes the window while the face begins to say its reply. The program stays up throughout
// and ends cleanly.
TEST_F(VelAsstTest, TheBookClosesTheWindowAsTheFace3DBeginsToSpeakAndNothingBreaks) {
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  chooseTheFace3D(program.path(), config.path());
  start(first, {"<SHOWVEL>"});
  const qint64 pid = first.processId();
  QRect icon;
  for (int round = 0; round < 15; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    if (round > 0) {
      ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));
      xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
      xdotool({"click", "1"});
    }
    ASSERT_TRUE(eventually([&] { return !shownCharacterWindow().empty(); }))
        << "the window did not come" << (first.state() == QProcess::Running ? "" : ": the program went down");
    std::optional<testing_support::AccessibleItem> input;
    ASSERT_TRUE(
        eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
    askInInputBox(*input, "show my calendar");
    ASSERT_TRUE(eventually([&] { return !windowNamed("Appointment Book$").empty(); }))
        << "the calendar was not shown";
    ASSERT_TRUE(eventually([&] { return shownCharacterWindow().empty(); }))
        << "the book left the window open";
    ASSERT_EQ(first.state(), QProcess::Running) << "the program went down";
  }
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
  EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
}

// With the 3-D face, the user closes the window with its close box at each point of a spoken
// reply: before it, as the voice starts, while it speaks and as it ends. The program stays up, a
// click on the notification icon brings the window back, and the next reply is heard.
TEST_F(VelAsstTest, ClosingTheWindowAtAnyPointOfTheFace3DsReplyBreaksNothing) {
  testing_support::TrayHost trayer;
  ASSERT_TRUE(trayer.start()) << trayer.error();
  chooseTheFace3D(program.path(), config.path());
  start(first, {"<SHOWVEL>"});
  const qint64 pid = first.processId();
  skin::SkinData builtIn;
  SkinLoader::setBuiltInSkin(builtIn);
  const QRect closeBox = charwin::layoutSkin(builtIn, 1, charwin::scaledSkinSize(builtIn, 1)).skinClose;
  // How long after Enter the close box is clicked: the reply is spoken in about a second and a half.
  const int afterMs[] = {0, 100, 250, 400, 600, 900, 1300, 1800, 2500};
  QRect icon;
  const char* sentences[] = {"what day is it", "what time is it"};
  for (size_t round = 0; round <= std::size(afterMs); ++round) {
    SCOPED_TRACE(round < std::size(afterMs) ? "closed " + std::to_string(afterMs[round]) + " ms after Enter"
                                            : std::string("the last reply"));
    if (round > 0) {
      ASSERT_TRUE(eventually([&] { return !(icon = trayIconPlace()).isEmpty(); }));
      xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y())});
      xdotool({"click", "1"});
    }
    std::string character;
    ASSERT_TRUE(eventually([&] {
      return !(character = shownCharacterWindow()).empty() && onScreen(character);
    })) << "the window did not come"
        << (first.state() == QProcess::Running ? "" : ": the program went down");
    std::optional<testing_support::AccessibleItem> input;
    ASSERT_TRUE(
        eventually([&] { return (input = findItem(pid, "text", "Input")).has_value() && input->width > 0; }));
    auto heard = sound.record();
    // A new sentence each time: the assistant remarks on a sentence said twice running.
    askInInputBox(*input, sentences[round % 2]);
    if (round == std::size(afterMs)) {
      EXPECT_TRUE(e2e::speechHeard(sound, std::move(heard))) << "the reply was not heard";
      if (QByteArray folder = qgetenv("VEL_SCREENSHOT_DIR"); !folder.isEmpty())
        grabScreen(QRect(0, 0, 1280, 1024))
            .save(QString::fromLocal8Bit(folder) + "/VelAsst-face3d-reply.png");
      break;
    }
    QThread::msleep(static_cast<unsigned long>(afterMs[round]));
    clickAt(character, closeBox.center().x(), closeBox.center().y());
    ASSERT_TRUE(eventually([&] { return shownCharacterWindow().empty(); }))
        << "the close box did not close it";
    QThread::msleep(500);  // what the reply had under way runs out meanwhile
    ASSERT_EQ(first.state(), QProcess::Running) << "the program went down";
  }
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
  EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
}

}  // namespace

// The desktop's opener as a slow one that refuses: it writes down each address it is given, then
// waits for the test's word (the file "release", at most a minute) and ends with 3 (no program for
// the address). An address holding "started" it opens at once.
namespace {

class WhileTheOpenerDecides : public VelAsstTest {
 protected:
  WhileTheOpenerDecides() {
    const fs::path bin = runtime.path() / "bin";
    fs::create_directories(bin);
    vel::writeFileAtomic(bin / "xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + opened().string() +
                                               "\"\ncase \"$1\" in *started*) exit 0;; esac\ni=0\n"
                                               "while [ ! -e \"" +
                                               released().string() +
                                               "\" ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done\n"
                                               "rm -f \"" +
                                               released().string() + "\"\nexit 3\n");
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    environment.insert("PATH", QString::fromStdString(bin.string()) + ":" + environment.value("PATH"));
  }
  fs::path opened() const { return runtime.path() / "opened"; }
  fs::path released() const { return runtime.path() / "release"; }
  int addressesGiven() const {
    const std::string given = vel::tryReadWholeFile(opened()).value_or("");
    return static_cast<int>(std::count(given.begin(), given.end(), '\n'));
  }
  // The window's input box, once the window is on the screen.
  testing_support::AccessibleItem inputBox() {
    std::optional<testing_support::AccessibleItem> input;
    EXPECT_TRUE(eventually([&] {
      return first.state() != QProcess::Running ||
             ((input = findItem(first.processId(), "text", "Input")).has_value() && input->width > 0);
    }));
    return input.value_or(testing_support::AccessibleItem{});
  }
  // Types the sentence into the window's input box once the box stands still on the screen, and
  // sends it with Enter once the box holds it. Keys a busy desktop took elsewhere (to a window
  // still coming into place or into front) are typed again.
  void tell(const QString& sentence) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      testing_support::AccessibleItem input;
      ASSERT_TRUE(eventually([&] {
        const testing_support::AccessibleItem before = inputBox();
        QThread::msleep(100);
        input = inputBox();
        return input.width > 0 && input.x == before.x && input.y == before.y;
      })) << "the input box did not come to rest";
      xdotool({"mousemove", QString::number(input.x + input.width / 2),
               QString::number(input.y + input.height / 2)});
      xdotool({"click", "1"});
      xdotool({"key", "ctrl+a"});
      xdotool({"type", "--delay", "20", sentence});
      if (eventually([&] { return inputBox().text == sentence.toStdString(); })) {
        m_sent.start();
        xdotool({"key", "Return"});
        return;
      }
    }
    ADD_FAILURE() << "the input box never took \"" << sentence.toStdString() << "\"";
  }
  // Types the request into the window and returns once the opener has the address: the program
  // now waits for its verdict.
  void openWhileTheOpenerDecides(const QString& request = "open www.example.com") {
    const int before = addressesGiven();
    tell(request);
    ASSERT_TRUE(eventually([&] { return addressesGiven() > before; })) << "the opener was not asked";
  }
  // Whether the turn the last sentence started surely still waits for the opener: it waits 4 s at
  // most, counted from after the Enter that sent the sentence; the opener not yet released, it
  // waits until then. Past 3.5 s a busy machine leaves that open, and the caller judges nothing.
  bool turnSurelyWaits() const { return m_sent.elapsed() < 3500; }
  // Gives the opener its word: it refuses now.
  void releaseTheOpener() { vel::writeFileAtomic(released(), ""); }
  // What the conversation holds, as the pad shows it (<VIEWCHAT>).
  std::string conversation() {
    std::string shown;
    for (const auto& item : testing_support::accessibleItems(first.processId()))
      if (item.role == "text" && item.text.find("User: ") != std::string::npos) shown = item.text;
    return shown;
  }
  QElapsedTimer m_sent;  // since the last sentence was sent with Enter
};

}  // namespace

// While the opener decides, the program takes what comes (the commands of other programs are
// taken there and then, which the program's own start-up makes possible), and whatever of that
// closes the window (another program hiding it, the book, the window's own unloader, and the same
// during a box the turn shows) waits for the turn: the program stays up, the window stays on the
// screen while the turn waits and closes once it is over, and the reply is kept in the
// conversation.
TEST_F(WhileTheOpenerDecides, AWindowClosedMeanwhileClosesOnceTheTurnIsOver) {
  fs::create_directories(config.path() / "VelAsst");
  vel::writeFileAtomic(config.path() / "VelAsst" / "VelAsst.ini",
                       "[Brivo Vel Assistant]\r\nUsersName=User\r\nVelsName=Vel\r\nSayGreeting=False\r\n"
                       "ScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\nDisappearAfterRun=True\r\n");
  start(first, {"<SHOWVEL>"});
  // Taken once the program listens: its socket file shows a moment before that.
  ASSERT_TRUE(eventually([&] { return send("<SHOWVEL>") == HandOver::Taken; })) << "no command was taken";
  struct Case {
    const char* name;
    std::function<void()> before, during;
  };
  const auto hide = [&] { EXPECT_EQ(send("<HIDEVEL>"), HandOver::Taken); };
  const std::vector<Case> cases{
      {"another program hides the window", nullptr,
       [&] {
         hide();
         // Taken while the turn still waits for the verdict, not once it is over.
         const auto reply = findItem(first.processId(), "text", "Reply");
         if (turnSurelyWaits())
           EXPECT_TRUE(reply && reply->text.find("www.example.com") == std::string::npos)
               << "the command was taken only after the turn";
       }},
      {"the window's unloader fires",
       [&] {
         // A start that happened sets the unloader going; it fires while the opener decides.
         openWhileTheOpenerDecides("open www.started.example.com");
       },
       [&] { QThread::msleep(4500); }},
      {"another program hides the window while a box of the turn shows",
       [&] {
         tell("Activate tormelin brain diagnostics");
         ASSERT_TRUE(eventually([&] {
           auto reply = findItem(first.processId(), "text", "Reply");
           return reply && reply->text.find("Diagnostics mode has been enabled") != std::string::npos;
         }));
       },
       [&] {
         ASSERT_TRUE(eventually([&] { return !windowNamed("^Vel Diagnostics$").empty(); }));
         hide();
         QThread::msleep(300);
         EXPECT_FALSE(shownCharacterWindow().empty()) << "the window closed while the box showed";
         xdotool({"windowactivate", "--sync", QString::fromStdString(windowNamed("^Vel Diagnostics$"))});
         xdotool({"key", "Return"});
       }},
      {"the book opens", nullptr, [&] { EXPECT_EQ(send("<SHOWCAL>"), HandOver::Taken); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(send("<SHOWVEL>"), HandOver::Taken);
    ASSERT_TRUE(eventually([&] { return !shownCharacterWindow().empty(); })) << "the window did not come";
    if (c.before) c.before();
    if (std::string(c.name).find("box") != std::string::npos) {
      tell("what is 2 plus 2");
      c.during();
      ASSERT_TRUE(eventually([&] { return windowNamed("^Vel Diagnostics$").empty(); }));
    } else {
      openWhileTheOpenerDecides();
      c.during();
      ASSERT_EQ(first.state(), QProcess::Running) << "the program went down";
      QThread::msleep(300);
      const bool shown = !shownCharacterWindow().empty();
      if (turnSurelyWaits()) EXPECT_TRUE(shown) << "the window closed while the turn waited";
      releaseTheOpener();
    }
    EXPECT_TRUE(eventually([&] { return shownCharacterWindow().empty(); })) << "the window stayed";
    QThread::msleep(500);
    ASSERT_EQ(first.state(), QProcess::Running) << "the program went down";
    if (std::string(c.name).find("box") != std::string::npos) {
      ASSERT_EQ(send("<SHOWVEL>"), HandOver::Taken);
      tell("return to normal");
      ASSERT_TRUE(eventually([&] {
        auto reply = findItem(first.processId(), "text", "Reply");
        return reply && reply->text.find("Diagnostics mode has been disabled") != std::string::npos;
      }));
    }
  }
  ASSERT_EQ(send("<VIEWCHAT>"), HandOver::Taken);
  std::string shown;
  EXPECT_TRUE(eventually([&] {
    shown = conversation();
    return std::count(shown.begin(), shown.end(), '\n') > 0 &&
           shown.find("User: what is 2 plus 2") != std::string::npos &&
           shown.rfind("User: open www.example.com") > shown.find("User: what is 2 plus 2");
  })) << "the conversation holds:\n"
      << shown;
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
  EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
}

// While the opener decides, another program closes the window and then shows it again or hands
// it a sentence: the later request stands, so the window stays once the turn is over, with the
// sentence answered in it.
TEST_F(WhileTheOpenerDecides, AWindowShownAgainAfterACloseMeanwhileStays) {
  start(first, {"<SHOWVEL>"});
  // Taken once the program listens: its socket file shows a moment before that.
  ASSERT_TRUE(eventually([&] { return send("<SHOWVEL>") == HandOver::Taken; })) << "no command was taken";
  struct Case {
    const char* name;
    std::string later;
    std::string reply;  // what the reply box holds once it is all over
  };
  const std::vector<Case> cases{
      {"shown again", "<SHOWVEL>", "www.example.com"},
      {"handed a sentence", "<RESPOND>what is 7 plus 7</RESPOND>", "14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(send("<SHOWVEL>"), HandOver::Taken);
    ASSERT_TRUE(eventually([&] { return !shownCharacterWindow().empty(); })) << "the window did not come";
    openWhileTheOpenerDecides();
    EXPECT_EQ(send("<HIDEVEL>"), HandOver::Taken);
    QThread::msleep(300);
    EXPECT_EQ(send(c.later), HandOver::Taken);
    releaseTheOpener();
    std::optional<testing_support::AccessibleItem> reply;
    EXPECT_TRUE(eventually([&] {
      return (reply = findItem(first.processId(), "text", "Reply")) &&
             reply->text.find(c.reply) != std::string::npos;
    })) << "the reply box holds: "
        << (reply ? reply->text : std::string());
    // One more command, taken once what the turn left behind has run.
    EXPECT_EQ(send("<AUTOOFF>"), HandOver::Taken);
    EXPECT_FALSE(shownCharacterWindow().empty()) << "the window closed after the turn";
    ASSERT_EQ(first.state(), QProcess::Running) << "the program went down";
  }
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}

// The desktop session ends while the opener decides: the turn ends, then the program ends cleanly,
// with the clean-end mark written.
TEST_F(WhileTheOpenerDecides, TheSessionEndingMeanwhileEndsTheProgramCleanly) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    fs::remove(config.path() / "VelAsst" / "registry.reg");
    start(first, {"<SHOWVEL>"});
    openWhileTheOpenerDecides();
    ::kill(static_cast<pid_t>(first.processId()), signal);
    QThread::msleep(500);
    releaseTheOpener();
    EXPECT_TRUE(endedCleanly(first)) << "status " << first.exitCode();
    EXPECT_NE(registry().find("\"Successfull\"=\"TRUE\""), std::string::npos);
    fs::remove(released());
  }
}

// Sentences other programs hand over while the opener decides, and several at the same moment,
// are each answered once, in the order they came, the last one's answer left in the reply box; so
// is one handed over once the window is idle again.
TEST_F(WhileTheOpenerDecides, EverySentenceHandedOverIsAnsweredInOrder) {
  start(first, {"<SHOWVEL>"});
  openWhileTheOpenerDecides();
  std::vector<std::string> sentences{"what is 2 plus 2", "what is 3 plus 3", "what is 4 plus 4",
                                     "what is 5 plus 5", "what is 6 plus 6", "what is 7 plus 7",
                                     "what is 8 plus 8", "what is 9 plus 9"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(send("<RESPOND>" + sentences[i] + "</RESPOND>"), HandOver::Taken);
    QThread::msleep(300);
  }
  releaseTheOpener();
  for (size_t i = 3; i < sentences.size(); ++i)
    EXPECT_EQ(send("<RESPOND>" + sentences[i] + "</RESPOND>"), HandOver::Taken);
  ASSERT_EQ(send("<VIEWCHAT>"), HandOver::Taken);
  std::string shown;
  const auto allInOrder = [&] {
    size_t at = shown.find("User: open www.example.com");
    for (const std::string& sentence : sentences) {
      const size_t next = shown.find("User: " + sentence + "\n", at == std::string::npos ? 0 : at);
      if (at == std::string::npos || next == std::string::npos) return false;
      // Once only.
      if (shown.find("User: " + sentence + "\n", next + 1) != std::string::npos) return false;
      at = next;
    }
    return true;
  };
  const auto answered = [&] {
    EXPECT_TRUE(eventually([&] {
      // The pad shows the conversation as it was when it opened.
      if (!allInOrder()) {
        send("<VIEWCHAT>");
        QThread::msleep(300);
        shown = conversation();
      }
      return allInOrder();
    })) << "the conversation holds:\n"
        << shown;
  };
  // The reply box shows the answer to the last sentence handed over.
  const auto replyShows = [&](const std::string& answer) {
    std::optional<testing_support::AccessibleItem> reply;
    EXPECT_TRUE(eventually([&] {
      return (reply = findItem(first.processId(), "text", "Reply")) &&
             reply->text.find(answer) != std::string::npos;
    })) << "the reply box holds: "
        << (reply ? reply->text : std::string());
  };
  answered();
  replyShows("18");
  // Handed to the window with no turn running, a sentence is answered as well.
  sentences.push_back("what is 10 plus 10");
  EXPECT_EQ(send("<RESPOND>" + sentences.back() + "</RESPOND>"), HandOver::Taken);
  replyShows("20");
  answered();
  ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
  EXPECT_TRUE(endedCleanly(first));
}
