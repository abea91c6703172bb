// The sentence-list editor through its real widgets over real files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "base/Files.h"
#include "braineditor/forms/frmSentList.h"
#include "tests/braineditor/BrainEditorFixture.h"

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

TEST_F(FrmSentListTest, ClosingAfterLoadingAsksNothingAndLeavesTheFile) {
  fixture.dir.write("list.brn",
                    "Hello there.\r\nA much longer sentence than the first one, which scrolls.\r\n");
  auto editor = open();
  EXPECT_EQ(editor->Text1->document()->blockCount(), 3);
  EXPECT_EQ(editor->Text1->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_FALSE(editor->changed());
  editor->Command2->click();  // Cancel
  QApplication::processEvents();
  EXPECT_TRUE(fixture.ui.boxes.empty());
  EXPECT_EQ(fixture.dir.read("list.brn"),
            "Hello there.\r\nA much longer sentence than the first one, which scrolls.\r\n");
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

}  // namespace
