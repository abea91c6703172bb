// The sentence-list editor through its real widgets over real files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/Files.h"
#include "braineditor/forms/frmSentList.h"
#include "tests/braineditor/BrainEditorFixture.h"
#include "tests/support/SameText.h"

namespace {

using testing_support::BrainEditorFixture;

class FrmSentListTest : public ::testing::Test {
 protected:
  QPointer<braineditor::frmSentList> open() {
    auto* editor = new braineditor::frmSentList(fixture.ui, fixture.dir.path());
    try {
      editor->LoadBrainFile("list.brn", 5, std::nullopt);
    } catch (const vel::VelError&) {
    }
    editor->setWindowTitle("Greetings");
    editor->show();
    return editor;
  }
  BrainEditorFixture fixture;
};

// Filling the box from a file that is not empty is a change: closing at once asks, and neither
// answer alters the file. A missing or empty file fills nothing and closes without a question.
TEST_F(FrmSentListTest, ClosingAfterLoadingAsksOnlyWhenTheFileHeldText) {
  const std::string text = "Hello there.\r\nA much longer sentence than the first one, which scrolls.\r\n";
  const struct {
    const char* name;
    std::optional<std::string> file;       // none: no file
    std::optional<vel::MsgResult> answer;  // none: no question
  } cases[] = {
      {"text, No", text, vel::MsgResult::No},
      {"text, Yes", text, vel::MsgResult::Yes},
      {"empty file", std::string(), std::nullopt},
      {"no file", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(fixture.dir / "list.brn");
    if (c.file) fixture.dir.write("list.brn", *c.file);
    fixture.ui.boxes.clear();
    if (c.answer) fixture.ui.answers.push_back(*c.answer);
    auto editor = open();
    EXPECT_EQ(editor->Text1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(editor->changed(), c.answer.has_value());
    editor->Command2->click();  // Cancel
    QApplication::processEvents();
    ASSERT_EQ(fixture.ui.boxes.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(fixture.ui.boxes[0].text,
                "Would you like to save changes to the \"Greetings\" Sentence List?");
      EXPECT_EQ(fixture.ui.boxes[0].buttons, vel::MsgButtons::YesNo);
    }
    EXPECT_EQ(std::filesystem::exists(fixture.dir / "list.brn"), c.file.has_value());
    if (c.file) {
      EXPECT_EQ(fixture.dir.read("list.brn"), *c.file);
    }
  }
}

TEST_F(FrmSentListTest, TypingAndOkSaveWithoutAQuestion) {
  fixture.dir.write("list.brn", "One.\r\n");
  auto editor = open();
  editor->Text1->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor->Text1, "Two.");
  editor->Command1->click();
  QApplication::processEvents();
  EXPECT_TRUE(fixture.ui.boxes.empty());
  EXPECT_EQ(fixture.dir.read("list.brn"), "One.\r\nTwo.");
}

TEST_F(FrmSentListTest, AMissingFileStillSavesToItsOwnPlace) {
  auto editor = open();
  EXPECT_TRUE(editor->Text1->toPlainText().isEmpty());
  QTest::keyClicks(editor->Text1, "New.");
  editor->Command1->click();
  EXPECT_EQ(fixture.dir.read("list.brn"), "New.");
}

// Every line the author did not touch keeps its bytes and its line end, whatever they are; a line
// typed or changed ends as the file's first line does.
TEST_F(FrmSentListTest, SavingKeepsEveryUntouchedLineByteForByte) {
  struct C {
    const char* name;
    std::string file;
    std::function<void(QPlainTextEdit*)> edit;  // none: saved as read
    std::string saved;
  } cases[] = {
      {"mixed line ends", "LF only\nlone CR\rCR LF\r\nno end", {}, "LF only\nlone CR\rCR LF\r\nno end"},
      {"LF only, ending in a line end", "one\ntwo\n", {}, "one\ntwo\n"},
      {"blank lines and blanks", "  a \r\n\r\n\n\tb\r", {}, "  a \r\n\r\n\n\tb\r"},
      {"bytes beyond ASCII", "caf\xE9\n\x81\x8D\x8F\x90\x9D\n", {}, "caf\xE9\n\x81\x8D\x8F\x90\x9D\n"},
      {"a line typed after the last", "first\nsecond\rthird",
       [](QPlainTextEdit* box) {
         box->moveCursor(QTextCursor::End);
         QTest::keyClick(box, Qt::Key_Return);
         QTest::keyClicks(box, "fourth");
       },
       "first\nsecond\rthird\nfourth"},
      {"a line changed in the middle", "one\r\ntwo\nthree\rfour\n",
       [](QPlainTextEdit* box) {
         QTextCursor cursor(box->document()->findBlockByNumber(1));
         cursor.movePosition(QTextCursor::EndOfBlock);
         cursor.insertText("!");
       },
       "one\r\ntwo!\r\nthree\rfour\n"},
      {"a line removed", "one\ntwo\rthree\r\n",
       [](QPlainTextEdit* box) {
         QTextCursor cursor(box->document()->findBlockByNumber(1));
         cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
         cursor.removeSelectedText();
       },
       "one\nthree\r\n"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.dir.write("list.brn", c.file);
    auto editor = open();
    ASSERT_TRUE(editor);
    if (c.edit) c.edit(editor->Text1);
    editor->Command1->click();  // OK
    QApplication::processEvents();
    EXPECT_TRUE(fixture.ui.boxes.empty());
    EXPECT_PRED_FORMAT2(testing_support::SameText, fixture.dir.read("list.brn"), c.saved);
    fixture.ui.boxes.clear();
  }
}

// A no-break space (byte A0) in an ANSI list, or an A0 byte inside a UTF-8 letter ("\xE4\xBD\xA0"
// is one Chinese letter), is shown as the character it is and written back as the same byte: an
// untouched list is saved byte for byte, and an edited line keeps its no-break spaces.
TEST_F(FrmSentListTest, AListWithANoBreakSpaceOpensAndKeepsItsBytes) {
  const auto appendTo = [](int line, const char* typed) {
    return [=](QPlainTextEdit* box) {
      QTextCursor cursor(box->document()->findBlockByNumber(line));
      cursor.movePosition(QTextCursor::EndOfBlock);
      cursor.insertText(typed);
    };
  };
  struct C {
    const char* name;
    std::string file;
    QString firstLine;                          // as the box shows it
    std::function<void(QPlainTextEdit*)> edit;  // none: saved as read
    std::string saved;
  } cases[] = {
      {"ANSI, unedited",
       "Caf\xE9\xA0"
       "au lait.\r\nTea.\r\n",
       QString::fromUtf8("Caf\u00E9\u00A0au lait."),
       {},
       "Caf\xE9\xA0"
       "au lait.\r\nTea.\r\n"},
      {"ANSI, another line edited",
       "A\xA0"
       "B.\r\nC\xA0"
       "D.\nE.\r\n",
       QString::fromUtf8("A\u00A0"
                         "B."),
       appendTo(1, "!"),
       "A\xA0"
       "B.\r\nC\xA0"
       "D.!\r\nE.\r\n"},
      {"UTF-8, unedited",
       "\xE4\xBD\xA0\xE5\xA5\xBD\r\n\xE4\xBD\xA0\r\n",
       QString::fromUtf8("\u00E4\u00BD\u00A0\u00E5\u00A5\u00BD"),
       {},
       "\xE4\xBD\xA0\xE5\xA5\xBD\r\n\xE4\xBD\xA0\r\n"},
      {"UTF-8, the letter's own line edited", "\xE4\xBD\xA0\xE5\xA5\xBD\r\n\xE4\xBD\xA0\r\n",
       QString::fromUtf8("\u00E4\u00BD\u00A0\u00E5\u00A5\u00BD"), appendTo(0, "?"),
       "\xE4\xBD\xA0\xE5\xA5\xBD?\r\n\xE4\xBD\xA0\r\n"},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    fixture.dir.write("list.brn", c.file);
    auto* editor = new braineditor::frmSentList(fixture.ui, fixture.dir.path());
    EXPECT_NO_THROW(editor->LoadBrainFile("list.brn", 5, std::nullopt));
    editor->show();
    EXPECT_EQ(editor->Text1->document()->firstBlock().text(), c.firstLine);
    if (c.edit) c.edit(editor->Text1);
    editor->Command1->click();  // OK
    QApplication::processEvents();
    EXPECT_PRED_FORMAT2(testing_support::SameText, fixture.dir.read("list.brn"), c.saved);
    // Only the UTF-8 lists are told as such.
    for (const auto& box : fixture.ui.boxes) EXPECT_EQ(box.title, "UTF-8 text") << box.text;
    fixture.ui.boxes.clear();
  }
}

// A list in UTF-8 is shown as the brain reads it (ANSI), the author is told what was found, and
// the file is written back as it was read.
TEST_F(FrmSentListTest, AUtf8ListIsNamedAsSuchAndKeptAsRead) {
  const std::string text = "Caf\xC3\xA9 au lait.\r\n\xE2\x80\x9CQuoted\xE2\x80\x9D\r\n";
  fixture.dir.write("list.brn", text);
  auto editor = open();
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_EQ(fixture.ui.boxes[0].title, "UTF-8 text");
  EXPECT_NE(fixture.ui.boxes[0].text.find("holds UTF-8 text"), std::string::npos) << fixture.ui.boxes[0].text;
  EXPECT_NE(fixture.ui.boxes[0].text.find((fixture.dir / "list.brn").string()), std::string::npos);
  editor->Command1->click();
  EXPECT_PRED_FORMAT2(testing_support::SameText, fixture.dir.read("list.brn"), text);

  // Plain ASCII and ANSI lists are no news.
  fixture.ui.boxes.clear();
  for (const char* plain : {"Hello.\r\n", "Caf\xE9.\r\n"}) {
    fixture.dir.write("list.brn", plain);
    auto other = open();
    EXPECT_TRUE(fixture.ui.boxes.empty()) << plain;
    other->Command1->click();
    EXPECT_EQ(fixture.dir.read("list.brn"), plain);
  }
}

}  // namespace
