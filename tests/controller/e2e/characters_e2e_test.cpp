// The real VelAsst program with each shipped character chosen through the settings: the desktop
// agent Pico floats over the character window, the 3-D character Vela stands in it, and each says
// the reply to a typed sentence aloud on a private sound server. With VEL_SCREENSHOT_DIR set, the
// screen is saved for the README's gallery.
#include <sys/stat.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <filesystem>
#include <functional>

#include "base/Files.h"
#include "controller/logic/CommandChannel.h"
#include "tests/controller/e2e/E2eSupport.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using e2e::ensureApplication;
using e2e::eventually;
using e2e::kAssets;

QStringList windowsNamed(const QString& pattern) {
  QProcess search;
  search.start("xdotool", {"search", "--onlyvisible", "--name", pattern});
  search.waitForFinished(10000);
  return QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

struct Character {
  const char* faceClass;
  bool agent;
  const char* window;   // a visible window that shows the character
  const char* picture;  // the gallery picture
};

class CharactersTest : public ::testing::TestWithParam<Character> {};

TEST_P(CharactersTest, AppearsAndSpeaksAReply) {
  const Character& c = GetParam();
  ensureApplication();
  testing_support::PulseAudioServer sound;
  ASSERT_TRUE(sound.start()) << sound.error();
  testing_support::TempDir program, config, runtime;
  fs::copy_file(kAssets / "vel5.bvp", program / "vel5.bvp");
  fs::copy(kAssets / "DefBrain", program / "DefBrain", fs::copy_options::recursive);
  fs::copy(kAssets / "characters", program / "characters", fs::copy_options::recursive);
  vel::writeFileAtomic(program / "shortcut.dat", "");
  fs::create_directories(config / "VelAsst");
  vel::writeFileAtomic(
      config / "VelAsst" / "VelAsst.ini",
      std::string("[Brivo Vel Assistant]\r\nUsersName=Ann\r\nVelsName=Vel\r\nFaceClass=") + c.faceClass +
          "\r\nAgentChar=" + (c.agent ? "True" : "False") +
          "\r\nMSVoice=True\r\nSayGreeting=False\r\nScriptFile=vel5.bvp\r\nScriptLanguage=VBScript\r\nBGColor=048096160\r\n");
  ::chmod(runtime.path().c_str(), 0700);
  const std::string socket = (runtime / "VelAsst.VelCommand").string();

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.path().string()));
  environment.insert("HOME", QString::fromStdString(config.path().string()));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  QProcess velasst;
  velasst.setProcessEnvironment(environment);
  velasst.setWorkingDirectory(QString::fromStdString(program.path().string()));
  velasst.setProcessChannelMode(QProcess::ForwardedChannels);
  velasst.start(VEL_ASST_BINARY, {"<SHOWVEL>"});
  ASSERT_TRUE(velasst.waitForStarted(10000));

  EXPECT_TRUE(eventually([&] { return !windowsNamed(c.window).isEmpty(); })) << c.window;
  auto recording = sound.record();
  EXPECT_EQ(controller::sendCommand(socket, "<RESPOND>hello</RESPOND>"), controller::HandOver::Taken);
  EXPECT_TRUE(e2e::speechHeard(sound, std::move(recording)));
  EXPECT_FALSE(windowsNamed(c.window).isEmpty());

  if (const char* folder = std::getenv("VEL_SCREENSHOT_DIR")) {
    QThread::msleep(300);
    QProcess::execute("import", {"-window", "root", "-trim", "+repage",
                                 QString::fromLocal8Bit(folder) + "/" + c.picture + ".png"});
  }
  // The session ends right after the reply: the program ends cleanly, its face's voice included.
  ::kill(static_cast<pid_t>(velasst.processId()), SIGTERM);
  EXPECT_TRUE(velasst.waitForFinished(30000));
  EXPECT_EQ(velasst.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(velasst.exitCode(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, CharactersTest,
                         ::testing::Values(Character{"Pico", true, "^Pico$", "agent-Pico"},
                                           Character{"Vela.htr", false, "talking to", "face3d-Vela"}),
                         [](const auto& info) { return std::string(info.param.agent ? "Agent" : "Face3D"); });

}  // namespace
