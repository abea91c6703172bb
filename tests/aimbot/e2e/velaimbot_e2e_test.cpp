// The real VelAimBot on a real X server, signed on from its command line (or from its windows,
// with the server set in its options dialog) to the standalone TOC peer on loopback: it takes its
// configuration, answers two senders with the shipped brain in plain text, handles a warning,
// counts down after the server closes the connection, reports a wrong password, says why a
// failing brain (or one of markup only) gave no reply, opens its windows in the middle of the
// screen (also beside the assistant's window), goes by its own name (its windows' class, the
// accessibility bus, the labels of its boxes), waits for the desktop's keyring question before it
// stores a remembered password, and ends at a signal while that question, or the question to
// unlock the keyring for reading the password at start, is open.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/ChatLog.h"
#include "base/Files.h"
#include "base/Text.h"
#include "core/ConversationRules.h"
#include "platform/keyring/KeychainStore.h"
#include "tests/controller/e2e/AccessibleWindows.h"
#include "tests/controller/e2e/E2eSupport.h"
#include "tests/support/AccessibilityBus.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using e2e::eventually;
using e2e::kAssets;

class VelAimBotTest : public ::testing::Test {
 protected:
  VelAimBotTest() : VelAimBotTest(std::nullopt) {}
  // With a keyring of the test's own (a private session bus and keyring daemon, the accessibility
  // bus on it), started as asked: with no keyring to store into yet (storing asks the user to make
  // one), or with one the test may lock.
  explicit VelAimBotTest(std::optional<testing_support::PrivateKeyring::Start> keyringStart) {
    if (keyringStart) keyring = std::make_unique<testing_support::PrivateKeyring>(*keyringStart);
    if (!bus.start()) ADD_FAILURE() << "no accessibility bus: " << bus.error();
    fs::copy_file(kAssets / "vel5.bvp", program.path() / "vel5.bvp");
    fs::copy(kAssets / "DefBrain", program.path() / "DefBrain", fs::copy_options::recursive);
  }
  ~VelAimBotTest() override {
    for (QProcess* process : {&bot, &peer, &assistant}) {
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
  void startBot(const QString& password, const QString& script = "vel5.bvp") {
    startBotWith({"-sn:mybot", "-pw:" + password, "-sp:" + script, "-signon"});
  }
  void startBotWith(const QStringList& arguments) {
    QProcessEnvironment environment = testing_support::AccessibilityBus::childEnvironment();
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(config.home().string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    bot.setProcessEnvironment(environment);
    bot.setWorkingDirectory(QString::fromStdString(program.path().string()));
    bot.setProcessChannelMode(botChannels);
    if (fileSizeLimit) {
      // As `ulimit -f` in the shell that starts it.
      bot.setChildProcessModifier([bytes = *fileSizeLimit] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
      });
    }
    bot.start(VEL_AIM_BOT_BINARY, arguments);
    ASSERT_TRUE(bot.waitForStarted(10000));
  }
  // What the peer has printed so far, line by line.
  // The session ends with `signal` while the desktop's question is open: the bot ends cleanly.
  // Returns what it wrote to its error output.
  std::string endWhileAsked(int signal) {
    const auto pid = static_cast<pid_t>(bot.processId());
    // (A program that has ended has no id: 0 would signal the test's own process group.)
    if (bot.state() != QProcess::Running || pid <= 0) {
      ADD_FAILURE() << "the bot ended before the session did";
      return {};
    }
    ::kill(pid, signal);
    EXPECT_TRUE(bot.waitForFinished(30000)) << "the bot did not end while the question was open";
    EXPECT_EQ(bot.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(bot.exitCode(), 0);
    return bot.readAllStandardError().toStdString();
  }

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
  // Whether a text box of the bot's windows (the activity log) holds the words.
  bool showsText(const std::string& words) {
    return eventually([&] {
      for (const auto& item : testing_support::accessibleItems(bot.processId()))
        if (item.role == "text" && item.text.find(words) != std::string::npos) return true;
      return false;
    });
  }
  // The `index`-th item (from 0; -1 for the last) of the role and name in the bot's windows, once
  // it is there.
  std::optional<testing_support::AccessibleItem> item(const std::string& role, const std::string& name,
                                                      int index = 0) {
    std::optional<testing_support::AccessibleItem> found;
    eventually([&] {
      std::vector<testing_support::AccessibleItem> matching;
      for (const auto& each : testing_support::accessibleItems(bot.processId()))
        if (each.role == role && each.name == name) matching.push_back(each);
      const int at = index < 0 ? static_cast<int>(matching.size()) + index : index;
      if (at < 0 || at >= static_cast<int>(matching.size())) return false;
      found = matching[static_cast<size_t>(at)];
      return true;
    });
    return found;
  }
  // The X windows of the search (xdotool's words) that are shown.
  static QStringList shownWindows(const QStringList& search) {
    QProcess query;
    query.start("xdotool", QStringList{"search", "--onlyvisible"} + search);
    if (!query.waitForFinished(10000)) return {};
    return QString::fromUtf8(query.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }
  // The bot's window of that title, once shown, stands in the middle of the screen: its middle
  // within a frame's width of the screen's.
  void expectCentred(const QString& title) {
    SCOPED_TRACE(title.toStdString());
    QProcess display;
    display.start("xdotool", {"getdisplaygeometry"});
    ASSERT_TRUE(display.waitForFinished(10000));
    const QStringList size = QString::fromUtf8(display.readAllStandardOutput()).split(' ');
    ASSERT_EQ(size.size(), 2);
    const int screenWidth = size[0].toInt(), screenHeight = size[1].trimmed().toInt();
    // The window's place and size as the X server has them, once it is shown.
    std::map<std::string, int> geometry;
    ASSERT_TRUE(eventually([&] {
      QProcess query;
      query.start("xdotool", {"search", "--onlyvisible", "--pid", QString::number(bot.processId()), "--name",
                              "^" + QRegularExpression::escape(title) + "$", "getwindowgeometry", "--shell"});
      if (!query.waitForFinished(10000)) return false;
      geometry.clear();
      for (const QString& line : QString::fromUtf8(query.readAllStandardOutput()).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) geometry[line.left(equals).toStdString()] = line.mid(equals + 1).toInt();
      }
      return geometry.count("X") && geometry.count("WIDTH");
    }));
    const std::string shown = std::to_string(geometry["X"]) + "," + std::to_string(geometry["Y"]) + " " +
                              std::to_string(geometry["WIDTH"]) + "x" + std::to_string(geometry["HEIGHT"]);
    EXPECT_NEAR(geometry["X"] + geometry["WIDTH"] / 2, screenWidth / 2, 40) << shown;
    EXPECT_NEAR(geometry["Y"] + geometry["HEIGHT"] / 2, screenHeight / 2, 40) << shown;
  }
  // Clicks the middle of the item, as the user would with the mouse.
  static void click(const testing_support::AccessibleItem& at) {
    QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(at.x + at.width / 2),
                                  QString::number(at.y + at.height / 2), "click", "1"});
  }
  // Clicks into the text box and types the text in place of what it held.
  static void typeInto(const testing_support::AccessibleItem& box, const std::string& text) {
    click(box);
    QProcess::execute("xdotool", {"key", "--clearmodifiers", "ctrl+a", "BackSpace"});
    QProcess::execute("xdotool", {"type", "--delay", "20", QString::fromStdString(text)});
  }

  // The largest file the bot may write, when capped.
  std::optional<rlim_t> fileSizeLimit;
  // Where the bot's output goes: to the test's own by default; a test that reads the bot's log
  // takes its error output.
  QProcess::ProcessChannelMode botChannels = QProcess::ForwardedChannels;
  std::unique_ptr<testing_support::PrivateKeyring> keyring;
  testing_support::AccessibilityBus bus;
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  QProcess peer, bot, assistant;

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
    // Plain text for the partner: no expression code of the face, no tag but the frame's HTML.
    for (const auto& [tag, expression] : core::kEmotionTags)
      EXPECT_FALSE(vel::containsNoCase(reply, tag)) << reply;
    const std::string body =
        reply.substr(reply.find("<HTML>") + 6, reply.rfind("</HTML>") - reply.find("<HTML>") - 6);
    EXPECT_EQ(body.find('<'), std::string::npos) << reply;
    EXPECT_NE(body.front(), ' ') << reply;  // no blanks before the reply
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

TEST_F(VelAimBotTest, AFailingBrainIsReportedWithItsReasonAndItsEmptyReplyStillGoes) {
  program.write(
      "broken.bvp",
      "'Type=Brain\r\n'Name=Broken\r\nFunction GetResponse(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o)\r\n"
      "  GetResponse = NoSuchFunction(a)\r\nEnd Function\r\n");
  startPeer();
  startBot("secret", "broken.bvp");
  ASSERT_FALSE(lineStarting("command toc_set_config {m 4}").empty());
  const size_t before = lines().size();
  tell("im alice Hello?");
  EXPECT_FALSE(lineStarting("command toc_send_im alice \"<HTML></HTML>\"", before).empty());
  EXPECT_TRUE(showsText("The brain failed on the message from alice: "));
  EXPECT_TRUE(showsText("The reply to alice is empty: the brain failed on the message."));
}

// What the brain leaves for the assistant alone: a tag left open goes by itself and the rest of
// the reply reaches the partner; a reply of markup only still goes, empty, and the log says why;
// no reply starts with blanks.
TEST_F(VelAimBotTest, MarkupOfTheAssistantNeitherSwallowsTheReplyNorGoesUnexplained) {
  program.write(
      "markup.bvp",
      "'Type=Brain\r\n'Name=Markup\r\nFunction GetResponse(a, b, c, d, e, f, g, h, i, j, k, l, m, n, o)\r\n"
      "  If InStr(a, \"insult\") > 0 Then\r\n"
      "    GetResponse = \"<MAKEINSULT><storevars>Hate=0\"\r\n"
      "  ElseIf InStr(a, \"plain\") > 0 Then\r\n"
      "    GetResponse = \"Just plain words<storevars>Hate=0\"\r\n"
      "  Else\r\n"
      "    GetResponse = \"Opening <RUNPROG>the rest of my answer stays<storevars>Hate=0\"\r\n"
      "  End If\r\nEnd Function\r\n");
  startPeer();
  startBot("secret", "markup.bvp");
  ASSERT_FALSE(lineStarting("command toc_set_config {m 4}").empty());
  const size_t before = lines().size();
  tell("im alice Hello there");
  EXPECT_EQ(lineStarting("command toc_send_im alice", before),
            "command toc_send_im alice \"<HTML>Opening the rest of my answer stays</HTML>\"");
  tell("im bob insult me");
  EXPECT_FALSE(lineStarting("command toc_send_im bob \"<HTML></HTML>\"", before).empty());
  EXPECT_TRUE(
      showsText("The reply to bob is empty: the brain's answer held only markup that the partner does "
                "not see (<MAKEINSULT>)."));
  // A reply without markup goes without the blanks the brain puts before it.
  tell("im carol plain please");
  EXPECT_EQ(lineStarting("command toc_send_im carol", before),
            "command toc_send_im carol \"<HTML>Just plain words</HTML>\"");
}

// The sign-on window, and the bot window after the sign-on, open in the middle of the screen.
TEST_F(VelAimBotTest, TheWindowsOpenInTheMiddleOfTheScreen) {
  startPeer();
  startBotWith({"-sp:vel5.bvp"});
  expectCentred("Brivo Vel AIM Bot 2.2");
  bot.kill();
  bot.waitForFinished(5000);
  startBot("secret");
  ASSERT_FALSE(lineStarting("signed on").empty());
  expectCentred("Brivo Vel AIM Bot 2.0");
}

// The bot names itself as the bot, not as the assistant, to the window manager (the class of each
// of its windows) and to a screen reader (the application on the accessibility bus); the boxes of
// its window are named by their own labels.
TEST_F(VelAimBotTest, TheBotAndItsBoxesGoByTheirOwnNames) {
  startPeer();
  startBot("secret");
  ASSERT_FALSE(lineStarting("signed on").empty());
  for (const char* label : {"Screen Name:", "Message to Send:"}) EXPECT_TRUE(item("text", label)) << label;
  const auto items = testing_support::accessibleItems(bot.processId());
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.front().role, "application");
  EXPECT_EQ(items.front().name, "VelAimBot");
  // The bot window shown after the sign-on, and the sign-on window shown again when it closes.
  const QString botWindow = "^Brivo Vel AIM Bot 2\\.0$", signOnWindow = "^Brivo Vel AIM Bot 2\\.2$";
  for (const QString& title : {botWindow, signOnWindow}) {
    SCOPED_TRACE(title.toStdString());
    QStringList shown;
    ASSERT_TRUE(eventually([&] {
      shown = shownWindows({"--pid", QString::number(bot.processId()), "--name", title});
      return !shown.isEmpty();
    }));
    QProcess query;
    query.start("xprop", {"-id", shown.first(), "WM_CLASS"});
    ASSERT_TRUE(query.waitForFinished(10000));
    EXPECT_EQ(query.readAllStandardOutput().trimmed().toStdString(),
              "WM_CLASS(STRING) = \"VelAimBot\", \"VelAimBot\"");
    if (title == botWindow)
      QProcess::execute("xdotool",
                        {"windowactivate", "--sync", shown.first(), "key", "--clearmodifiers", "alt+F4"});
  }
}

// Started while the assistant's window stands on the screen (as from the assistant's menu), the
// sign-on window and its Options still open in the middle of the screen, not where the window
// manager finds room.
TEST_F(VelAimBotTest, BesideTheAssistantsWindowTheWindowsStillOpenInTheMiddle) {
  testing_support::TempDir assistantConfig, runtime;
  ::chmod(runtime.path().c_str(), 0700);
  vel::writeFileAtomic(program.path() / "shortcut.dat", "");
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path().string()));
  environment.insert("XDG_CONFIG_HOME", QString::fromStdString(assistantConfig.path().string()));
  environment.insert("HOME", QString::fromStdString(assistantConfig.path().string()));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("VEL_REBOOT_REQUIRED_FLAG", QString::fromStdString((runtime.path() / "none").string()));
  assistant.setProcessEnvironment(environment);
  assistant.setWorkingDirectory(QString::fromStdString(program.path().string()));
  assistant.setProcessChannelMode(QProcess::ForwardedChannels);
  assistant.start(VEL_ASST_BINARY, {"<SHOWVEL>"});
  ASSERT_TRUE(assistant.waitForStarted(10000));
  ASSERT_TRUE(eventually([&] {
    return !shownWindows({"--pid", QString::number(assistant.processId())}).isEmpty();
  })) << "the assistant's window never came up";

  startBotWith({"-sp:vel5.bvp"});
  expectCentred("Brivo Vel AIM Bot 2.2");
  auto options = item("push button", "Options");
  ASSERT_TRUE(options);
  click(*options);
  expectCentred("Vel AIM Bot Options");
  QProcess::execute("xdotool", {"key", "Escape"});
}

TEST_F(VelAimBotTest, TheServerSetInTheOptionsDialogIsTheOneSignedOnTo) {
  startPeer();
  const std::string port = aimbot::settings::get("TocPort");
  aimbot::settings::save("TocHost", "toc.invalid");  // the dialog puts it right
  aimbot::settings::save("TocPort", "5190");
  startBotWith({"-sp:vel5.bvp"});
  auto options = item("push button", "Options");
  ASSERT_TRUE(options);
  click(*options);
  auto host = item("text", "TOC server:");
  auto tocPort = item("text", "Port:", 0);
  ASSERT_TRUE(host && tocPort);
  typeInto(*host, "127.0.0.1");
  typeInto(*tocPort, port);
  auto ok = item("push button", "OK", -1);  // the dialog's, after the sign-on window's hidden one
  ASSERT_TRUE(ok);
  click(*ok);
  ASSERT_TRUE(eventually([&] { return aimbot::settings::get("TocPort") == port; }));
  EXPECT_EQ(aimbot::settings::get("TocHost"), "127.0.0.1");

  // The screen name and password typed in the sign-on window; Enter signs on.
  auto screenName = item("text", "Screen Name");
  auto password = item("password text", "Password");
  ASSERT_TRUE(screenName && password);
  typeInto(*password, "secret");
  typeInto(*screenName, "mybot");
  QProcess::execute("xdotool", {"key", "Return"});
  EXPECT_FALSE(lineStarting("signed on").empty());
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

// Under a file-size limit (`ulimit -f`, a quota) the conversation log has no room for the lines of
// a conversation: the bot goes on, and at the session's end it saves its settings and leaves the
// log as it was, without half a line.
TEST_F(VelAimBotTest, AFileSizeLimitLeavesTheConversationLogWhole) {
  const fs::path log = program.path() / "chat.txt";
  std::string earlier;
  while (earlier.size() < 20000) earlier += "[9:41:00 AM] From carol: an earlier line of the log\r\n";
  program.write("chat.txt", earlier);
  fileSizeLimit = earlier.size() + 40;  // less than a line and its answer
  aimbot::settings::save("UseLog", "True");
  aimbot::settings::save("LogFile", log.string());
  aimbot::settings::save("SN", "");
  startPeer();
  startBot("secret");
  ASSERT_FALSE(lineStarting("command toc_set_config {m 4}").empty());
  const size_t before = lines().size();
  tell("im alice Hello there, this line is longer than the room left in the log!");
  ASSERT_FALSE(lineStarting("command toc_send_im alice", before).empty());
  ::kill(static_cast<pid_t>(bot.processId()), SIGTERM);
  ASSERT_TRUE(bot.waitForFinished(15000)) << "the bot did not end";
  EXPECT_EQ(bot.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(bot.exitCode(), 0);
  EXPECT_EQ(aimbot::settings::get("SN"), "mybot");
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The log's end is shown, not the whole of it.
  EXPECT_TRUE(text == earlier) << text.size() << " bytes, not " << earlier.size() << "; its end: "
                               << text.substr(text.size() - std::min<size_t>(text.size(), 160));
}

// The session ends while the sign-on window's load waits on a message box ("-debug" shows one):
// the box closes and the program ends in order, its settings saved.
TEST_F(VelAimBotTest, TheSessionsEndWhileTheLoadWaitsOnABox) {
  aimbot::settings::save("SN", "");
  startPeer();
  startBotWith({"-sn:mybot", "-pw:secret", "-sp:vel5.bvp", "-signon", "-debug"});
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

namespace {

class RememberPasswordTest : public VelAimBotTest {
 protected:
  RememberPasswordTest() : VelAimBotTest(testing_support::PrivateKeyring::NoKeyring) {}
  void SetUp() override {
    const std::string problem = keyring->problem();
    if (problem.empty()) return;
    const char* required = std::getenv("VEL_REQUIRE_KEYRING");
    if (required && std::string(required) == "1") FAIL() << "No prompting secret service: " << problem;
    GTEST_SKIP() << "No prompting secret service: " << problem;
  }
  QStringList signOnWindow() {
    return shownWindows({"--pid", QString::number(bot.processId()), "--name", "^Brivo Vel AIM Bot 2\\.2$"});
  }
  static QStringList prompt() { return shownWindows({"--class", "gcr-prompter"}); }
};

}  // namespace

// The first Remember Password on a desktop whose keyring asks for a password for a new keyring:
// the bot's window goes at once, the bot says nothing while the question is open (longer than it
// ever waits for the store otherwise), and once the user answers the password is stored and the
// program ends.
TEST_F(RememberPasswordTest, TheDesktopsQuestionIsWaitedForWithoutAFalseWord) {
  // Remember Password ticked from the last run; the window is read through the X server alone, as
  // the process's accessibility connection may belong to an earlier test's bus.
  aimbot::settings::save("Rem", "True");
  startBotWith({"-sp:vel5.bvp", "-sn:mybot", "-pw:secret"});
  ASSERT_TRUE(eventually([&] { return !signOnWindow().isEmpty(); }));
  const QString window = signOnWindow().first();
  QProcess::execute("xdotool", {"windowactivate", "--sync", window, "key", "--clearmodifiers", "alt+F4"});
  ASSERT_TRUE(eventually([&] { return !prompt().isEmpty(); })) << "the desktop's prompt never came up";
  EXPECT_TRUE(eventually([&] { return signOnWindow().isEmpty(); }))
      << "the window stayed while the store waited";
  // Longer than the bot waits for the store's answer to a read.
  QElapsedTimer open;
  open.start();
  while (open.elapsed() < 15000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    QThread::msleep(100);
  }
  ASSERT_EQ(bot.state(), QProcess::Running) << "the bot ended while the desktop's question was open";
  // With the sign-on window gone, any window of the bot is a message box.
  EXPECT_TRUE(shownWindows({"--pid", QString::number(bot.processId())}).isEmpty())
      << "the bot spoke while the desktop's question was open";
  // The user answers: a password for the new keyring, twice, and Continue.
  const QString id = prompt().last();
  QProcess::execute("xdotool", {"windowactivate", "--sync", id});
  for (const QStringList& keys :
       {QStringList{"type", "--delay", "30", "keyring-password"}, QStringList{"key", "Tab"},
        QStringList{"type", "--delay", "30", "keyring-password"}, QStringList{"key", "Return"}})
    QProcess::execute("xdotool", keys);
  ASSERT_TRUE(bot.waitForFinished(30000)) << "the bot did not end once the question was answered";
  EXPECT_EQ(bot.exitCode(), 0);
  keyring::KeychainStore store("VelAimBot", std::chrono::seconds(20));
  std::string value;
  EXPECT_EQ(store.read("Password/Vel AIM Bot 2.0", value), keyring::SecretStatus::Ok);
  EXPECT_EQ(value, "secret");
}

// The session ends (SIGTERM, SIGHUP, Ctrl+C) while the desktop's keyring question is open: the bot
// gives the question up within a bound, logs that the password was not kept, and ends.
TEST_F(RememberPasswordTest, TheSessionsEndWhileTheDesktopsQuestionIsOpenEndsTheProgram) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    aimbot::settings::save("Rem", "True");
    botChannels = QProcess::SeparateChannels;
    startBotWith({"-sp:vel5.bvp", "-sn:mybot", "-pw:secret"});
    ASSERT_TRUE(eventually([&] { return !signOnWindow().isEmpty(); }));
    QProcess::execute(
        "xdotool", {"windowactivate", "--sync", signOnWindow().first(), "key", "--clearmodifiers", "alt+F4"});
    ASSERT_TRUE(eventually([&] { return !prompt().isEmpty(); })) << "the desktop's prompt never came up";
    const std::string log = endWhileAsked(signal);
    EXPECT_NE(log.find("the password Password/Vel AIM Bot 2.0 was not kept: the program ended before the "
                       "desktop's password store (keyring) answered."),
              std::string::npos)
        << log;
    // The settings were saved as at any end; the password is in neither place.
    EXPECT_EQ(aimbot::settings::get("SN"), "mybot");
    EXPECT_EQ(aimbot::settings::get("Password"), "");
    // The desktop's question goes with the program that asked it.
    EXPECT_TRUE(eventually([&] { return prompt().isEmpty(); })) << "the desktop's prompt stayed";
  }
}

namespace {

// The bot's password was remembered, and the desktop has locked the keyring since: reading it at
// start asks the user to unlock the keyring.
class LockedAtStartTest : public VelAimBotTest {
 protected:
  LockedAtStartTest() : VelAimBotTest(testing_support::PrivateKeyring::Lockable) {}
  void SetUp() override {
    std::string problem = keyring->problem();
    if (problem.empty()) {
      // The last run remembered the password, the keyring still unlocked.
      aimbot::settings::save("Rem", "True");
      startBotWith({"-sp:vel5.bvp", "-sn:mybot", "-pw:remembered"});
      QStringList window;
      ASSERT_TRUE(eventually([&] {
        window =
            shownWindows({"--pid", QString::number(bot.processId()), "--name", "^Brivo Vel AIM Bot 2\\.2$"});
        return !window.isEmpty();
      }));
      QProcess::execute("xdotool",
                        {"windowactivate", "--sync", window.first(), "key", "--clearmodifiers", "alt+F4"});
      ASSERT_TRUE(bot.waitForFinished(30000)) << "the bot did not end";
      ASSERT_TRUE(keyring->lock()) << "the private keyring could not be locked";
      return;
    }
    const char* required = std::getenv("VEL_REQUIRE_KEYRING");
    if (required && std::string(required) == "1") FAIL() << "No prompting secret service: " << problem;
    GTEST_SKIP() << "No prompting secret service: " << problem;
  }
  static QStringList prompt() { return shownWindows({"--class", "gcr-prompter"}); }
};

}  // namespace

// The session ends while the desktop asks to unlock the keyring for the bot's start: the bot ends,
// and its log says that the remembered password was not read and the store left as it is, never
// that a password was not kept.
TEST_F(LockedAtStartTest, TheSessionsEndWhileTheUnlockQuestionIsOpenIsToldAsAReadGivenUp) {
  botChannels = QProcess::SeparateChannels;
  startBotWith({"-sp:vel5.bvp", "-sn:mybot", "-pw:secret"});
  ASSERT_TRUE(eventually([&] { return !prompt().isEmpty(); })) << "the desktop's prompt never came up";
  const std::string log = endWhileAsked(SIGTERM);
  EXPECT_EQ(log.find("was not kept"), std::string::npos) << log;
  EXPECT_NE(log.find("the password Password/Vel AIM Bot 2.0 was not read, and the desktop's password store "
                     "(keyring) was left as it is: the program ended before the store answered."),
            std::string::npos)
      << log;
  // The settings were saved as at any end; the password is not among them.
  EXPECT_EQ(aimbot::settings::get("SN"), "mybot");
  EXPECT_EQ(aimbot::settings::get("Password"), "");
  // The desktop keeps its question to unlock the keyring open after the program that asked it has
  // gone, and nothing the program has can withdraw it: the user closes it.
  const QStringList left = prompt();
  if (!left.isEmpty()) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", left.last(), "key", "Escape"});
    EXPECT_TRUE(eventually([&] { return prompt().isEmpty(); })) << "the desktop's prompt stayed";
  }
}
