// The pair-file grid editor through its real widgets over real files, for each kind of pair file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "base/Files.h"
#include "braineditor/forms/frmEditGrid.h"
#include "tests/braineditor/BrainEditorFixture.h"

namespace {

using braintools::PairRecord;
using testing_support::BrainEditorFixture;

// Two pairs, the second already holding "True", so every kind below can be loaded from the same
// bytes; each load shows them plus one empty row at the end.
constexpr char kPairs[] = "\"HELLO\",\"greeting\"\r\n\"BYE\",\"True\"\r\n";

class FrmEditGridTest : public ::testing::Test {
 protected:
  // The editor is created without a parent and can delete itself when it closes, so a QPointer is
  // returned: it turns null once the window is gone, which the tests check after Command3.
  QPointer<braineditor::frmEditGrid> open(std::optional<int16_t> type) {
    auto* editor = new braineditor::frmEditGrid(fixture.ui, fixture.dir.path());
    editor->LoadBrainFile("pairs.brn", 4, type);
    editor->setWindowTitle("Pairs");
    editor->show();
    // Waiting for the window to be shown and active lets the synthetic mouse clicks and key
    // presses below reach the grid.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    return editor;
  }
  // Double-clicks the cell, types `text` over it and presses Enter; false when no box opened.
  static bool edit(braineditor::frmEditGrid& editor, int row, int column, const char* text) {
    editor.grid->setCurrentCell(row, column);
    const QPoint at = editor.grid->visualRect(editor.grid->model()->index(row, column)).center();
    // The single click makes the cell current before the double-click asks for its edit box.
    QTest::mouseClick(editor.grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(editor.grid->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    // A kind that keeps this column fixed shows no box, so nothing is typed and false is returned.
    if (!editor.Text1->isVisible()) return false;
    QTest::keyClicks(editor.Text1, text);
    QTest::keyClick(editor.Text1, Qt::Key_Return);
    return true;
  }

  BrainEditorFixture fixture;
};

TEST_F(FrmEditGridTest, EachKindLoadsEditsAndSavesByItsRules) {
  struct Case {
    std::optional<int16_t> type;
    const char* heading;
    std::vector<PairRecord> loaded;
    bool keyOpens;
    bool valueOpens;
    const char* saved;
  };
  // Per kind: type 1 shows every value as "True" and refuses value edits; type 3 refuses key edits
  // and disables Command1. The typed text `say "hi"` is saved as `say 'hi'`, so a double quote
  // never ends a quoted field early.
  const Case cases[] = {
      {std::nullopt,
       "Text string to return if found:",
       {{"HELLO", "greeting"}, {"BYE", "True"}, {}},
       true,
       true,
       "\"HI\",\"say 'hi'\"\r\n\"BYE\",\"True\"\r\n"},
      {1,
       "String returned if found:",
       {{"HELLO", "True"}, {"BYE", "True"}, {}},
       true,
       false,
       "\"HI\",\"True\"\r\n\"BYE\",\"True\"\r\n"},
      {2,
       "Replace with:",
       {{"HELLO", "greeting"}, {"BYE", "True"}, {}},
       true,
       true,
       "\"HI\",\"say 'hi'\"\r\n\"BYE\",\"True\"\r\n"},
      {3,
       "Text string to return if found:",
       {{"HELLO", "greeting"}, {"BYE", "True"}, {}},
       false,
       true,
       "\"HELLO\",\"say 'hi'\"\r\n\"BYE\",\"True\"\r\n"},
  };
  for (const Case& c : cases) {
    // An empty type prints as 0 in failure messages and counts as "not 3" in the Command1 check.
    const int type = c.type.value_or(0);
    fixture.dir.write("pairs.brn", kPairs);
    auto editor = open(c.type);
    EXPECT_EQ(editor->grid->horizontalHeaderItem(1)->text(), c.heading) << type;
    EXPECT_EQ(editor->pairs(), c.loaded) << type;
    EXPECT_FALSE(editor->changed()) << type;
    EXPECT_EQ(edit(*editor, 0, 0, "HI"), c.keyOpens) << type;
    EXPECT_EQ(edit(*editor, 0, 1, "say \"hi\""), c.valueOpens) << type;
    EXPECT_EQ(editor->Command1->isEnabled(), type != 3) << type;
    // Command3 writes the file and closes the window without any question; ui.answers is left
    // empty here.
    editor->Command3->click();
    QApplication::processEvents();
    EXPECT_TRUE(editor.isNull()) << type;
    EXPECT_EQ(vel::readWholeFile(fixture.dir / "pairs.brn"), c.saved) << type;
  }
}

// Tab and Shift+Tab go from cell to cell, in the grid and from the open edit box, which keeps
// what was typed.
TEST_F(FrmEditGridTest, TabGoesToTheNextCell) {
  fixture.dir.write("pairs.brn", kPairs);
  auto editor = open(2);
  QTableWidget* grid = editor->grid;
  grid->setFocus();
  grid->setCurrentCell(0, 0);
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
  EXPECT_EQ(QApplication::focusWidget(), grid);
  QTest::keyClick(grid, Qt::Key_Return);
  ASSERT_TRUE(editor->Text1->isVisible());
  QTest::keyClicks(editor->Text1, "hi there");
  // Tab from the open box keeps the typed text and closes the box. From the last column it moves
  // to the first cell of the next row: (0,1) goes to (1,0).
  QTest::keyClick(editor->Text1, Qt::Key_Tab);
  EXPECT_FALSE(editor->Text1->isVisible());
  EXPECT_EQ(editor->pairs()[0], (PairRecord{"HELLO", "hi there"}));
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
  EXPECT_EQ(QApplication::focusWidget(), grid);
  // Shift+Tab crosses back over the row boundary, from (1,0) to (0,1).
  QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(0, 1));
  editor->Command3->click();
  QApplication::processEvents();
  EXPECT_EQ(vel::readWholeFile(fixture.dir / "pairs.brn"), "\"HELLO\",\"hi there\"\r\n\"BYE\",\"True\"\r\n");
}

TEST_F(FrmEditGridTest, SwitchingToAnotherWindowKeepsTheEditClickingElsewhereEndsIt) {
  fixture.dir.write("pairs.brn", kPairs);
  auto editor = open(std::nullopt);
  editor->grid->setCurrentCell(0, 1);
  QTest::keyClick(editor->grid, Qt::Key_Return);
  ASSERT_TRUE(editor->Text1->isVisible());
  QTest::keyClicks(editor->Text1, "kept");

  // Only another top-level window taking activation is tested here; the edit box must stay open
  // through it, and also once the editor is active again.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_TRUE(editor->Text1->isVisible());
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  EXPECT_TRUE(editor->Text1->isVisible());
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  EXPECT_EQ(editor->pairs()[0], (PairRecord{"HELLO", "kept"}));

  editor->grid->setCurrentCell(1, 1);
  QTest::keyClick(editor->grid, Qt::Key_Return);
  ASSERT_TRUE(editor->Text1->isVisible());
  // Giving a button focus as a mouse click would stands for clicking elsewhere in the editor, and
  // that ends the edit.
  editor->Command1->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(editor->Text1->isVisible());
  editor->Command3->click();
}

TEST_F(FrmEditGridTest, DeleteRemovesRowsUnlessTheyAreFixed) {
  // Kind 0 lets rows be removed; kind 3 keeps them fixed.
  for (const int16_t type : {int16_t{0}, int16_t{3}}) {
    fixture.dir.write("pairs.brn", kPairs);
    auto editor = open(type);
    editor->grid->setCurrentCell(0, 1);
    QTest::keyClick(editor->grid, Qt::Key_Delete);
    // With two pairs and the empty row, kind 3 still holds 3 rows and kind 0 holds 2.
    EXPECT_EQ(editor->pairs().size(), type == 3 ? 3u : 2u);
    EXPECT_EQ(editor->changed(), type != 3);  // a removed row is a change to save
    // Yes answers the save question that the changed kind 0 editor asks as it closes.
    fixture.ui.answers = {vel::MsgResult::Yes};
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(vel::readWholeFile(fixture.dir / "pairs.brn"),
              type == 3 ? std::string(kPairs) : std::string("\"BYE\",\"True\"\r\n"));
  }
}

TEST_F(FrmEditGridTest, AMissingOrDamagedFileShowsWhatItHolds) {
  // With no file, the grid shows one empty row, and opening creates no file on disk.
  auto missing = open(std::nullopt);
  EXPECT_EQ(missing->pairs(), (std::vector<PairRecord>{{}}));
  EXPECT_FALSE(std::filesystem::exists(fixture.dir / "pairs.brn"));
  delete missing;
  // The second record has no value. The pair read before it is still shown whole.
  fixture.dir.write("pairs.brn", "\"ONE\",\"1\"\r\n\"TWO\"\r\n");
  auto damaged = open(std::nullopt);
  EXPECT_EQ(damaged->pairs().front(), (PairRecord{"ONE", "1"}));
  delete damaged;
}

}  // namespace
