// The question-and-answer editor, its teach dialog and the compiler window through their real
// widgets, over real files; the brain answers from what they write.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "base/Files.h"
#include "braineditor/forms/frmCompileVelDB.h"
#include "braineditor/forms/frmQA.h"
#include "braintools/Module1.h"
#include "platform/brain/Brain.h"
#include "platform/brain/QaIndex.h"
#include "tests/braineditor/BrainEditorFixture.h"

namespace {

using braineditor::QaRow;
using testing_support::BrainEditorFixture;

constexpr char kQa[] =
    "@Paris is the capital of France.\r\n CAPITAL FRANCE\r\n"
    "@Berlin is the capital of Germany.\r\n CAPITAL GERMANY\r\n";

class FrmQaTest : public ::testing::Test {
 protected:
  // An editor over `name` in the fixture's folder, shown.
  QPointer<braineditor::frmQA> open(const char* name) {
    auto* editor = new braineditor::frmQA(fixture.ui, fixture.dir.path());
    editor->LoadBrainFile(name, 3, std::nullopt);
    editor->setWindowTitle("Capitals");
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    return editor;
  }
  static void doubleClick(braineditor::frmQA& editor, int row, int column) {
    editor.grid->setCurrentCell(row, column);
    const QRect cell = editor.grid->visualRect(editor.grid->model()->index(row, column));
    // A double click is a click followed by the double-click event.
    QTest::mouseClick(editor.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(editor.grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
  }
  std::string reply(const char* question, const char* name) {
    return brain::Brain().qbrain(question, (fixture.dir / name).string()).reply;
  }

  BrainEditorFixture fixture;
};

TEST_F(FrmQaTest, OpensEitherFormWithATrailingEmptyRow) {
  auto missing = open("new.brn");
  EXPECT_EQ(missing->rows(), (std::vector<QaRow>{{}, {}}));
  EXPECT_TRUE(missing->grid->isVisible());
  EXPECT_FALSE(missing->Label1->isVisible());
  EXPECT_EQ(missing->grid->horizontalHeaderItem(0)->text(), "Keyword List:");
  EXPECT_EQ(missing->grid->horizontalHeaderItem(1)->text(), "Vel's Response:");
  delete missing;

  fixture.dir.write("qa.brn", kQa);
  ASSERT_EQ(brain::compileQaFile(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
  auto compiled = open("qa.brn");
  EXPECT_TRUE(compiled->isCompiled());
  EXPECT_EQ(compiled->rows(), (std::vector<QaRow>{{"CAPITAL FRANCE", "Paris is the capital of France."},
                                                  {"CAPITAL GERMANY", "Berlin is the capital of Germany."},
                                                  {}}));
  EXPECT_FALSE(compiled->changed());
  delete compiled;
}

TEST_F(FrmQaTest, DoubleClickTypingAndEnterStoreTheCellAndMoveDown) {
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  doubleClick(*editor, 0, 1);
  ASSERT_TRUE(editor->Text1->isVisible());
  EXPECT_EQ(editor->Text1->text(), "Paris is the capital of France.");
  EXPECT_EQ(editor->Text1->selectedText(), editor->Text1->text());
  EXPECT_TRUE(editor->changed());  // filling the box counts as a change
  QTest::keyClicks(editor->Text1, "Say \"Paris\"");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  EXPECT_FALSE(editor->Text1->isVisible());
  EXPECT_EQ(editor->grid->item(0, 1)->text(), "Say 'Paris'");
  EXPECT_EQ(editor->grid->currentRow(), 1);

  // Enter on the last row stores without moving; leaving the box drops its text.
  editor->grid->setCurrentCell(2, 0);
  QTest::keyClick(editor->grid, Qt::Key_Return);
  QTest::keyClicks(editor->Text1, "capital spain");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  EXPECT_EQ(editor->grid->currentRow(), 2);
  EXPECT_EQ(editor->grid->item(2, 0)->text(), "capital spain");
  editor->ShowEdit();
  QTest::keyClicks(editor->Text1, "dropped");
  editor->grid->setFocus();
  EXPECT_FALSE(editor->Text1->isVisible());
  EXPECT_EQ(editor->grid->item(2, 0)->text(), "capital spain");

  // Delete removes the selected row, Add New Empty Row inserts one at the current row.
  editor->grid->setCurrentCell(1, 0);
  QTest::keyClick(editor->grid, Qt::Key_Delete);
  EXPECT_EQ(editor->rows().size(), 2u);
  editor->grid->setCurrentCell(0, 0);
  editor->Command1->click();
  EXPECT_EQ(editor->rows().front(), QaRow{});
  EXPECT_EQ(editor->rows().size(), 3u);
  delete editor;
}

TEST_F(FrmQaTest, ScrollingTheCellAwayHidesTheBox) {
  std::string text;
  for (int i = 0; i < 60; ++i)
    text += "@Answer " + std::to_string(i) + "\r\n WORD" + std::to_string(i) + "\r\n";
  fixture.dir.write("qa.brn", text);
  auto editor = open("qa.brn");
  doubleClick(*editor, 3, 0);
  ASSERT_TRUE(editor->Text1->isVisible());
  editor->grid->verticalScrollBar()->setValue(1);
  EXPECT_TRUE(editor->Text1->isVisible());  // still in reach: it follows its cell
  EXPECT_EQ(editor->Text1->geometry().topLeft(),
            editor->grid->geometry().topLeft() + editor->grid->viewport()->geometry().topLeft() +
                editor->grid->visualRect(editor->grid->model()->index(3, 0)).topLeft());
  editor->grid->verticalScrollBar()->setValue(30);
  EXPECT_FALSE(editor->Text1->isVisible());
  EXPECT_EQ(editor->grid->item(3, 0)->text(), "WORD3");
  delete editor;
}

TEST_F(FrmQaTest, TeachingAddsOneRowPerQuestionText) {
  struct Case {
    braineditor::TeachFields fields;
    std::vector<QaRow> rows;
  };
  const Case cases[] = {
      {{"what is up", "whats up", "what's new", " Not much. ", false},
       {{"what is up", "Not much."}, {"whats up", "Not much."}, {"what's new", "Not much."}}},
      {{"what is up", "", "", "K", false}, {}},
      {{"", "second only", "", "Ok", false}, {{"second only", "Ok"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(braineditor::taughtRows(c.fields), c.rows) << c.fields.TeachQuestion;
  EXPECT_EQ(
      braineditor::taughtRows({"what is the capital of france", "", "", "Paris.", true}).front().keywords,
      Module1::RemoveStopWords("what is the capital of france"));

  // Through the real dialog: the rows come after the empty row and count as a change.
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  BrainEditorFixture::whenModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QDialog*>(modal);
    auto* teach = static_cast<braineditor::frmQA2*>(dialog);
    EXPECT_FALSE(teach->Check1->isChecked());
    QTest::keyClicks(teach->Text2, "who are you");
    QTest::keyClicks(teach->Text1, "your name");
    teach->Text4->setPlainText("I am Vel.");
    teach->Command1->click();
  });
  editor->Command5->click();
  const std::vector<QaRow> rows = editor->rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2], QaRow{});
  EXPECT_EQ(rows[3], (QaRow{"who are you", "I am Vel."}));
  EXPECT_EQ(rows[4], (QaRow{"your name", "I am Vel."}));
  EXPECT_TRUE(editor->changed());

  BrainEditorFixture::whenModal([](QWidget* modal) {
    auto* teach = static_cast<braineditor::frmQA2*>(modal);
    QTest::keyClicks(teach->Text2, "ignored");
    teach->Text4->setPlainText("Ignored.");
    teach->Command2->click();
  });
  editor->Command5->click();
  EXPECT_EQ(editor->rows().size(), 5u);
  fixture.ui.answers = {vel::MsgResult::No};
  delete editor;
}

TEST_F(FrmQaTest, OkSavesTextFormsWithoutAsking) {
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  editor->grid->item(1, 0)->setText("capital germany deutschland");
  editor->Command3->click();
  QApplication::processEvents();
  EXPECT_TRUE(fixture.ui.boxes.empty());
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(vel::readWholeFile(fixture.dir / "qa.brn"),
            "@Paris is the capital of France.\r\n CAPITAL FRANCE\r\n"
            "@Berlin is the capital of Germany.\r\n CAPITAL GERMANY DEUTSCHLAND\r\n");
}

TEST_F(FrmQaTest, AFailedSaveKeepsTheWindowAndItsChanges) {
  fixture.dir.write("qa.brn", kQa);
  auto editor = open("qa.brn");
  doubleClick(*editor, 0, 0);
  QTest::keyClicks(editor->Text1, "NEW KEYS");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  // A folder now stands where the file was: nothing can be written there.
  std::filesystem::remove(fixture.dir / "qa.brn");
  std::filesystem::create_directory(fixture.dir / "qa.brn");
  editor->Command3->click();
  QApplication::processEvents();
  ASSERT_FALSE(editor.isNull());
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_NE(fixture.ui.boxes[0].text.find("could not be saved"), std::string::npos);
  EXPECT_TRUE(editor->changed());
  EXPECT_EQ(editor->grid->item(0, 0)->text(), "NEW KEYS");

  // Closing asks about the changes; No lets it go.
  fixture.ui.answers = {vel::MsgResult::No};
  editor->close();
  QApplication::processEvents();
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(fixture.ui.boxes.back().text,
            "Would you like to save changes to the \"Capitals\" Question & Answer file?");
}

TEST_F(FrmQaTest, CompileThenEditThenRecompileKeepsTheAnswers) {
  fixture.dir.write("qa.brn", kQa);
  const std::string before = reply("what is the capital of germany", "qa.brn");
  ASSERT_EQ(before, "@Berlin is the capital of Germany.");

  auto editor = open("qa.brn");
  fixture.ui.answers = {vel::MsgResult::Yes};
  editor->Command6->click();
  QApplication::processEvents();
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(fixture.ui.boxes.at(0).title, "Compile database");
  EXPECT_TRUE(brain::readQaIndex(fixture.dir / "qa.brn").has_value());
  EXPECT_EQ(reply("what is the capital of germany", "qa.brn"), before);

  // Edit the compiled file; OK asks to recompile. No leaves it in text form, Yes compiles again.
  auto edit = [&](const char* answer, vel::MsgResult recompile) {
    auto again = open("qa.brn");
    EXPECT_TRUE(again->isCompiled());
    again->grid->item(0, 1)->setText(answer);
    fixture.ui.answers = {recompile};
    again->Command3->click();
    QApplication::processEvents();
    EXPECT_TRUE(again.isNull());
    EXPECT_NE(fixture.ui.boxes.back().text.find("recompile this database"), std::string::npos);
    EXPECT_EQ(brain::readQaIndex(fixture.dir / "qa.brn").has_value(), recompile == vel::MsgResult::Yes);
    EXPECT_EQ(reply("capital of france", "qa.brn"), std::string("@") + answer);
    EXPECT_EQ(reply("what is the capital of germany", "qa.brn"), before);
  };
  edit("Paris, on the Seine.", vel::MsgResult::No);
  ASSERT_EQ(brain::compileQaFile(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
  edit("Paris, of course.", vel::MsgResult::Yes);
}

TEST_F(FrmQaTest, CancellingTheCompilationLeavesTheTextForm) {
  fixture.dir.write("qa.brn", kQa);
  braineditor::frmCompileVelDB compiler(fixture.ui);
  EXPECT_EQ(compiler.windowTitle(), "Compile Vel Q&A Database");
  fixture.ui.answers = {vel::MsgResult::Yes};
  QTimer::singleShot(0, &compiler, [&] { compiler.Command1->click(); });
  EXPECT_EQ(compiler.CompileDB(fixture.dir / "qa.brn"), brain::QaCompileResult::Cancelled);
  EXPECT_EQ(vel::readWholeFile(fixture.dir / "qa.brn"), kQa);
  EXPECT_FALSE(compiler.isVisible());
  EXPECT_EQ(fixture.ui.boxes.at(0).text,
            "If you cancel now, the database will be saved in ASCII mode instead. Are you sure you want to "
            "cancel?");

  // Without cancelling, both bars end full.
  EXPECT_EQ(compiler.CompileDB(fixture.dir / "qa.brn"), brain::QaCompileResult::Compiled);
  EXPECT_EQ(compiler.ProgressBar2->value(), 10);
  EXPECT_EQ(compiler.ProgressBar1->value(), 100);
}

}  // namespace
