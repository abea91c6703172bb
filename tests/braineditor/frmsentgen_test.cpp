// The sentence-generator editor through its real widgets over real files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "base/Files.h"
#include "braineditor/forms/frmSentGen.h"
#include "tests/braineditor/BrainEditorFixture.h"

namespace {

using testing_support::BrainEditorFixture;

constexpr char kFile[] = "#Beggining\r\nYou are\r\n#Middle\r\nreally\r\nvery\r\n#End\r\nclever.\r\n";

class FrmSentGenTest : public ::testing::Test {
 protected:
  QPointer<braineditor::frmSentGen> open() {
    auto* editor = new braineditor::frmSentGen(fixture.ui, fixture.dir.path());
    editor->LoadBrainFile("gen.brn", 6, std::nullopt);
    editor->setWindowTitle("Compliments");
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
    return editor;
  }
  static QString status(const braineditor::frmSentGen& editor) { return editor.StatusBar1->currentMessage(); }
  static QPoint rowCentre(QListView* list, int row) {
    return list->visualRect(list->model()->index(row, 0)).center();
  }

  BrainEditorFixture fixture;
};

TEST_F(FrmSentGenTest, AddingRemovingAndTakingBackEntriesThroughTheWidgets) {
  fixture.dir.write("gen.brn", kFile);
  auto editor = open();
  EXPECT_EQ(status(*editor), "There are 2 possible sentence combinations.");
  EXPECT_FALSE(editor->changed());

  // Too short: refused, left in the box, counted again.
  QTest::keyClicks(editor->Text2, " ab ");
  editor->Command2->click();
  EXPECT_EQ(editor->Text2->text(), " ab ");
  EXPECT_TRUE(editor->changed());
  editor->Text2->setText("quite");
  editor->Command2->click();
  EXPECT_TRUE(editor->Text2->text().isEmpty());
  EXPECT_EQ(status(*editor), "There are 3 possible sentence combinations.");

  // A marker-like entry is refused with a message and stays in its box.
  QTest::keyClicks(editor->Text3, "#smart.");
  editor->Command3->click();
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_EQ(fixture.ui.boxes[0].text, braineditor::kHashEntryMessage);
  EXPECT_EQ(editor->Text3->text(), "#smart.");

  // Delete removes the selected middle; a double click takes the first back into its box.
  editor->List2->setCurrentIndex(editor->List2->model()->index(1, 0));
  QTest::keyClick(editor->List2, Qt::Key_Delete);
  EXPECT_EQ(editor->entries().lists[1].entries(), (std::vector<std::string>{"really", "quite"}));
  EXPECT_EQ(status(*editor), "There are 2 possible sentence combinations.");
  QTest::mouseClick(editor->List2->viewport(), Qt::LeftButton, {}, rowCentre(editor->List2, 0));
  QTest::mouseDClick(editor->List2->viewport(), Qt::LeftButton, {}, rowCentre(editor->List2, 0));
  EXPECT_EQ(editor->Text2->text(), "really");
  editor->Command2->click();
  EXPECT_EQ(editor->entries().lists[1].entries(), (std::vector<std::string>{"quite", "really"}));

  // OK writes and closes without a question.
  fixture.ui.boxes.clear();
  editor->Command5->click();
  QApplication::processEvents();
  EXPECT_TRUE(editor.isNull());
  EXPECT_TRUE(fixture.ui.boxes.empty());
  EXPECT_EQ(fixture.dir.read("gen.brn"),
            "#Beggining\r\nYou are\r\n#Middle\r\nquite\r\nreally\r\n#End\r\nclever.\r\n");
}

TEST_F(FrmSentGenTest, ClosingAfterChangesAsksOnce) {
  fixture.dir.write("gen.brn", kFile);
  auto editor = open();
  editor->Text1->setText("Wow, you are");
  editor->Command1->click();
  fixture.ui.answers = {vel::MsgResult::Yes};
  editor->close();
  QApplication::processEvents();
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_EQ(fixture.ui.boxes[0].text,
            "Would you like to save changes to the \"Compliments\" Sentence Generator data file?");
  EXPECT_EQ(fixture.dir.read("gen.brn"),
            "#Beggining\r\nYou are\r\nWow, you are\r\n#Middle\r\nreally\r\nvery\r\n#End\r\nclever.\r\n");
}

// Lists the author did not change are written as the file held them, its own line ends and all;
// a changed list is written as the editor writes, every line ended by CR LF.
TEST_F(FrmSentGenTest, UnchangedListsAreWrittenBackAsRead) {
  for (const char* text :
       {"#Beggining\nGood\n#Middle\nday\n#End\nfriend\n",
        "#Beggining\r\nGood\r\n#Middle\rday\r\n#End\r\nfriend", "#Beggining\n#Middle\n#End"}) {
    SCOPED_TRACE(text);
    fixture.dir.write("gen.brn", text);
    auto editor = open();
    // An entry too short to add: the lists count as changed, but hold what they held.
    editor->Text3->setText("ab");
    editor->Command3->click();
    EXPECT_TRUE(editor->changed());
    editor->Command5->click();  // OK
    QApplication::processEvents();
    EXPECT_EQ(fixture.dir.read("gen.brn"), text);
  }
  fixture.dir.write("gen.brn", "#Beggining\nGood\n#Middle\nday\n#End\nfriend");
  auto editor = open();
  editor->Text2->setText("morning");
  editor->Command2->click();
  editor->Command5->click();
  EXPECT_EQ(fixture.dir.read("gen.brn"),
            "#Beggining\r\nGood\r\n#Middle\r\nday\r\nmorning\r\n#End\r\nfriend\r\n");
}

TEST_F(FrmSentGenTest, AFailedSaveIsReportedAndKeepsTheWindow) {
  // A missing file shows empty lists; OK then creates it, unless its place is taken.
  auto editor = open();
  std::filesystem::create_directory(fixture.dir / "gen.brn");
  editor->Text1->setText("Hello");
  editor->Command1->click();
  editor->Command5->click();
  QApplication::processEvents();
  ASSERT_FALSE(editor.isNull());
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_TRUE(fixture.ui.boxes[0].text.starts_with("The file could not be saved: "));
  EXPECT_TRUE(editor->changed());
  EXPECT_EQ(editor->entries().lists[0].entries(), std::vector<std::string>{"Hello"});
  std::filesystem::remove(fixture.dir / "gen.brn");
  editor->Command5->click();
  QApplication::processEvents();
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(fixture.dir.read("gen.brn"), "#Beggining\r\nHello\r\n#Middle\r\n#End\r\n");
}

}  // namespace
