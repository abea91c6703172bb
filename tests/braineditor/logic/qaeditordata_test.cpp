// The question-and-answer editor's file in both forms, over real files: the rows the grid's model
// reads, edits and writes back.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "base/Files.h"
#include "base/VelError.h"
#include "braineditor/logic/QaEditorData.h"
#include "braineditor/logic/QaRowModel.h"
#include "platform/brain/QaIndex.h"
#include "tests/support/SameText.h"
#include "tests/support/TempDir.h"

namespace {

using braineditor::QaRow;
using braineditor::QaRowModel;
using testing_support::TempDir;

// Loads through the grid's model, the path the editor uses, and reports through `compiled` whether
// the file was in compiled form.
std::vector<QaRow> loadRows(const std::filesystem::path& file, bool* compiled = nullptr) {
  QaRowModel model;
  model.load(file);
  if (compiled) *compiled = model.compiled();
  return model.rows();
}

TEST(QaEditorData, LoadsTextFormsWithTheTrailingEmptyRow) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<QaRow> rows;
  };
  // Each record is an "@" answer line followed by a keyword line starting with a blank. A row is
  // {keywords, answer}, trimmed, and the rows always end with one empty row for typing a new
  // record.
  const Case cases[] = {
      {"two records",
       "@Hello\r\n HI\r\n@Hey you \r\n HEY HI  \r\n",
       {{"HI", "Hello"}, {"HEY HI", "Hey you"}, {}}},
      {"empty file", "", {{}}},
      {"blank answer line", "@   \r\n WORD\r\n", {{"WORD", ""}, {}}},
      // Damaged: the records before the damage (problem() says where, see below).
      {"odd number of lines", "@One\r\n ONE\r\n@Two\r\n", {{"ONE", "One"}, {}}},
      {"LF only", "@A\n B\n", {{"B", "A"}, {}}},
      {"lone CRs", "@A\r B\r@C\r\n D", {{"B", "A"}, {"D", "C"}, {}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.write("qa.brn", c.text);
    bool compiled = true;
    EXPECT_EQ(loadRows(dir / "qa.brn", &compiled), c.rows) << c.name;
    EXPECT_FALSE(compiled) << c.name;
  }
}

// A missing file is created with one blank record, which loads as an empty row plus the trailing
// empty row.
TEST(QaEditorData, MissingFileIsCreatedWithTwoEmptyLines) {
  TempDir dir;
  const std::vector<QaRow> rows = loadRows(dir / "new.brn");
  EXPECT_EQ(vel::readWholeFile(dir / "new.brn"), "\r\n\r\n");
  EXPECT_EQ(rows, (std::vector<QaRow>{{}, {}}));
}

TEST(QaEditorData, CompiledFileLoadsTheSameRowsAsItsText) {
  TempDir dir;
  const std::string text = "@Hello\r\n HI\r\n@Hey you\r\n HEY HI\r\n@Last one\r\n LAST\r\n";
  dir.write("qa.brn", text);
  const std::vector<QaRow> before = loadRows(dir / "qa.brn");
  // compileQaFile turns the file into its compiled form in place, so the second load reads the
  // compiled bytes.
  ASSERT_EQ(brain::compileQaFile(dir / "qa.brn"), brain::QaCompileResult::Compiled);
  bool compiled = false;
  EXPECT_EQ(loadRows(dir / "qa.brn", &compiled), before);
  EXPECT_TRUE(compiled);
}

// A question-and-answer cell keeps a double quote (its lines are not quoted); the texts of pair and
// topic files stand between double quotes, so there it becomes an apostrophe.
TEST(QaEditorData, CellsCannotBreakTheFile) {
  const struct {
    const char* typed;
    const char* qa;
    const char* quoted;
  } cases[] = {
      {"say \"hi\"", "say \"hi\"", "say 'hi'"},
      {"two\r\nlines\nhere\rend", "two lines here end", "two lines here end"},
      {"plain", "plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(braineditor::cleanQaCell(c.typed), c.qa) << c.typed;
    EXPECT_EQ(braineditor::cleanQuotedCell(c.typed), c.quoted) << c.typed;
  }
}

// Only rows with both an answer and keywords left after trimming are written. Keywords are put in
// capitals, inner breaks become blanks ("a\nb" becomes "a b"), and a double quote is kept.
TEST(QaEditorData, SavesCompleteRowsUpperCasedAndTrimmed) {
  const std::vector<QaRow> rows = {{" hello there ", "  Hi!  "},
                                   {"ONLY KEYWORDS", ""},
                                   {"", "only answer"},
                                   {"   ", "   "},
                                   {"x\"y", "a\nb"},
                                   {}};
  EXPECT_EQ(braineditor::qaTextOf(rows), "@Hi!\r\n HELLO THERE\r\n@a b\r\n X\"Y\r\n");
  // With no complete row the text is empty.
  EXPECT_EQ(braineditor::qaTextOf({{"A", ""}, {}}), "");
}

TEST(QaEditorData, LineLimitsAreEnforced) {
  // One character under each limit saves; one more throws VelError.
  const std::string answerAtLimit(brain::kQaAnswerLineLimit - 1, 'a');
  const std::string keywordsAtLimit(brain::kQaKeywordLineLimit - 1, 'K');
  EXPECT_NO_THROW(braineditor::qaTextOf({{keywordsAtLimit, answerAtLimit}}));
  EXPECT_THROW(braineditor::qaTextOf({{"K", answerAtLimit + "a"}}), vel::VelError);
  EXPECT_THROW(braineditor::qaTextOf({{keywordsAtLimit + "K", "a"}}), vel::VelError);
}

// Column 1 is the answer. setData accepts the oversized text, and only textForm refuses it.
TEST(QaEditorData, ARowOverItsLimitCannotBeSaved) {
  TempDir dir;
  dir.write("qa.brn", "@Old\r\n OLD\r\n");
  QaRowModel model;
  model.load(dir / "qa.brn");
  model.setData(model.index(0, 1), QString(5000, 'a'));
  EXPECT_THROW(model.textForm(), vel::VelError);
}

// A text of many records, its lines ended by `end`.
std::string manyRecords(int count, const char* end) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "@Answer number " + std::to_string(i) + "." + end + " KEY" + std::to_string(i) + " TOPIC" +
            std::to_string(i % 7) + end;
  return text;
}

// The editor finds a text damaged exactly when the compiler refuses it, and shows the records before
// the damage.
TEST(QaRowModel, ATextIsDamagedExactlyWhenTheCompilerRefusesIt) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t rows;  // whole records shown
  };
  // `rows` counts the whole records before the damage. A lone CR ends "@B", so "b" becomes that
  // record's keyword line and the " B" line without "@" is the damage.
  const Case cases[] = {
      {"whole records", "@A\r\n A\r\n@B \"quoted\"\n b\n@C\r C", 3},
      {"an empty answer and keyword line", "@\r\n\r\n", 1},
      {"a blank line between records", "@A\r\n A\r\n\r\n@B\r\n B\r\n", 1},
      {"an answer line without \"@\"", "@A\r\n A\r\nB\r\n B\r\n", 1},
      {"a lone CR in an answer", "@A\r\n A\r\n@B\rb\r\n B\r\n", 2},
      {"no keyword line at the end", "@A\r\n A\r\n@B\r\n", 1},
      {"an answer line over the limit", "@" + std::string(brain::kQaAnswerLineLimit, 'a') + "\r\n A\r\n", 0},
      {"a keyword line over the limit", "@A\r\n " + std::string(brain::kQaKeywordLineLimit, 'K') + "\r\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("qa.brn", c.text);
    QaRowModel model;
    model.load(dir / "qa.brn");
    // The model always has one row more than the records read, the trailing empty row.
    EXPECT_EQ(model.rowCount(), static_cast<int>(c.rows) + 1);
    bool compiles = true;
    try {
      brain::compileQaFile(dir / "qa.brn");
    } catch (const brain::QaFileError&) {
      compiles = false;
    }
    // problem() must be empty exactly when the compiler accepts the same bytes.
    EXPECT_EQ(model.problem().empty(), compiles) << model.problem();
  }
}

// Saving writes every complete row in the editor's form, the rows nobody edited too: "@" and the
// trimmed answer, a blank and the trimmed keywords in capitals, CR LF; a row missing either is left
// out.
TEST(QaRowModel, SavingWritesEveryCompleteRowInTheEditorsForm) {
  struct Case {
    const char* name;
    std::string file;
    bool compile;
    std::string written;
  };
  // 20000 records check that large files save in full. LF-only and compiled files are written back
  // as CR LF text.
  const Case cases[] = {
      {"text", manyRecords(20000, "\r\n"), false, manyRecords(20000, "\r\n")},
      {"LF only", manyRecords(20000, "\n"), false, manyRecords(20000, "\r\n")},
      {"compiled", manyRecords(20000, "\r\n"), true, manyRecords(20000, "\r\n")},
      {"blanks, lower case, no last line end", "@Hello there.  \r\n hello  THERE\r\n@Last answer\r\n last",
       false, "@Hello there.\r\n HELLO  THERE\r\n@Last answer\r\n LAST\r\n"},
      {"double quotes", "@He said \"hi\".\r\n SAID \"HI\"\r\n", false,
       "@He said \"hi\".\r\n SAID \"HI\"\r\n"},
      {"rows without an answer or keywords",
       "@   \r\n ONLY KEYS\r\n@Only an answer\r\n   \r\n@Whole\r\n WHOLE\r\n", false, "@Whole\r\n WHOLE\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("qa.brn", c.file);
    if (c.compile) {
      ASSERT_EQ(brain::compileQaFile(dir / "qa.brn"), brain::QaCompileResult::Compiled);
    }
    QaRowModel model;
    model.load(dir / "qa.brn");
    EXPECT_EQ(model.compiled(), c.compile);
    EXPECT_PRED_FORMAT2(testing_support::SameText, model.textForm(), c.written);
    EXPECT_TRUE(model.problem().empty()) << model.problem();
    // A row added after them starts a line of its own.
    model.append({"new words", "A new answer."});
    EXPECT_PRED_FORMAT2(testing_support::SameText, model.textForm(),
                        c.written + "@A new answer.\r\n NEW WORDS\r\n");
  }
}

TEST(QaRowModel, EditsInsertionsAndRemovalsKeepEveryOtherRecord) {
  TempDir dir;
  dir.write("qa.brn", manyRecords(5000, "\r\n"));
  QaRowModel model;
  // The tester checks every signal the model sends as rows change, and fails the test at once on a
  // wrong one.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.load(dir / "qa.brn");
  std::vector<QaRow> expected = model.rows();

  model.setData(model.index(10, 1), "A new answer.");
  expected[10].answer = "A new answer.";
  model.setData(model.index(4000, 0), "lower case keys");
  expected[4000].keywords = "lower case keys";
  // Removing rows 20 to 22 and then inserting at 2 moves the row edited at 10 to 11.
  model.removeRows(20, 3);
  expected.erase(expected.begin() + 20, expected.begin() + 23);
  model.insertRows(2, 1);
  expected.insert(expected.begin() + 2, QaRow{});
  model.setData(model.index(2, 0), "inserted");
  model.setData(model.index(2, 1), "Inserted row.");
  expected[2] = {"inserted", "Inserted row."};
  model.append({"taught", "Taught row."});
  expected.push_back({"taught", "Taught row."});

  EXPECT_EQ(model.rows(), expected);
  EXPECT_EQ(model.index(11, 1).data().toString(), "A new answer.");
  // qaTextOf of the mirrored rows must match textForm, so edited rows and the many untouched rows
  // are written the same way.
  EXPECT_PRED_FORMAT2(testing_support::SameText, model.textForm(), braineditor::qaTextOf(expected));
}

TEST(QaRowModel, UnreadableFilesSayWhyAndLeaveTheModelEmpty) {
  // A real compiled file of fifty records, made once for the cases below.
  const std::string compiled = [] {
    TempDir dir;
    dir.write("qa.brn", manyRecords(50, "\r\n"));
    brain::compileQaFile(dir / "qa.brn");
    return dir.read("qa.brn");
  }();
  std::string badFlag = compiled;
  // The byte at offset 9 is the first node's word flag; setting it to 7 makes the compiled file
  // unreadable.
  badFlag[4 + 5] = 7;  // the first node's word flag
  // The length 20 is given so the embedded zero bytes are kept.
  const std::string utf16 = std::string("@\0H\0i\0\r\0\n\0 \0H\0I\0\r\0\n\0", 20);
  const std::pair<std::string, const char*> cases[] = {
      {compiled.substr(0, compiled.size() / 2), "damaged compiled"},
      {badFlag, "word flag"},
      {"\xFF\xFE" + utf16, "UTF-16"},
      {utf16, "UTF-16"},
  };
  for (const auto& [bytes, why] : cases) {
    TempDir dir;
    dir.write("qa.brn", bytes);
    QaRowModel model;
    try {
      model.load(dir / "qa.brn");
      ADD_FAILURE() << why << ": loaded";
    } catch (const vel::VelError& error) {
      // The error names both the reason and the file's path.
      EXPECT_NE(error.description().find(why), std::string::npos) << error.description();
      EXPECT_NE(error.description().find((dir / "qa.brn").string()), std::string::npos)
          << error.description();
    }
    // After a failed load the model is empty.
    EXPECT_EQ(model.rowCount(), 0) << why;
    // Unlike a missing file, an unreadable one is left as it was.
    EXPECT_EQ(dir.read("qa.brn"), bytes) << why;
  }
}

}  // namespace
