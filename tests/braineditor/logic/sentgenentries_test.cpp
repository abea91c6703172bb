// The sentence-generator editor's data over real files: reading the three lists, the rules for
// adding and removing entries, the combination count, and saving.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "base/VelError.h"
#include "braineditor/logic/SentGenEntries.h"
#include "tests/support/TempDir.h"

namespace {

using braineditor::SentGenEntries;
using Lists = std::vector<std::vector<std::string>>;

Lists listsOf(const SentGenEntries& data) {
  return {data.lists[0].entries(), data.lists[1].entries(), data.lists[2].entries()};
}

TEST(SentGenEntriesTest, FilesReadIntoThreeListsAndSaveBack) {
  struct Case {
    const char* file;
    Lists lists;
    const char* status;
    const char* saved;  // after a save; the file itself when null
  };
  const Case cases[] = {
      {"#Beggining\r\nHi\r\nHello\r\n#Middle\r\n#End\r\nthere.\r\n",
       {{"Hi", "Hello"}, {}, {"there."}},
       "There are 0 possible sentence combinations.",
       nullptr},
      {"#Beggining\r\n#Middle\r\n#End\r\n",
       {{}, {}, {}},
       "There are 0 possible sentence combinations.",
       nullptr},
      // Lists nobody changed are saved as the file held them, markers and line ends as they are.
      {"#Beggining\r\nabc\r\n#Middle",
       {{"abc"}, {}, {}},
       "There are 0 possible sentence combinations.",
       nullptr},
      {"#B\na\r\n\r#M\r\nb\r\n#E\r\nc",
       {{"a", ""}, {"b"}, {"c"}},
       "There are 2 possible sentence combinations.",
       nullptr},
      // Damaged: the stray first line would be lost, and the fourth marker shift the lists. What
      // comes before the damage is read (the window says so and asks before it saves).
      {"lost\r\n#B\r\na\r\n\r\n#M\r\nb\r\n#E\r\nc\r\n#4\r\nd\r\n",
       {{}, {}, {}},
       "There are 0 possible sentence combinations.",
       "#Beggining\r\n#Middle\r\n#End\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testing_support::TempDir dir;
    const auto file = dir.write("gen.brn", c.file);
    SentGenEntries data;
    ASSERT_TRUE(data.LoadData(file));
    EXPECT_EQ(listsOf(data), c.lists);
    EXPECT_EQ(data.status(), c.status);
    EXPECT_TRUE(data.unchanged());
    data.SaveData(file);
    EXPECT_EQ(dir.read("gen.brn"), c.saved ? c.saved : c.file);
  }
  // A changed list is written as the editor writes: the markers' own names, CR LF.
  testing_support::TempDir dir;
  const auto file = dir.write("gen.brn", "#B\na\r\n\r#M\r\nb\r\n#E\r\nc");
  SentGenEntries data;
  ASSERT_TRUE(data.LoadData(file));
  data.add(2, "more");
  data.SaveData(file);
  EXPECT_EQ(dir.read("gen.brn"), "#Beggining\r\na\r\n\r\n#Middle\r\nb\r\n#End\r\nc\r\nmore\r\n");
}

TEST(SentGenEntriesTest, AMissingFileGivesEmptyListsThatSaveCreates) {
  testing_support::TempDir dir;
  SentGenEntries data;
  EXPECT_FALSE(data.LoadData(dir / "new.brn"));
  EXPECT_EQ(listsOf(data), (Lists{{}, {}, {}}));
  data.SaveData(dir / "new.brn");
  EXPECT_EQ(dir.read("new.brn"), "#Beggining\r\n#Middle\r\n#End\r\n");
}

TEST(SentGenEntriesTest, EntriesAreAddedByTheirRules) {
  struct Case {
    const char* typed;
    bool added;
    const char* message;
  };
  const Case cases[] = {
      {"ab", false, ""},
      {"  ab  ", false, ""},
      {"   abc", true, ""},
      {"abc", true, ""},
      {"#abc", false, braineditor::kHashEntryMessage},
      {"#", false, ""},
      {" #abc", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SentGenEntries data;
    const braineditor::AddResult result = data.add(1, c.typed);
    EXPECT_EQ(result.added, c.added);
    EXPECT_EQ(result.message, c.message);
    EXPECT_EQ(data.lists[1].entries(),
              c.added ? std::vector<std::string>{c.typed} : std::vector<std::string>{});
    // Refused or not, the lists count as changed.
    EXPECT_FALSE(data.unchanged());
  }
}

TEST(SentGenEntriesTest, CountsCombinationsAsListsChange) {
  SentGenEntries data;
  QAbstractItemModelTester tester(&data.lists[1], QAbstractItemModelTester::FailureReportingMode::Fatal);
  data.lists[0].setEntries({"a1", "a2", "a3", "a4"});
  for (const char* middle : {"m1x", "m2x", "m3x", "m4x", "m5x"}) data.add(1, middle);
  data.lists[2].setEntries({"e1", "e2", "e3", "e4", "e5", "e6"});
  EXPECT_EQ(data.status(), "There are 120 possible sentence combinations.");
  EXPECT_EQ(data.remove(1, 2), "m3x");
  EXPECT_EQ(data.status(), "There are 96 possible sentence combinations.");
  EXPECT_EQ(data.remove(1, 9), std::nullopt);
  EXPECT_EQ(data.lists[1].index(0, 0).data().toString(), "m1x");
  EXPECT_EQ(data.lists[1].index(0, 0).data(Qt::EditRole), data.lists[1].index(0, 0).data());

  // Full lists: plain digits, and no room for one more entry.
  const std::vector<std::string> full(braintools::kMaxSentGenEntries, "entry");
  for (auto& list : data.lists) list.setEntries(full);
  EXPECT_EQ(data.status(), "There are 35181150961663 possible sentence combinations.");
  EXPECT_EQ(data.add(0, "one more").message, braineditor::kFullListMessage);
}

TEST(SentGenEntriesTest, AFailedSaveKeepsTheListsChanged) {
  testing_support::TempDir dir;
  std::filesystem::create_directory(dir / "gen.brn");
  SentGenEntries data;
  data.add(0, "Hello");
  EXPECT_THROW(data.SaveData(dir / "gen.brn"), vel::VelError);
  EXPECT_FALSE(data.unchanged());
  EXPECT_EQ(data.lists[0].entries(), std::vector<std::string>{"Hello"});
}

}  // namespace
