// The topic-focus editor's grid over real files: topic names and numbering, regrouping by topic,
// adding keywords, and the question-and-answer file of each topic.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "braineditor/logic/TopicFocusModel.h"
#include "tests/support/TempDir.h"

namespace {

using braineditor::kCreateNewTopic;
using braineditor::TopicFocusModel;

// Each row as "KEYWORD number name", with "*" before a row that names its topic.
std::vector<std::string> shown(const TopicFocusModel& model) {
  // Columns 0 to 2 are the keyword, the topic number and the topic's name.
  std::vector<std::string> rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    std::string text = model.namesTopic(row) ? "*" : "";
    for (int column = 0; column < 3; ++column) {
      text += model.index(row, column).data().toString().toStdString();
      if (column < 2) text += " ";
    }
    rows.push_back(text);
  }
  return rows;
}

// Writes the text as focus.brn and replaces all the model's records with those read from it.
TopicFocusModel& load(TopicFocusModel& model, const testing_support::TempDir& dir, const char* text) {
  model.setRecords(braintools::readTopicFocusFile(dir.write("focus.brn", text)));
  return model;
}

class TopicFocusModelTest : public ::testing::Test {
 protected:
  TopicFocusModel model;
  // Every test in this fixture fails at once if the model sends a wrong signal.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  testing_support::TempDir dir;
};

TEST_F(TopicFocusModelTest, ANewFileGetsTopic25AndLosesItsPlaceholder) {
  ASSERT_TRUE(braintools::createTopicFocusFile(dir / "focus.brn"));
  model.setRecords(braintools::readTopicFocusFile(dir / "focus.brn"));
  // A new file holds one placeholder row with an empty keyword and topic 15.
  EXPECT_EQ(shown(model), std::vector<std::string>{"* 15 "});
  EXPECT_EQ(model.addKeyword("hello", kCreateNewTopic), "");
  // The first new topic is numbered 25, and the placeholder row goes.
  EXPECT_EQ(shown(model), std::vector<std::string>{"*HELLO 25 HELLO"});
  braintools::writeTopicFocusFile(dir / "focus.brn", model.records());
  // Each record is saved as its quoted keyword and quoted number, ended by CR LF.
  EXPECT_EQ(dir.read("focus.brn"), "\"HELLO\",\"25\"\r\n");
}

TEST_F(TopicFocusModelTest, RowsShowInFileOrderUntilRegrouped) {
  load(model, dir,
       "\"FILM\",\"35\"\r\n\"MUSIC\",\"15\"\r\n\"RAIN\",25\r\n\"SONG\",\"15\"\r\n\"MOVIE\",\"35\"\r\n");
  // The first row with a number names its topic. An unquoted number such as 25 is also read.
  EXPECT_EQ(shown(model), (std::vector<std::string>{"*FILM 35 FILM", "*MUSIC 15 MUSIC", "*RAIN 25 RAIN",
                                                    "SONG 15 MUSIC", "MOVIE 35 FILM"}));
  EXPECT_EQ(model.topicNames(), (std::vector<std::string>{"FILM", "MUSIC", "RAIN"}));
  // 45 is ten above the highest topic, 35.
  EXPECT_EQ(model.nextTopicNumber(), 45);
  model.regroup();
  // Regrouping orders topics by number and keeps the file order within each topic.
  EXPECT_EQ(shown(model), (std::vector<std::string>{"*MUSIC 15 MUSIC", "SONG 15 MUSIC", "*RAIN 25 RAIN",
                                                    "*FILM 35 FILM", "MOVIE 35 FILM"}));
  EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Search Keyword:");
  EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.index(0, 2).data(TopicFocusModel::NamesTopicRole).toBool());
  EXPECT_FALSE(model.index(1, 2).data(TopicFocusModel::NamesTopicRole).toBool());
}

TEST_F(TopicFocusModelTest, KeywordsJoinTopicsByName) {
  struct Case {
    const char* keyword;
    std::string topic;
    std::vector<std::string> rows;
  };
  // Topic names are found after trimming and ignoring case, so " weather " finds WEATHER. The
  // keyword is put in capitals and placed after its topic's rows.
  const Case cases[] = {
      {"drizzle",
       " weather ",
       {"*MUSIC 15 MUSIC", "*WEATHER 25 WEATHER", "DRIZZLE 25 WEATHER", "*FILM 35 FILM"}},
      {"chess",
       kCreateNewTopic,
       {"*MUSIC 15 MUSIC", "*WEATHER 25 WEATHER", "*FILM 35 FILM", "*CHESS 45 CHESS"}},
      // A new topic named like an old one is the one a name finds afterwards.
      {"music",
       kCreateNewTopic,
       {"*MUSIC 15 MUSIC", "*WEATHER 25 WEATHER", "*FILM 35 FILM", "*MUSIC 45 MUSIC"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    // Each case starts again from the same three topics.
    load(model, dir, "\"MUSIC\",\"15\"\r\n\"WEATHER\",\"25\"\r\n\"FILM\",\"35\"\r\n");
    EXPECT_EQ(model.addKeyword(c.keyword, c.topic), "");
    EXPECT_EQ(shown(model), c.rows);
  }
  load(model, dir, "\"LAST\",\"32767\"\r\n");
  // 32767 leaves no room for another topic number. Neither refused call adds a row.
  EXPECT_EQ(model.addKeyword("more", kCreateNewTopic), braineditor::kTopicsUsedUpMessage);
  EXPECT_EQ(model.addKeyword("more", "nothing"), "There is no topic named \"nothing\".");
  EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(TopicFocusModelTest, EditsAndDeletionsRenameAndDropRows) {
  load(model, dir, "\"MUSIC\",\"15\"\r\n\"SONG\",\"15\"\r\n\"RAIN\",\"25\"\r\n");
  // Renaming the row that names a topic renames all of it.
  ASSERT_TRUE(model.setData(model.index(0, 0), "Tunes"));
  EXPECT_EQ(shown(model), (std::vector<std::string>{"*Tunes 15 Tunes", "SONG 15 Tunes", "*RAIN 25 RAIN"}));
  // The number column cannot be edited.
  EXPECT_FALSE(model.setData(model.index(0, 1), "99"));
  // Deleting it makes the next keyword of the topic its name.
  ASSERT_TRUE(model.removeRow(0));
  EXPECT_EQ(shown(model), (std::vector<std::string>{"*SONG 15 SONG", "*RAIN 25 RAIN"}));
  // A keyword edited to nothing is gone at the next regrouping and is not saved.
  ASSERT_TRUE(model.setData(model.index(1, 0), ""));
  braintools::writeTopicFocusFile(dir / "saved.brn", model.records());
  EXPECT_EQ(dir.read("saved.brn"), "\"SONG\",\"15\"\r\n");
  model.regroup();
  EXPECT_EQ(shown(model), std::vector<std::string>{"*SONG 15 SONG"});
}

TEST_F(TopicFocusModelTest, OnlyWholeNumbersOpenAFocusFile) {
  load(model, dir,
       "\"A\",\"25\"\r\n\"B\",\" +35 \"\r\n\"C\",\"25abc\"\r\n\"D\",\"99999\"\r\n\"E\",\"../../x\"\r\n"
       "\"F\",\"20\"\r\n\"G\",\"2.5\"\r\n");
  // Only a number that is whole after trimming, with or without "+", names a file; "99999" is
  // refused too. 20 is accepted though it is off the 15 + 10k steps.
  const std::optional<std::string> expected[] = {"Focus25.brn", "Focus35.brn", std::nullopt, std::nullopt,
                                                 std::nullopt,  "Focus20.brn", std::nullopt};
  for (int row = 0; row < model.rowCount(); ++row) EXPECT_EQ(model.focusFile(row), expected[row]) << row;
  // A row past the last gives no file.
  EXPECT_EQ(model.focusFile(7), std::nullopt);
  // Regrouping keeps every row: numbers off the 15 + 10k steps in number order, the rest last.
  model.regroup();
  // Rows whose number is refused name no topic, so they show no name, and they keep their file
  // order.
  EXPECT_EQ(shown(model), (std::vector<std::string>{"*F 20 F", "*A 25 A", "*B 35 B", "C 25abc ", "D 99999 ",
                                                    "E ../../x ", "G 2.5 "}));
  // The caption is the trimmed topic followed by " Topic Focus".
  EXPECT_EQ(braineditor::focusCaption("  HELLO "), "HELLO Topic Focus");
}

}  // namespace
