// The bot over a real TCP connection to a TOC peer of our own on loopback.
#include <gtest/gtest.h>

#include <algorithm>

#include "aimbot/logic/AimBot.h"
#include "aimbot/logic/QtBotSocket.h"
#include "tests/support/CoreApplication.h"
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

struct EchoBrain : BotBrain {
  std::string GetBotResponse(const BotBrainCall& call, StateValues& values) override {
    values[ScriptMem2] += "|" + call.input;
    return "You said (" + call.input + ") after" + values[ScriptMem2];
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
  AimBot bot{windows, socket, brain, [] { return vel::calendar::DateTime{2026, 3, 4, 9, 15, 0}; }};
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

TEST_F(ConnectionTest, AWrongPasswordLogsError980AndStartsTheCountdown) {
  signOn("wrong");
  ASSERT_TRUE(waitFor([&] { return windows.countdown; }));
  EXPECT_TRUE(windows.logged("Authorization Error 980: Incorrect nickname or password."));
  // The server then closes the connection; the countdown still tells why.
  EXPECT_TRUE(waitFor([&] { return windows.logged("ERROR: The TOC server closed the connection."); }));
  EXPECT_EQ(bot.countdown().message(), "Authorization Error 980: Incorrect nickname or password.");
  EXPECT_FALSE(peer.signedOn());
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
    EXPECT_NE(
        message.find("server " + c.host + ", port " + std::to_string(c.port) + "; it is set under Options"),
        std::string::npos)
        << message;
  }
}
