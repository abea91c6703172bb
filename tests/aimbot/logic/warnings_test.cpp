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
  EXPECT_EQ(dir.read("VelIgnore.dat"), " olduser  bob \r\n");
  actions.log.clear();
  EXPECT_FALSE(warnings.onMessage("bob"));
  EXPECT_EQ(actions.log, (std::vector<std::string>{"Messages from bob are being ignored", "warn bob",
                                                   "warn bob", "warn bob", "warn bob"}));
  actions.log.clear();
  EXPECT_FALSE(warnings.onMessage("bob"));  // no longer the last warner: only ignored
  EXPECT_EQ(actions.log, std::vector<std::string>{"Messages from bob are being ignored"});
}

// Warnings back count for one minute: a warning sent 60 seconds ago no longer holds the next one.
TEST_F(WarningsTest, WarningsBackAreHeldForOneMinuteExactly) {
  warnings.setWarnOption("5");
  for (int i = 0; i < Warnings::kWarnsInAll; ++i) warnings.onWarned("10", "user" + std::to_string(i));
  auto warnedBack = [&](const std::string& name) {
    return std::count(actions.log.begin(), actions.log.end(), "warn " + name) == 1;
  };
  EXPECT_TRUE(warnedBack("user0"));
  now.minute = 6;
  now.second = 29;  // 59 seconds after the first twenty
  warnings.onWarned("10", "early");
  EXPECT_FALSE(warnedBack("early"));
  EXPECT_EQ(actions.log.back(), Warnings::kHeldBackText);
  now.second = 30;  // 60 seconds after
  warnings.onWarned("10", "intime");
  EXPECT_TRUE(warnedBack("intime"));
}

// Every warner may end on the ignore list: the list keeps the newest names up to its bound, finds
// each at once, and says once that older names leave it.
TEST_F(WarningsTest, TheIgnoreListIsBoundedAndKeepsTheNewestNames) {
  const size_t bound = NameList::kMaxNames;
  warnings.setWarnOption("2");
  const size_t warners = bound + 1000;
  for (size_t i = 0; i < warners; ++i) warnings.onWarned("10", "Warner " + std::to_string(i));
  const std::string list = warnings.ignoreList();
  const std::string full = "The ignore list holds " + std::to_string(bound) +
                           " names, its most: for each name added now, the one added longest ago leaves it.";
  EXPECT_EQ(std::count(actions.log.begin(), actions.log.end(), full), 1);
  // A blank, the name (with a blank of its own) and a blank per entry.
  EXPECT_EQ(std::count(list.begin(), list.end(), ' '), static_cast<long>(3 * bound));
  EXPECT_EQ(list.rfind(" Warner 1000 ", 0), 0u) << list.substr(0, 40);
  actions.log.clear();
  EXPECT_FALSE(warnings.onMessage("warner" + std::to_string(warners - 1)));
  EXPECT_FALSE(warnings.onMessage("WARNER 1000"));
  EXPECT_TRUE(warnings.onMessage("Warner 999"));
  EXPECT_TRUE(warnings.onMessage("Warner"));
}

// In logger mode an ignore file of more names than the bound keeps the newest, in its form.
TEST_F(WarningsTest, AnOverlongIgnoreFileKeepsItsNewestNames) {
  std::string text;
  for (size_t i = 0; i < NameList::kMaxNames + 10; ++i) text += " user" + std::to_string(i) + " ";
  dir.write("VelIgnore.dat", text + "\r\n");
  warnings.setLoggerMode(true, dir / "VelIgnore.dat");
  warnings.loadIgnoreFile();
  EXPECT_TRUE(warnings.onMessage("user9"));
  EXPECT_FALSE(warnings.onMessage("user10"));
  warnings.onWarned("30", "newcomer");
  const std::string saved = dir.read("VelIgnore.dat");
  EXPECT_EQ(saved.rfind(" user11  user12 ", 0), 0u) << saved.substr(0, 40);
  EXPECT_TRUE(saved.ends_with(" user" + std::to_string(NameList::kMaxNames + 9) + "  newcomer \r\n"));
  EXPECT_FALSE(warnings.onMessage("newcomer"));
}

TEST(NameList, FindsWholeNamesInAnyCaseAndSpacingAndReadsTheFileForm) {
  NameList list;
  list.setText(" olduser \r\n Bob Smith  carol\r\n\r\n  dave ");
  EXPECT_EQ(list.text(), " olduser  Bob Smith  carol  dave ");
  EXPECT_EQ(list.size(), 4u);
  const struct {
    const char* name;
    bool listed;
  } cases[] = {{"OldUser", true}, {"bobsmith", true}, {"Bob  Smith", true}, {"smith", false},
               {"caro", false},   {"carol2", false},  {"", false},          {" ", false}};
  for (const auto& c : cases) EXPECT_EQ(list.contains(c.name), c.listed) << c.name;
  EXPECT_FALSE(list.add("CAROL"));
  EXPECT_FALSE(list.add("  "));
  EXPECT_TRUE(list.add("erin"));
  EXPECT_EQ(list.size(), 5u);
  list.clear();
  EXPECT_FALSE(list.contains("erin"));
  EXPECT_EQ(list.text(), "");
}
