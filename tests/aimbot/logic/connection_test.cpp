// The bot over a real TCP connection to a TOC peer of our own on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "aimbot/logic/AimBot.h"
#include "aimbot/logic/QtBotSocket.h"
#include "base/Text.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/TempDir.h"
#include "tests/support/TocPeer.h"

using namespace aimbot;
using testing_support::TocPeer;
using testing_support::waitFor;

namespace {

// The windows as the bot sees them: which is shown, and the activity log.
struct Windows : BotHost {
  bool loaded = false, visible = false, countdown = false;
  std::vector<std::string> activityLog;
  AimBot* bot = nullptr;
  bool botWindowVisible() override { return visible; }
  void loadBotWindow() override { loaded = true; }
  void showBotWindow() override { visible = true; }
  void unloadBotWindow() override {
    loaded = visible = false;
    bot->botWindowClosed();
  }
  void countdownStarted() override { countdown = true; }
  void activity(Entry, const std::string& header, const std::string& text) override {
    activityLog.push_back(header + text);
  }
  bool logged(const std::string& line) const {
    return std::find(activityLog.begin(), activityLog.end(), line) != activityLog.end();
  }
};

// Answers with what it was told; with learning on it keeps a file for each sender in its folder,
// as the shipped brain does.
struct EchoBrain : BotBrain {
  std::vector<std::string> asked;  // who the brain answered, in order
  std::filesystem::path learnedFolder;
  std::string GetBotResponse(const BotBrainCall& call, ScriptState& values) override {
    asked.push_back(call.userName);
    if (!learnedFolder.empty() && !call.learnLevel.empty())
      std::ofstream(learnedFolder / (call.userName + "user.brn"), std::ios::app) << call.input << "\n";
    values.ScriptMem2 += "|" + call.input;
    return "You said (" + call.input + ") after" + values.ScriptMem2;
  }
};

class ConnectionTest : public ::testing::Test {
 protected:
  ConnectionTest() {
    windows.bot = &bot;
    socket.setBot(&bot);
  }
  void signOn(const char* password = "secret") {
    bot.signOn("My Bot", password, "127.0.0.1", peer.port(), 500, 4);
  }
  std::vector<std::string> sentTo() const {
    std::vector<std::string> logged;
    for (const std::string& entry : windows.activityLog)
      if (const size_t at = entry.find("] To "); entry.starts_with("[") && at != std::string::npos)
        logged.push_back(entry.substr(at + 5, entry.find(": ", at) - at - 5));
    return logged;
  }
  int countCommands(const std::string& command) const {
    const auto all = peer.commands();
    return static_cast<int>(std::count(all.begin(), all.end(), command));
  }
  std::vector<std::string> imsSent() const {
    std::vector<std::string> names;
    for (const std::string& command : peer.commands())
      if (command.starts_with("toc_send_im "))
        names.push_back(command.substr(12, command.find(' ', 12) - 12));
    return names;
  }
  bool commandSent(const std::string& command) {
    return waitFor([&] {
      auto all = peer.commands();
      return std::find(all.begin(), all.end(), command) != all.end();
    });
  }

  QCoreApplication& app = testing_support::coreApplication();
  TocPeer peer;
  Windows windows;
  EchoBrain brain;
  QtBotSocket socket;
  vel::calendar::DateTime now{2026, 3, 4, 9, 15, 0};
  AimBot bot{windows, socket, brain, [this] { return now; }};
};

}  // namespace

TEST_F(ConnectionTest, SignsOnTakesTheConfigurationAndAnswersEachSender) {
  signOn();
  ASSERT_TRUE(commandSent("toc_set_config {m 4}")) << testing::PrintToString(peer.commands());
  EXPECT_TRUE(peer.signedOn());
  EXPECT_EQ(peer.signOnName(), "mybot");
  EXPECT_EQ(peer.frames().front().sequence, 501);
  EXPECT_TRUE(windows.visible);
  EXPECT_EQ(bot.session().nick(), "My Bot");
  EXPECT_TRUE(windows.logged("Setting profile."));
  // The log names the server the settings chose.
  EXPECT_TRUE(windows.logged("Connection to the TOC server 127.0.0.1 has been established."));
  EXPECT_TRUE(windows.logged("Connected to the TOC server 127.0.0.1. Ready to receive configuration."));

  // Two frames in one write arrive in one read or several: both are handled, in order.
  peer.sendRaw(TocPeer::frame(2, 1, "IM_IN:alice:F:<HTML>Hi $there</HTML>") +
               TocPeer::frame(2, 2, "IM_IN:bob:F:hello"));
  ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 2; }))
      << testing::PrintToString(windows.activityLog);
  EXPECT_TRUE(windows.logged("[9:15:00 AM] From alice: Hi $there"));
  bot.tick();
  bot.tick();
  peer.sendInstantMessage("alice", "again");
  ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 1; }));
  bot.tick();
  EXPECT_TRUE(commandSent("toc_send_im alice \"<HTML>You said \\(Hi \\$there\\) after|Hi \\$there</HTML>\""));
  EXPECT_TRUE(commandSent("toc_send_im bob \"<HTML>You said \\(hello\\) after|hello</HTML>\""));
  EXPECT_TRUE(commandSent("toc_send_im alice \"<HTML>You said \\(again\\) after|Hi \\$there|again</HTML>\""));

  bot.botWindowLoaded("5", "1", "");
  peer.send("EVILED:40:bob");
  EXPECT_TRUE(commandSent("toc_evil bob norm"));
  EXPECT_EQ(bot.warnings().level(), 40);
  EXPECT_FALSE(windows.countdown);
}

TEST_F(ConnectionTest, TheServerClosingTheConnectionStartsTheCountdown) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  peer.closeClient();
  ASSERT_TRUE(waitFor([&] { return windows.countdown; }));
  EXPECT_FALSE(windows.visible);
  EXPECT_EQ(bot.countdown().message(), "ERROR: The TOC server closed the connection.");
  EXPECT_TRUE(bot.countdown().running());
}

TEST_F(ConnectionTest, AWrongPasswordStopsTheRetriesAndSaysSo) {
  signOn("wrong");
  ASSERT_TRUE(waitFor([&] { return windows.countdown; }));
  EXPECT_TRUE(windows.logged("Authorization Error 980: Incorrect nickname or password."));
  EXPECT_TRUE(windows.logged(
      "The server refused the screen name or password, so the bot will not sign on again by itself."));
  // The server then closes the connection; no countdown starts, and the frame still tells why.
  EXPECT_TRUE(waitFor([&] { return windows.logged("ERROR: The TOC server closed the connection."); }));
  EXPECT_FALSE(bot.countdown().running());
  EXPECT_EQ(bot.countdown().message(), "Authorization Error 980: Incorrect nickname or password.");
  EXPECT_EQ(bot.countdown().label(), RetryCountdown::kRefusedLabel);
  EXPECT_FALSE(peer.signedOn());

  // The user signs on again with the right password: a later failure counts down as usual.
  signOn("secret");
  ASSERT_TRUE(commandSent("toc_init_done"));
  peer.closeClient();
  ASSERT_TRUE(waitFor([&] { return bot.countdown().running(); }));
  EXPECT_EQ(bot.countdown().seconds(), 600);
}

// Each failure to sign on doubles the wait, up to a cap; "connecting too frequently" doubles it once
// more; a good sign-on starts again from 600 seconds.
TEST_F(ConnectionTest, RepeatedFailuresAndTooFrequentConnectionsBackOff) {
  const struct {
    const char* refusal;
    std::vector<int> waits;
  } cases[] = {
      {"989", {600, 1200, 2400, 4800, 4800}},
      {"983", {1200, 4800, 4800}},
  };
  for (const auto& c : cases) {
    peer.refuseSignOns(c.refusal);
    for (int seconds : c.waits) {
      signOn();
      ASSERT_TRUE(waitFor([&] { return bot.countdown().running() && !peer.clientConnected(); })) << c.refusal;
      EXPECT_EQ(bot.countdown().seconds(), seconds) << c.refusal;
      // After the first failure the label says that the wait grows.
      EXPECT_EQ(bot.countdown().label(), "Will retry in " + std::to_string(seconds) + " seconds" +
                                             (seconds > 600 ? RetryCountdown::kDoublingNote : ""));
      int ticks = 1;
      while (!bot.countdown().tick()) ++ticks;
      EXPECT_EQ(ticks, seconds) << c.refusal;
    }
    peer.refuseSignOns("");
    signOn();
    ASSERT_TRUE(waitFor([&] { return windows.visible; })) << c.refusal;
    peer.closeClient();
    ASSERT_TRUE(waitFor([&] { return bot.countdown().running(); }));
    EXPECT_EQ(bot.countdown().seconds(), 600) << c.refusal;
    while (!bot.countdown().tick()) {
    }
    signOn();  // and stays signed on
    ASSERT_TRUE(waitFor([&] { return windows.visible; })) << c.refusal;
  }
}

// Messages queued when the server closes the connection are neither answered nor logged as sent
// while the bot is off line; after the next sign-on each is answered once.
TEST_F(ConnectionTest, TheQueueWaitsWhileDisconnectedAndIsAnsweredAfterTheReconnect) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  for (const char* sender : {"alice", "bob", "carol"}) peer.sendInstantMessage(sender, "are you there?");
  ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 3; }));
  peer.closeClient();
  ASSERT_TRUE(waitFor([&] { return windows.countdown; }));
  for (int i = 0; i < 6; ++i) bot.tick();
  bot.SendInstantMessage("dave", "typed by hand");
  EXPECT_TRUE(sentTo().empty()) << testing::PrintToString(windows.activityLog);
  EXPECT_TRUE(brain.asked.empty());
  EXPECT_TRUE(bot.engine().records().empty());  // no sender's state moved on
  EXPECT_EQ(bot.engine().queue().count(), 3u);
  EXPECT_TRUE(windows.logged("3 queued messages wait until the bot is signed on again."));
  EXPECT_TRUE(windows.logged("The message to dave was not sent: the bot is not signed on."));

  signOn();
  ASSERT_TRUE(waitFor([&] { return windows.visible; }));
  for (int i = 0; i < 3; ++i) bot.tick();
  ASSERT_TRUE(waitFor([&] { return imsSent().size() == 3; })) << testing::PrintToString(peer.commands());
  const std::vector<std::string> all{"alice", "bob", "carol"};
  EXPECT_EQ(imsSent(), all);
  EXPECT_EQ(sentTo(), all);
  EXPECT_EQ(brain.asked, all);
}

// The server echoing the bot's own messages (under any spelling of its screen name) and away
// messages never get an answer; they are logged, and an ordinary message still is answered.
TEST_F(ConnectionTest, NeverAnswersItselfNorAnAutomaticResponse) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  const struct {
    const char* message;
    const char* line;
  } cases[] = {
      {"IM_IN:My Bot:F:<HTML>hello</HTML>", "Not answered: the message came from the bot's own screen name."},
      {"IM_IN:MYBOT:F:hello", "Not answered: the message came from the bot's own screen name."},
      {"IM_IN: my  BOT :F:hello", "Not answered: the message came from the bot's own screen name."},
      {"IM_IN:alice:T:I am away from my computer",
       "Not answered: the message from alice is an automatic response."},
      {"IM_IN:bob:t:Back at five", "Not answered: the message from bob is an automatic response."},
  };
  for (const auto& c : cases) {
    windows.activityLog.clear();
    peer.send(c.message);
    EXPECT_TRUE(waitFor([&] { return windows.logged(c.line); }))
        << c.message << "\n"
        << testing::PrintToString(windows.activityLog);
    EXPECT_EQ(bot.engine().queue().count(), 0u) << c.message;
  }
  peer.sendInstantMessage("alice", "and now by hand");
  ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 1; }));
  for (int i = 0; i < 3; ++i) bot.tick();
  EXPECT_EQ(brain.asked, std::vector<std::string>{"alice"});
}

TEST_F(ConnectionTest, AMalformedStreamClosesTheConnectionWithAnErrorLine) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  windows.visible = true;
  peer.sendRaw(std::string("*\x02\x00\x01\xff\xff", 6));  // longer than any server frame
  ASSERT_TRUE(waitFor([&] { return windows.countdown; }));
  EXPECT_EQ(bot.countdown().message(), "ERROR: The TOC server sent a frame longer than 8192 bytes.");
  EXPECT_TRUE(waitFor([&] { return !peer.clientConnected(); }));
}

TEST_F(ConnectionTest, AnOverlongReplyIsShortenedToFitAndLoggedSo) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  bot.SendInstantMessage("alice", std::string(2100, 'z') + "<Tormelin>");
  ASSERT_TRUE(waitFor([&] { return peer.commands().back().rfind("toc_send_im alice", 0) == 0; }))
      << testing::PrintToString(windows.activityLog);
  EXPECT_EQ(peer.frames().back().data.size(), 2048u);
  EXPECT_TRUE(windows.logged(
      "The message to alice was shortened from 2100 to 2014 characters to fit the server's limit."))
      << testing::PrintToString(windows.activityLog);
}

TEST_F(ConnectionTest, AServerThatCannotBeReachedIsNamedWithItsPort) {
  int closedPort = 0;
  {
    TocPeer gone;
    closedPort = gone.port();
  }
  const struct {
    std::string host;
    int port;
  } cases[] = {{"no-such-host.invalid", 5190}, {"127.0.0.1", closedPort}};
  for (const auto& c : cases) {
    windows.countdown = false;
    bot.countdown().ok();
    bot.signOn("My Bot", "secret", c.host, c.port, 500, 4);
    ASSERT_TRUE(waitFor([&] { return windows.countdown; })) << c.host;
    const std::string message = bot.countdown().message();
    EXPECT_EQ(message.rfind("ERROR: ", 0), 0u) << message;
    // The socket's own error number means nothing to the user.
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(message[7]))) << message;
    EXPECT_NE(
        message.find("server " + c.host + ", port " + std::to_string(c.port) + "; it is set under Options"),
        std::string::npos)
        << message;
  }
}

// A flood of warnings is warned back at most a few times a minute to one user and in all; the
// limit lifts a minute later.
TEST_F(ConnectionTest, WarningsBackAreLimitedPerUserAndInAll) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  bot.botWindowLoaded("5", "1", "");  // warn back for every warning
  for (int i = 0; i < 30; ++i) peer.send("EVILED:10:bob");
  for (int i = 0; i < 30; ++i) peer.send("EVILED:10:user" + std::to_string(i));
  ASSERT_TRUE(waitFor(
      [&] { return windows.logged("Warning: user29 has warned you. Your new warning level is 10%."); }));
  const auto all = peer.commands();
  const int sent = static_cast<int>(
      std::count_if(all.begin(), all.end(), [](const std::string& c) { return c.starts_with("toc_evil "); }));
  EXPECT_EQ(countCommands("toc_evil bob norm"), Warnings::kWarnsPerUser);
  EXPECT_EQ(sent, Warnings::kWarnsInAll);
  EXPECT_EQ(std::count(windows.activityLog.begin(), windows.activityLog.end(), Warnings::kHeldBackText), 1);

  now.minute += 1;
  now.second += 1;
  peer.send("EVILED:10:bob");
  EXPECT_TRUE(waitFor([&] { return countCommands("toc_evil bob norm") == Warnings::kWarnsPerUser + 1; }));
}

// After "alice" and then "ali" warn, both are ignored under any spelling of their own name, and a
// name that only holds one of them still is answered.
TEST_F(ConnectionTest, TheIgnoreListMatchesWholeNamesInAnyCase) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  bot.botWindowLoaded("2", "1", "");  // ignore warners
  peer.send("EVILED:10:alice");
  peer.send("EVILED:20:ali");
  ASSERT_TRUE(
      waitFor([&] { return windows.logged("The user ali has been placed on the permanent ignore list"); }));
  const struct {
    const char* sender;
    bool ignored;
  } cases[] = {{"ali", true},   {"ALI", true},   {"A li", true},
               {"Alice", true}, {"alic", false}, {"aliw", false}};
  for (const auto& c : cases) {
    const size_t queued = bot.engine().queue().count();
    peer.sendInstantMessage(c.sender, "hi");
    const std::string ignored = std::string("Messages from ") + c.sender + " are being ignored";
    if (c.ignored)
      EXPECT_TRUE(waitFor([&] { return windows.logged(ignored); })) << c.sender;
    else
      EXPECT_TRUE(waitFor([&] { return bot.engine().queue().count() == queued + 1; })) << c.sender;
    EXPECT_EQ(bot.engine().queue().count(), queued + (c.ignored ? 0 : 1)) << c.sender;
  }
}

// With learning on, only so many senders may learn (each gets a learned file), and only so many
// conversations are kept: the one answered longest ago is given up. Each limit is logged once.
TEST_F(ConnectionTest, LearningAndConversationRecordsAreBounded) {
  testing_support::TempDir folder;
  brain.learnedFolder = folder.path();
  bot.engine().setLimits(4, 3);
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  bot.botWindowLoaded("1", "5", "");
  const std::vector<std::string> senders{"s1", "s2", "s3", "s4", "s5", "s6", "s2"};
  for (const std::string& sender : senders) {
    peer.sendInstantMessage(sender, "the sky is blue");
    ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 1; })) << sender;
    bot.tick();
    ASSERT_TRUE(bot.engine().queue().empty()) << sender;
  }
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 3);
  for (const char* learner : {"s1", "s2", "s3"})
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string(learner) + "user.brn")));
  std::vector<std::string> kept;
  for (const auto& record : bot.engine().records()) kept.push_back(record.Name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"s2", "s4", "s5", "s6"}));
  const std::string learnedLine =
      "The brain has learned from 3 people in this session; others are answered without learning.";
  const std::string recordsLine =
      "The bot now keeps the conversations of the 4 people it answered last; older ones are given up.";
  EXPECT_EQ(std::count(windows.activityLog.begin(), windows.activityLog.end(), learnedLine), 1);
  EXPECT_EQ(std::count(windows.activityLog.begin(), windows.activityLog.end(), recordsLine), 1);
}

// What a partner writes stays on its own line of the logs: a line end in the message (raw, or as
// a character reference) cannot start a line that looks like one the bot sent, and no control
// character (a terminal's escape, the bell) reaches the log file or the activity log; they show as
// blanks. The brain's echo of them goes out the same way.
TEST_F(ConnectionTest, AMessageCannotForgeALogLineNorCarryControlCharacters) {
  testing_support::TempDir folder;
  const std::filesystem::path log = folder.path() / "chat.txt";
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  bot.botWindowLoaded("1", "1", log.string());
  const struct {
    const char* sender;
    std::string text;
    const char* shown;
  } cases[] = {
      {"alice", "hi&#13;&#10;[9:15:00 AM] To carol: forged",
       "[9:15:00 AM] From alice: hi  [9:15:00 AM] To carol: forged"},
      {"bob", "hi\r\n[9:15:00 AM] To carol: raw", "[9:15:00 AM] From bob: hi  [9:15:00 AM] To carol: raw"},
      {"dave", "&#27;[2J&#x1B;]0;title&#7;bell\x1b\x07!", "[9:15:00 AM] From dave:  [2J ]0;title bell  !"},
      {"er\rin", "hello", "[9:15:00 AM] From er in: hello"},
  };
  for (const auto& c : cases) {
    peer.sendInstantMessage(c.sender, c.text);
    ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 1; })) << c.sender;
    EXPECT_TRUE(windows.logged(c.shown)) << testing::PrintToString(windows.activityLog);
    bot.tick();
  }
  ASSERT_TRUE(waitFor([&] { return imsSent().size() == std::size(cases); }))
      << testing::PrintToString(imsSent());
  for (const std::string& entry : windows.activityLog)
    for (char ch : entry)
      ASSERT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << testing::PrintToString(entry);
  bot.botWindowClosed();
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(text.find("From alice: hi  [9:15:00 AM] To carol: forged"), std::string::npos) << text;
  for (const std::string& line : vel::split(text, "\r\n")) {
    EXPECT_FALSE(line.starts_with("[9:15:00 AM] To carol")) << "a forged line: " << line;
    for (char ch : line)
      ASSERT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << testing::PrintToString(line);
  }
}

// The server's text in the bot's other status lines (the argument of an ERROR, the name and level
// of a warning, the names the warning handling logs) stays on its own line the same way: control
// characters show as blanks in the activity log and the log file.
TEST_F(ConnectionTest, ServerTextInStatusLinesCarriesNoControlCharacters) {
  testing_support::TempDir folder;
  const std::filesystem::path log = folder.path() / "ChatLog.txt";
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  bot.botWindowLoaded("1", "1", log.string());  // warn back, then ignore
  // A partner with a bell in the name talks with the bot first: the later guess names it.
  peer.sendInstantMessage("da\x07ve", "hello");
  ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 1; }));
  bot.tick();
  const struct {
    std::string message;
    std::vector<std::string> lines;
  } cases[] = {
      {"ERROR:901:ev\ril\x1b[2J", {"General Error 901: ev il [2J is not currently available."}},
      {"ERROR:902:a\r\n[9:15:00 AM] To carol: forged",
       {"General Error 902: Warning of a  [9:15:00 AM] To carol: forged is not currently available."}},
      {"ERROR:950:r\toom", {"Chat Error 950: Chat in r oom is unavailable."}},
      {"ERROR:960:a\nb", {"IM/Info Error 960: You are sending messages too fast to a b."}},
      {"ERROR:961:a\x7f", {"IM/Info Error 961: You missed a message from a  because it was too big."}},
      {"ERROR:962:\x1b", {"IM/Info Error 962: You missed a a message from   because it was sent too fast."}},
      {"ERROR:979:\x08x", {"Directory Error 979: Failure unknown  x."}},
      {"ERROR:989:\x07x", {"Authorization Error 989: An unknown signon error has occurred  x."}},
      {"EVILED:1\x1b"
       "0:bo\r\nb",
       {"Warning: bo  b has warned you. Your new warning level is 1 0%.",
        "The user bo  b has been placed on the permanent ignore list", "A warning has been issued to bo  b"}},
      {"IM_IN:bo\r\nb:F:hi", {"Messages from bo  b are being ignored"}},
      {"IM_IN:e\x1bve:T:away", {"Not answered: the message from e ve is an automatic response."}},
      {"EVILED:20\r:",
       {"Warning: A user has warned you anonymously. Your new warning level is 20 %.",
        "Best guess on the identity of the warner is da ve"}},
      // The connection goes; an answer to the partner named with a bell is then not sent.
      {"", {"The message to da ve was not sent: the bot is not signed on."}},
  };
  for (const auto& c : cases) {
    windows.activityLog.clear();
    if (!c.message.empty()) {
      peer.send(c.message);
    } else {
      windows.countdown = false;
      peer.closeClient();
      ASSERT_TRUE(waitFor([&] { return windows.countdown; }));
      bot.SendInstantMessage("da\x07ve", "are you still there?");
    }
    for (const std::string& line : c.lines)
      EXPECT_TRUE(waitFor([&] { return windows.logged(line); }))
          << testing::PrintToString(c.message) << " " << testing::PrintToString(windows.activityLog);
    for (const std::string& entry : windows.activityLog)
      for (char ch : entry)
        EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << testing::PrintToString(entry);
  }
  bot.botWindowClosed();
  std::ifstream in(log, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_NE(text.find("Best guess on the identity of the warner is da ve"), std::string::npos) << text;
  for (const std::string& line : vel::split(text, "\r\n")) {
    EXPECT_FALSE(line.starts_with("[9:15:00 AM] To carol")) << "a forged line: " << line;
    for (char ch : line)
      ASSERT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << testing::PrintToString(line);
  }
}

// A server that floods the bot with messages it does not know: each is logged by its name and a
// bounded excerpt, the same name at most once a minute (however late within the minute the next
// comes) with the count of those in between, and a flood of ever new names is counted together;
// the logs stay small.
TEST_F(ConnectionTest, UnknownServerMessagesAreLoggedBoundedAndAtMostOnceAMinute) {
  testing_support::TempDir folder;
  const std::filesystem::path log = folder.path() / "chat.txt";
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  bot.botWindowLoaded("1", "1", log.string());
  const size_t before = windows.activityLog.size();
  const std::string junk(990, 'j');
  std::string burst;
  for (int i = 0; i < 500; ++i) burst += TocPeer::frame(2, i, "UPDATE_BUDDY:" + junk);
  peer.sendRaw(burst);
  peer.send("NICK:marker");
  ASSERT_TRUE(waitFor([&] { return bot.session().nick() == "marker"; }));
  auto linesOf = [&](const std::string& start) {
    std::vector<std::string> found;
    for (size_t i = before; i < windows.activityLog.size(); ++i)
      if (windows.activityLog[i].starts_with(start)) found.push_back(windows.activityLog[i]);
    return found;
  };
  const std::string head = "UPDATE_BUDDY command received and ignored: ";
  ASSERT_EQ(linesOf(head), std::vector<std::string>{head + std::string(120, 'j') + "..."});

  // Within the minute, whatever part of it has gone, none is logged; they are counted.
  for (int second : {1, 30, 59}) {
    now.second = second;
    peer.send("update_buddy:bob:F");
    peer.send("NICK:marker " + std::to_string(second));
    ASSERT_TRUE(waitFor([&] { return bot.session().nick() == "marker " + std::to_string(second); }));
    EXPECT_EQ(linesOf(head).size(), 1u) << second << " seconds on: " << testing::PrintToString(linesOf(head));
  }

  now.minute += 1;  // a minute later the next one is logged with the count of those in between
  now.second = 0;
  peer.send("update_buddy:alice:T");
  ASSERT_TRUE(waitFor([&] { return linesOf(head).size() == 2; }));
  EXPECT_EQ(linesOf(head).back(), head + "alice:T (and 502 more since the last one logged)");

  // Ever new names: the first few each once, the rest together.
  burst.clear();
  for (int i = 0; i < 1000; ++i) burst += TocPeer::frame(2, i, "NEW" + std::to_string(i) + ":" + junk);
  peer.sendRaw(burst);
  peer.send("NICK:second marker");
  ASSERT_TRUE(waitFor([&] { return bot.session().nick() == "second marker"; }));
  EXPECT_EQ(linesOf("NEW").size(), 16u) << testing::PrintToString(linesOf("NEW"));
  bot.botWindowClosed();
  EXPECT_LT(std::filesystem::file_size(log), 10000u);
}

// A message without a sender has no one to answer: it is ignored and logged once.
TEST_F(ConnectionTest, AMessageWithoutASenderIsIgnoredAndLoggedOnce) {
  signOn();
  ASSERT_TRUE(commandSent("toc_init_done"));
  const std::string line =
      "A message without a sender's screen name was ignored; such messages are not logged again.";
  for (const char* message : {"IM_IN::F:hello", "IM_IN:  :F:hello again", "IM_IN::F:and again"})
    peer.send(message);
  peer.sendInstantMessage("alice", "hello");
  ASSERT_TRUE(waitFor([&] { return bot.engine().queue().count() == 1; }));
  for (int i = 0; i < 3; ++i) bot.tick();
  ASSERT_TRUE(commandSent("toc_send_im alice \"<HTML>You said \\(hello\\) after|hello</HTML>\""));
  EXPECT_EQ(imsSent(), std::vector<std::string>{"alice"});
  EXPECT_EQ(std::count(windows.activityLog.begin(), windows.activityLog.end(), line), 1)
      << testing::PrintToString(windows.activityLog);
}
