// The conversation log's blocks and the reconnect countdown.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "aimbot/logic/ChatLog.h"
#include "tests/support/TempDir.h"

using namespace aimbot;

// Worked count: each line adds 101 characters. Forty lines (4040) stay buffered; the 41st brings
// the total to 4141, and the whole buffer is then written at once.
TEST(ChatLog, NothingIsWrittenBeforeABlockFillsOrTheWindowCloses) {
  testing_support::TempDir dir;
  ChatLog log;
  log.setPath((dir / "Chat.TXT").string());
  const std::string line(99, 'x');  // 101 characters with its line end
  for (int i = 0; i < 40; ++i) log.AppendChatLog(line);
  // The file is not even created until the first block is written.
  EXPECT_FALSE(std::filesystem::exists(dir / "Chat.TXT"));
  log.AppendChatLog(line);  // 4141 characters: written as one block
  EXPECT_TRUE(log.buffer().empty());
  std::string expected;
  for (int i = 0; i < 41; ++i) expected += line + "\r\n";
  EXPECT_EQ(dir.read("Chat.TXT"), expected);
  log.AppendChatLog("last");
  log.flush();
  // Flushing writes the buffered lines and then one more line end.
  EXPECT_EQ(dir.read("Chat.TXT"), expected + "last\r\n\r\n");  // a short buffer keeps its line end
  log.flush();                                                 // an empty buffer adds an empty line
  EXPECT_EQ(dir.read("Chat.TXT"), expected + "last\r\n\r\n\r\n");
}

TEST(ChatLog, PathsThatDoNotLog) {
  testing_support::TempDir dir;
  ChatLog log;
  // With this path nothing is written, not even on flush.
  log.setPath((dir / "chat.log").string());
  log.AppendChatLog("hello");
  log.flush();
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  // Only the exact text "True" turns logging on; "true" and "False" both give an empty path.
  EXPECT_EQ(ChatLog::logPath("/x/ChatLog.txt", "True"), "/x/ChatLog.txt");
  EXPECT_EQ(ChatLog::logPath("/x/ChatLog.txt", "true"), "");
  EXPECT_EQ(ChatLog::logPath("/x/ChatLog.txt", "False"), "");
}

namespace {
// A Qt message handler is a plain function pointer and cannot capture, so the warnings it records
// live in a namespace-level vector.
std::vector<std::string> botWarnings;
void recordBotWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && std::string_view(context.category) == "vel.aimbot")
    botWarnings.push_back(text.toStdString());
}
}  // namespace

TEST(ChatLog, ALogFileThatCannotBeWrittenIsWarnedOfInTheBotsCategory) {
  testing_support::TempDir dir;
  ChatLog log;
  log.setPath((dir / "missing folder" / "Chat.txt").string());
  botWarnings.clear();
  // The previous handler is put back before any assertion runs, so a failing ASSERT cannot leave
  // this handler installed for later tests.
  const QtMessageHandler old = qInstallMessageHandler(recordBotWarning);
  log.AppendChatLog("hello");
  log.flush();
  qInstallMessageHandler(old);
  // The buffer is emptied even though the write failed, and exactly one warning names the file.
  EXPECT_TRUE(log.buffer().empty());
  ASSERT_EQ(botWarnings.size(), 1u);
  EXPECT_NE(botWarnings[0].find("Chat.txt could not be written"), std::string::npos) << botWarnings[0];
}

// tick returns true only when the countdown reaches its end, which is when the caller should sign
// on again.
TEST(RetryCountdown, CountsDownSignsOnAndStopsOnOk) {
  RetryCountdown countdown;
  countdown.start("Authorization Error 980: Incorrect nickname or password.");
  EXPECT_EQ(countdown.label(), "Will retry in 600 seconds");
  EXPECT_FALSE(countdown.tick());
  EXPECT_EQ(countdown.label(), "Will retry in 599 seconds");
  // The first message is kept and counter stays at 1, although the label reads 600 again.
  countdown.start("ERROR: another");  // a second line does not restart it
  EXPECT_EQ(countdown.label(), "Will retry in 600 seconds");
  EXPECT_EQ(countdown.counter(), 1);
  EXPECT_EQ(countdown.message(), "Authorization Error 980: Incorrect nickname or password.");
  // Worked count: this starts at 1 for the tick above and counts every tick that returns false.
  // The total of 599 means the 600th tick is the one that returns true.
  int ticks = 1;
  while (!countdown.tick()) ++ticks;
  EXPECT_EQ(ticks, 599);
  EXPECT_FALSE(countdown.running());
  // Once finished, the countdown stops and its label shows 600 again.
  EXPECT_EQ(countdown.label(), "Will retry in 600 seconds");

  countdown.start("ERROR: again");
  for (int i = 0; i < 590; ++i) countdown.tick();
  // ok stops the countdown early, and a later start begins with counter at 0.
  countdown.ok();  // ten seconds before the end
  EXPECT_FALSE(countdown.running());
  EXPECT_FALSE(countdown.tick());
  countdown.start("ERROR: later");
  EXPECT_EQ(countdown.counter(), 0);
}
