// Warnings against the bot: the options for named warners, the anonymous-warner guess and the
// logger mode's ignore file.
#include <gtest/gtest.h>

#include "aimbot/logic/Warnings.h"
#include "tests/support/TempDir.h"

using namespace aimbot;

namespace {

struct Actions : WarningActions {
  std::vector<std::string> log;
  void warnUser(const std::string& name) override { log.push_back("warn " + name); }
  void status(const std::string& line) override { log.push_back(line); }
  void sendInstantMessage(const std::string& name, const std::string& text) override {
    log.push_back("im " + name + ": " + text);
  }
};

class WarningsTest : public ::testing::Test {
 protected:
  Actions actions;
  vel::calendar::DateTime now{2026, 3, 4, 14, 5, 30};
  Warnings warnings{actions, [this] { return now; }};
  testing_support::TempDir dir;
};

}  // namespace

TEST_F(WarningsTest, NamedWarningOptions) {
  const struct {
    const char* option;
    std::vector<std::string> log;
    bool ignored, warnedOnMessage;
  } cases[] = {
      {"1", {"The user bob has been placed on the permanent ignore list", "warn bob"}, true, false},
      {"2", {"The user bob has been placed on the permanent ignore list"}, true, false},
      {"3", {"warn bob"}, false, true},
      {"4", {}, false, false},
      {"5", {"warn bob"}, false, false},
      {"", {}, false, false},
  };
  for (const auto& c : cases) {
    Actions fresh;
    Warnings w(fresh, [this] { return now; });
    w.setWarnOption(c.option);
    w.onWarned("15", "bob");
    EXPECT_EQ(w.level(), 15);
    std::vector<std::string> expected{"Warning: bob has warned you. Your new warning level is 15%."};
    expected.insert(expected.end(), c.log.begin(), c.log.end());
    EXPECT_EQ(fresh.log, expected) << c.option;
    fresh.log.clear();
    const bool queued = w.onMessage("BOB");  // lists compare without regard to case
    EXPECT_EQ(queued, !c.ignored && !c.warnedOnMessage) << c.option;
    if (c.ignored) {
      EXPECT_EQ(fresh.log, std::vector<std::string>{"Messages from BOB are being ignored"});
    }
    if (c.warnedOnMessage) {
      EXPECT_EQ(fresh.log, std::vector<std::string>{"warn BOB"});
    }
  }
}

// A name is on a list as a whole name, in any case and spacing: one name inside another is not.
TEST_F(WarningsTest, TheIgnoreListHoldsWholeNames) {
  warnings.setWarnOption("2");
  warnings.onWarned("10", "bobby");
  warnings.onWarned("20", "bob");
  warnings.onWarned("30", "BOB");
  EXPECT_EQ(warnings.ignoreList(), " bobby  bob ");
  const struct {
    const char* sender;
    bool queued;
  } cases[] = {{"bob", false}, {"Bob", false}, {"B ob", false}, {"bobby", false},
               {"bo", true},   {"obb", true},  {"bobbyx", true}};
  for (const auto& c : cases) EXPECT_EQ(warnings.onMessage(c.sender), c.queued) << c.sender;
}

TEST_F(WarningsTest, GuessWeighsRecencyNegativityAndTime) {
  EXPECT_EQ(warnings.GuessWarner(), "");
  now.minute = 4;
  warnings.PushRecentTalker("grumpy", 2);
  now.minute = 5;
  EXPECT_EQ(warnings.GuessWarner(), "grumpy");  // 4 + 3.32, pushed a minute ago
  now.minute = 12;
  EXPECT_EQ(warnings.GuessWarner(), "");  // eight minute boundaries later
  now.minute = 5;
  warnings.PushRecentTalker("friendly", -1);  // 4 - 1.66 - 1 loses to 3 + 3.32
  EXPECT_EQ(warnings.GuessWarner(), "grumpy");
  for (int i = 0; i < 4; ++i) warnings.PushRecentTalker("calm" + std::to_string(i), 0);
  // grumpy is now sixth: -0.2 + 3.32 still beats calm3's 4 - 1; one place further it does not.
  EXPECT_EQ(warnings.GuessWarner(), "grumpy");
  warnings.PushRecentTalker("calm4", 0);
  EXPECT_EQ(warnings.GuessWarner(), "calm4");
  EXPECT_EQ(CountSubstring("aa", "aAaa"), 3);
  EXPECT_EQ(CountSubstring("x", ""), 0);
}

TEST_F(WarningsTest, AnonymousWarningsEscalateAgainstTheSameSuspect) {
  warnings.onWarned("5", "");
  EXPECT_EQ(actions.log, std::vector<std::string>{
                             "Warning: A user has warned you anonymously. Your new warning level is 5%."});
  warnings.PushRecentTalker("grumpy", 3);
  actions.log.clear();
  for (int i = 0; i < 5; ++i) warnings.onWarned(std::to_string(10 + i), "");
  const std::string warned = "Warning: A user has warned you anonymously. Your new warning level is ";
  const std::string guess = "Best guess on the identity of the warner is grumpy";
  EXPECT_EQ(actions.log,
            (std::vector<std::string>{
                warned + "10%.", guess, std::string("im grumpy: ") + Warnings::kFirstSuspectText,
                warned + "11%.", guess, std::string("im grumpy: ") + Warnings::kSecondSuspectText,
                warned + "12%.", guess, std::string("im grumpy: ") + Warnings::kThirdSuspectText,
                warned + "13%.", guess, "grumpy has been added to the ignore list", warned + "14%.", guess}));
  EXPECT_EQ(warnings.level(), 14);
  EXPECT_FALSE(warnings.onMessage("grumpy"));
  // However often the same suspect is guessed again, the list of guesses stops growing.
  for (int i = 0; i < 20; ++i) warnings.onWarned("15", "");
  EXPECT_EQ(CountSubstring(" grumpy ", warnings.suspectList()), 5);
}

TEST_F(WarningsTest, LoggerModeWarnsFourTimesAndKeepsTheIgnoreFile) {
  const auto file = dir / "VelIgnore.dat";
  dir.write("VelIgnore.dat", " olduser \r\n");
  warnings.setLoggerMode(true, file);
  warnings.onWarned("30", "bob");
  EXPECT_EQ(actions.log,
            (std::vector<std::string>{"Warning: bob has warned you. Your new warning level is 30%.",
                                      "warn bob", "warn bob", "warn bob", "warn bob",
                                      "The user bob has been placed on the permanent ignore list"}));
  EXPECT_EQ(dir.read("VelIgnore.dat"), " olduser \r\n bob \r\n");
  actions.log.clear();
  EXPECT_FALSE(warnings.onMessage("bob"));
  EXPECT_EQ(actions.log, (std::vector<std::string>{"Messages from bob are being ignored", "warn bob",
                                                   "warn bob", "warn bob", "warn bob"}));
  actions.log.clear();
  EXPECT_FALSE(warnings.onMessage("bob"));  // no longer the last warner: only ignored
  EXPECT_EQ(actions.log, std::vector<std::string>{"Messages from bob are being ignored"});
}
