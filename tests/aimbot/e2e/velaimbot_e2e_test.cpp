// The real VelAimBot on a real X server, signed on from its command line to the standalone TOC
// peer on loopback: it takes its configuration, answers two senders with the shipped brain,
// handles a warning, counts down after the server closes the connection, and reports a wrong
// password.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/ChatLog.h"
#include "tests/controller/e2e/AccessibleWindows.h"
#include "tests/controller/e2e/E2eSupport.h"
#include "tests/support/AccessibilityBus.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using e2e::eventually;
using e2e::kAssets;

class VelAimBotTest : public ::testing::Test {
 protected:
  VelAimBotTest() {
    if (!bus.start()) ADD_FAILURE() << "no accessibility bus: " << bus.error();
    fs::copy_file(kAssets / "vel5.bvp", program.path() / "vel5.bvp");
    fs::copy(kAssets / "DefBrain", program.path() / "DefBrain", fs::copy_options::recursive);
  }
  ~VelAimBotTest() override {
    for (QProcess* process : {&bot, &peer}) {
      if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(5000);
      }
    }
  }

  // Starts the peer and points the bot's settings at it.
  void startPeer(const QString& password = "secret") {
    peer.start(TOC_PEER_BINARY, {"--screen-name", "mybot", "--password", password, "--nick", "My Bot"});
    ASSERT_TRUE(peer.waitForStarted(10000));
    ASSERT_TRUE(eventually([&] { return lines().size() >= 1; }));
    ASSERT_EQ(lines()[0].rfind("port ", 0), 0u);
    aimbot::settings::save("TocHost", "127.0.0.1");
    aimbot::settings::save("TocPort", lines()[0].substr(5));
  }
  void startBot(const QString& password, const QStringList& more = {}) {
    QProcessEnvironment environment = testing_support::AccessibilityBus::childEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.home().string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    bot.setProcessEnvironment(environment);
    bot.setWorkingDirectory(QString::fromStdString(program.path().string()));
    bot.setProcessChannelMode(QProcess::ForwardedChannels);
    bot.start(VEL_AIM_BOT_BINARY,
              QStringList{"-sn:mybot", "-pw:" + password, "-sp:vel5.bvp", "-signon"} + more);
    ASSERT_TRUE(bot.waitForStarted(10000));
  }
  // What the peer has printed so far, line by line.
  const std::vector<std::string>& lines() {
    m_output += peer.readAllStandardOutput().toStdString();
    m_lines.clear();
    size_t start = 0;
    for (size_t end; (end = m_output.find('\n', start)) != std::string::npos; start = end + 1)
      m_lines.push_back(m_output.substr(start, end - start));
    return m_lines;
  }
  // The first line the peer printed from `from` on that starts with the text.
  std::string lineStarting(const std::string& text, size_t from = 0) {
    std::string found;
    eventually([&] {
      const auto& all = lines();
      for (size_t i = from; i < all.size(); ++i)
        if (all[i].rfind(text, 0) == 0) {
          found = all[i];
          return true;
        }
      return false;
    });
    return found;
  }
  void tell(const std::string& line) {
    peer.write((line + "\n").c_str());
    peer.waitForBytesWritten(5000);
  }
  // Whether a label of the bot's windows shows the words.
  bool showsLabel(const std::string& words) {
    return eventually([&] {
      for (const auto& item : testing_support::accessibleItems(bot.processId()))
        if (item.role == "label" && (item.name.find(words) != std::string::npos)) return true;
      return false;
    });
  }

  testing_support::AccessibilityBus bus;
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  QProcess peer, bot;

  std::string m_output;

 private:
  std::vector<std::string> m_lines;
};

}  // namespace

TEST_F(VelAimBotTest, AnswersEachSenderHandlesAWarningAndCountsDownWhenTheServerCloses) {
  startPeer();
  aimbot::settings::save("Warn", "5");
  startBot("secret");
  ASSERT_FALSE(lineStarting("signed on").empty());
  ASSERT_FALSE(lineStarting("command toc_set_config {m 4}").empty());
  EXPECT_FALSE(lineStarting("command toc_add_buddy \"chatfan\"").empty());

  const size_t before = lines().size();
  tell("im alice <HTML><BODY>Hello there!</BODY></HTML>");
  tell("im bob Hi, how are you?");
  const std::string toAlice = lineStarting("command toc_send_im alice \"<HTML>", before);
  const std::string toBob = lineStarting("command toc_send_im bob \"<HTML>", before);
  ASSERT_FALSE(toAlice.empty());
  ASSERT_FALSE(toBob.empty());
  for (const std::string& reply : {toAlice, toBob}) {
    EXPECT_TRUE(reply.ends_with("</HTML>\"")) << reply;
    EXPECT_GT(reply.size(), std::string("command toc_send_im alice \"<HTML></HTML>\"").size()) << reply;
  }
  EXPECT_NE(toAlice.find("alice"), std::string::npos) << toAlice;  // the brain greets its user by name

  tell("send EVILED:30:bob");
  EXPECT_FALSE(lineStarting("command toc_evil bob norm", before).empty());

  tell("close");
  EXPECT_TRUE(showsLabel("ERROR: The TOC server closed the connection."));
  EXPECT_TRUE(showsLabel("Will retry in"));
}

TEST_F(VelAimBotTest, AWrongPasswordIsReportedAndNotRetried) {
  startPeer("the right one");
  startBot("wrong");
  EXPECT_TRUE(showsLabel("Authorization Error 980: Incorrect nickname or password."));
  EXPECT_TRUE(showsLabel(aimbot::RetryCountdown::kRefusedLabel));
  for (const std::string& line : lines()) EXPECT_NE(line, "signed on");
}

// The session ends while the bot is signed on: it ends at once and in order, with the sign-on
// settings and the conversation log saved.
TEST_F(VelAimBotTest, TheSessionsEndSavesTheSettingsAndTheConversationLog) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    const fs::path log = program.path() / ("chat" + std::to_string(signal) + ".txt");
    aimbot::settings::save("UseLog", "True");
    aimbot::settings::save("LogFile", log.string());
    aimbot::settings::save("SN", "");
    aimbot::settings::save("Script", "");
    startPeer();
    startBot("secret");
    ASSERT_FALSE(lineStarting("command toc_set_config {m 4}").empty());
    const size_t before = lines().size();
    tell("im alice Hello there!");
    ASSERT_FALSE(lineStarting("command toc_send_im alice", before).empty());
    ::kill(static_cast<pid_t>(bot.processId()), signal);
    ASSERT_TRUE(bot.waitForFinished(15000)) << "the bot did not end";
    EXPECT_EQ(bot.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bot.exitCode(), 0);
    EXPECT_EQ(aimbot::settings::get("SN"), "mybot");
    EXPECT_EQ(aimbot::settings::get("Script"), "vel5.bvp");
    std::ifstream in(log);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("] From alice: Hello there!"), std::string::npos) << text;
    EXPECT_NE(text.find("] To alice: "), std::string::npos) << text;
    peer.kill();
    peer.waitForFinished(5000);
    m_output.clear();
  }
}

// The session ends while the sign-on window's load waits on a message box ("-debug" shows one):
// the box closes and the program ends in order, its settings saved.
TEST_F(VelAimBotTest, TheSessionsEndWhileTheLoadWaitsOnABox) {
  aimbot::settings::save("SN", "");
  startPeer();
  startBot("secret", {"-debug"});
  ASSERT_TRUE(showsLabel("-debug"));
  ::kill(static_cast<pid_t>(bot.processId()), SIGTERM);
  ASSERT_TRUE(bot.waitForFinished(15000)) << "the bot did not end";
  EXPECT_EQ(bot.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(bot.exitCode(), 0);
  EXPECT_EQ(aimbot::settings::get("SN"), "mybot");
}

// The server closes the connection while messages wait in the queue: during the countdown none of
// them is answered or logged as sent, and the log says that they wait.
TEST_F(VelAimBotTest, QueuedMessagesAreNotLoggedAsSentWhileTheBotIsOffLine) {
  const fs::path log = program.path() / "chat.txt";
  aimbot::settings::save("UseLog", "True");
  aimbot::settings::save("LogFile", log.string());
  startPeer();
  startBot("secret");
  ASSERT_FALSE(lineStarting("command toc_set_config {m 4}").empty());
  for (const char* sender : {"alice", "bob", "carol", "dave", "erin"})
    tell(std::string("im ") + sender + " Hello there!");
  tell("close");
  ASSERT_TRUE(showsLabel("Will retry in"));
  // Long enough for the engine's timer to have fired a few times.
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QThread::msleep(50);
  }
  ::kill(static_cast<pid_t>(bot.processId()), SIGTERM);
  ASSERT_TRUE(bot.waitForFinished(15000)) << "the bot did not end";
  std::ifstream in(log);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t closed = text.find("ERROR: The TOC server closed the connection.");
  ASSERT_NE(closed, std::string::npos) << text;
  const std::string after = text.substr(closed);
  EXPECT_EQ(after.find("] To "), std::string::npos) << after;
  EXPECT_NE(after.find(" until the bot is signed on again."), std::string::npos) << after;
}
