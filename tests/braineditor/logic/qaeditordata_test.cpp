// The question-and-answer editor's file in both forms, over real files.
#include <gtest/gtest.h>

#include "base/Files.h"
#include "base/VelError.h"
#include "braineditor/logic/QaEditorData.h"
#include "platform/brain/QaIndex.h"
#include "tests/support/TempDir.h"

namespace {

using braineditor::QaRow;
using testing_support::TempDir;

TEST(QaEditorData, LoadsTextFormsWithTheTrailingEmptyRow) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<QaRow> rows;
  };
  const Case cases[] = {
      {"two records",
       "@Hello\r\n HI\r\n@Hey you \r\n HEY HI  \r\n",
       {{"HI", "Hello"}, {"HEY HI", "Hey you"}, {}}},
      {"empty file", "", {{}}},
      {"blank answer line", "@   \r\n WORD\r\n", {{"WORD", ""}, {}}},
      {"odd number of lines", "@One\r\n ONE\r\n@Two\r\n", {{"ONE", "One"}, {"", "Two"}, {}}},
      {"LF only", "@A\n B\n", {{"B", "A"}, {}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("qa.brn", c.text);
    const braineditor::QaLoaded loaded = braineditor::loadQaRows(dir / "qa.brn");
    EXPECT_EQ(loaded.rows, c.rows) << c.name;
    EXPECT_FALSE(loaded.compiled) << c.name;
  }
}

TEST(QaEditorData, MissingFileIsCreatedWithTwoEmptyLines) {
  TempDir dir;
  const braineditor::QaLoaded loaded = braineditor::loadQaRows(dir / "new.brn");
  EXPECT_EQ(vel::readWholeFile(dir / "new.brn"), "\r\n\r\n");
  EXPECT_EQ(loaded.rows, (std::vector<QaRow>{{}, {}}));
}

TEST(QaEditorData, CompiledFileLoadsTheSameRowsAsItsText) {
  TempDir dir;
  const std::string text = "@Hello\r\n HI\r\n@Hey you\r\n HEY HI\r\n@Last one\r\n LAST\r\n";
  dir.write("qa.brn", text);
  const braineditor::QaLoaded before = braineditor::loadQaRows(dir / "qa.brn");
  ASSERT_EQ(brain::compileQaFile(dir / "qa.brn"), brain::QaCompileResult::Compiled);
  const braineditor::QaLoaded after = braineditor::loadQaRows(dir / "qa.brn");
  EXPECT_TRUE(after.compiled);
  EXPECT_EQ(after.rows, before.rows);
}

TEST(QaEditorData, CellsCannotBreakTheFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"say \"hi\"", "say 'hi'"},
      {"two\r\nlines\nhere\rend", "two lines here end"},
      {"plain", "plain"},
  };
  for (const auto& [typed, kept] : cases) EXPECT_EQ(braineditor::cleanQaCell(typed), kept) << typed;
}

TEST(QaEditorData, SavesCompleteRowsUpperCasedAndTrimmed) {
  const std::vector<QaRow> rows = {{" hello there ", "  Hi!  "},
                                   {"ONLY KEYWORDS", ""},
                                   {"", "only answer"},
                                   {"   ", "   "},
                                   {"x\"y", "a\nb"},
                                   {}};
  EXPECT_EQ(braineditor::qaTextOf(rows), "@Hi!\r\n HELLO THERE\r\n@a b\r\n X'Y\r\n");
  EXPECT_EQ(braineditor::qaTextOf({{"A", ""}, {}}), "");
}

TEST(QaEditorData, LineLimitsAreEnforced) {
  const std::string answerAtLimit(brain::kQaAnswerLineLimit - 1, 'a');
  const std::string keywordsAtLimit(brain::kQaKeywordLineLimit - 1, 'K');
  EXPECT_NO_THROW(braineditor::qaTextOf({{keywordsAtLimit, answerAtLimit}}));
  EXPECT_THROW(braineditor::qaTextOf({{"K", answerAtLimit + "a"}}), vel::VelError);
  EXPECT_THROW(braineditor::qaTextOf({{keywordsAtLimit + "K", "a"}}), vel::VelError);
}

TEST(QaEditorData, FailedSaveLeavesTheFileAsItWas) {
  TempDir dir;
  dir.write("qa.brn", "@Old\r\n OLD\r\n");
  EXPECT_THROW(braineditor::saveQaRows(dir / "qa.brn", {{"K", std::string(5000, 'a')}}), vel::VelError);
  EXPECT_EQ(vel::readWholeFile(dir / "qa.brn"), "@Old\r\n OLD\r\n");
  EXPECT_THROW(braineditor::saveQaRows(dir / "missing" / "qa.brn", {{"K", "a"}}), vel::VelError);
}

}  // namespace
