// The topic-focus editor through its real widgets over real files, alone and inside the shell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "base/Files.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/forms/frmTopicFocus.h"
#include "tests/braineditor/BrainEditorFixture.h"

namespace {

using braineditor::frmAddTopic;
using braineditor::frmQA;
using braineditor::frmTopicFocus;
using testing_support::BrainEditorFixture;

// Three CRLF-ended rows of a quoted keyword and a quoted topic number. HELLO and HI share topic 25
// and MUSIC has 15, so one topic holds two keywords.
constexpr char kTopics[] = "\"HELLO\",\"25\"\r\n\"HI\",\"25\"\r\n\"MUSIC\",\"15\"\r\n";

// Reads one grid column top to bottom through the view's model as display strings, so the checks
// see what the grid shows rather than what the file holds.
std::vector<QString> column(const frmTopicFocus& editor, int which) {
  std::vector<QString> cells;
  for (int row = 0; row < editor.grid->model()->rowCount(); ++row)
    cells.push_back(editor.grid->model()->index(row, which).data().toString());
  return cells;
}

// A single click comes before the double-click, as with a real mouse, both at the cell's centre.
// Pending events are then processed so the editor's slots have run before the test checks
// anything.
void doubleClick(QTableView* grid, int row, int column) {
  const QModelIndex index = grid->model()->index(row, column);
  const QPoint at = grid->visualRect(index).center();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

// Scans every live widget in the application rather than the editor's children, so the count
// includes question editors wherever they are parented. It is empty when none are open.
std::vector<frmQA*> focusEditors() {
  std::vector<frmQA*> editors;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* qa = dynamic_cast<frmQA*>(widget)) editors.push_back(qa);
  }
  return editors;
}

class FrmTopicFocusTest : public ::testing::Test {
 protected:
  // Shows the editor and waits until it is exposed and active, so that synthetic keys and clicks
  // reach it. The QPointer lets a test see whether closing the editor deleted it.
  QPointer<frmTopicFocus> open() {
    auto* editor = new frmTopicFocus(fixture.ui, fixture.dir.path());
    editor->LoadBrainFile("topics.brn", 7, std::nullopt);
    editor->setWindowTitle("Topics");
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
    return editor;
  }
  // Answers the add dialog: each step types a keyword and picks a topic (-1: none), then "Add".
  void answerAddDialog(std::vector<std::pair<QString, int>> steps) {
    // The lambda runs later, when the modal appears, so it takes the steps by value. A combo index
    // of -1 leaves no topic chosen. Once the steps are done, a dialog that is still shown is
    // dismissed with Command2, so an empty list only cancels.
    BrainEditorFixture::whenModal([steps](QWidget* modal) {
      auto* dialog = dynamic_cast<frmAddTopic*>(modal);
      ASSERT_NE(dialog, nullptr);
      for (const auto& [keyword, topic] : steps) {
        dialog->Text1->setText(keyword);
        dialog->Combo1->setCurrentIndex(topic);
        dialog->Command1->click();
      }
      if (dialog->isVisible()) dialog->Command2->click();
    });
  }

  // Holds the temporary folder and the recording UI. Message boxes land in ui.boxes, and queued
  // ui.answers reply to them in order.
  BrainEditorFixture fixture;
};

TEST_F(FrmTopicFocusTest, ANewFileGetsItsFirstTopicThroughTheAddDialog) {
  auto editor = open();
  // Opening a file that does not exist writes it with one row: an empty keyword and topic 15.
  EXPECT_EQ(fixture.dir.read("topics.brn"), "\"\",15\r\n");
  EXPECT_EQ(column(*editor, 1), std::vector<QString>{"15"});

  // A blank keyword of two spaces brings the first message and no topic brings the second. Only
  // the third step is accepted; its keyword is stored in capitals, and its row replaces the empty
  // one rather than joining it.
  answerAddDialog({{"  ", 0}, {"hello", -1}, {"hello", 0}});
  editor->Command1->click();
  ASSERT_EQ(fixture.ui.boxes.size(), 2u);
  EXPECT_EQ(fixture.ui.boxes[0].text, "You must enter a topic search word");
  EXPECT_EQ(fixture.ui.boxes[1].text,
            "You must associate your topic search word with an existing topic, or create a new topic.");
  EXPECT_EQ(column(*editor, 0), std::vector<QString>{"HELLO"});
  EXPECT_EQ(column(*editor, 1), std::vector<QString>{"25"});

  // Cancel adds nothing.
  answerAddDialog({});
  editor->Command1->click();
  EXPECT_EQ(column(*editor, 0), std::vector<QString>{"HELLO"});

  answerAddDialog({{"hey", 1}});
  editor->Command1->click();
  // Index 1 in the combo files "hey" under the topic named HELLO, so the name column repeats
  // HELLO.
  EXPECT_EQ(column(*editor, 2), (std::vector<QString>{"HELLO", "HELLO"}));
  editor->Command3->click();
  QApplication::processEvents();
  // Command3 closes the editor, which deletes itself, and the file keeps the quoted form with
  // uppercased keywords.
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(fixture.dir.read("topics.brn"), "\"HELLO\",\"25\"\r\n\"HEY\",\"25\"\r\n");
}

TEST_F(FrmTopicFocusTest, TheNameRowAsksBeforeItIsEditedOrDeleted) {
  fixture.dir.write("topics.brn", kTopics);
  auto editor = open();
  // No: no edit box.
  fixture.ui.answers = {vel::MsgResult::No};
  doubleClick(editor->grid, 0, 0);
  EXPECT_FALSE(editor->Text1->isVisible());
  // Only the name row asks. A No closes the question without opening the edit box.
  ASSERT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_TRUE(fixture.ui.boxes[0].text.starts_with("Editing this field will change the name of the topic"));
  // A keyword that does not name its topic opens at once; Enter regroups the rows.
  doubleClick(editor->grid, 1, 0);
  ASSERT_TRUE(editor->Text1->isVisible());
  QTest::keyClicks(editor->Text1, "GREETING");
  QTest::keyClick(editor->Text1, Qt::Key_Return);
  // Editing a keyword that is not its topic's name asks nothing, so the box count stays at one.
  EXPECT_EQ(fixture.ui.boxes.size(), 1u);
  EXPECT_EQ(column(*editor, 0), (std::vector<QString>{"MUSIC", "HELLO", "GREETING"}));
  EXPECT_TRUE(editor->changed());
  // Delete on the name row asks; Yes makes the next keyword the topic's name.
  editor->grid->setCurrentIndex(editor->grid->model()->index(1, 0));
  fixture.ui.answers = {vel::MsgResult::Yes};
  QTest::keyClick(editor->grid, Qt::Key_Delete);
  ASSERT_EQ(fixture.ui.boxes.size(), 2u);
  EXPECT_TRUE(fixture.ui.boxes[1].text.starts_with("Deleting this field will change the name of the topic"));
  // After Yes the deleted keyword's topic is named by its remaining keyword, GREETING.
  EXPECT_EQ(column(*editor, 2), (std::vector<QString>{"MUSIC", "GREETING"}));
  // The Yes answers the save question that close() asks because the grid has changed.
  fixture.ui.answers = {vel::MsgResult::Yes};
  editor->close();
  QApplication::processEvents();
  EXPECT_EQ(fixture.ui.boxes.back().text, "Would you like to save changes to the \"Topics\" Sentence List?");
  EXPECT_EQ(fixture.dir.read("topics.brn"), "\"MUSIC\",\"15\"\r\n\"GREETING\",\"25\"\r\n");
}

TEST_F(FrmTopicFocusTest, ATopicOpensItsQuestionsOnceAndOnlyForAWholeNumber) {
  // "2x5" is not a whole number, so that topic cannot open a question file.
  fixture.dir.write("topics.brn", "\"HELLO\",\"25\"\r\n\"ODD\",\"2x5\"\r\n");
  auto editor = open();
  doubleClick(editor->grid, 1, 1);
  EXPECT_TRUE(focusEditors().empty());
  // A double-click on the name column of HELLO opens Focus25.brn, named from topic 25, and creates
  // the file.
  doubleClick(editor->grid, 0, 2);
  ASSERT_EQ(focusEditors().size(), 1u);
  frmQA* qa = focusEditors().front();
  EXPECT_EQ(qa->windowTitle(), "HELLO Topic Focus");
  EXPECT_EQ(qa->dataFilePath(), fixture.dir / "Focus25.brn");
  EXPECT_TRUE(std::filesystem::exists(fixture.dir / "Focus25.brn"));
  EXPECT_TRUE(
      qa->lblDescription()->text().startsWith("This is the Topic Focus BRN file for the topic HELLO."));
  // Opening the same topic again from another column reuses the editor that is already open.
  doubleClick(editor->grid, 0, 1);
  EXPECT_EQ(focusEditors().size(), 1u);
  // Neither window was closed through the UI, so both are deleted here.
  delete qa;
  delete editor;
}

// A project whose Tools menu opens a topic-focus file.
constexpr char kFocusBrain[] =
    "'Type=Brain\r\n"
    "'Name=Focus Brain\r\n"
    "'Language=VBScript\r\n"
    "'DataFolder=focus\r\n"
    "'MenuBegin\r\n"
    "'Menu=topics.brn;Topics;What Vel focuses on.;TOPICFOCUS\r\n"
    "'MenuEnd\r\n"
    "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, m4, m5)\r\n"
    "  GetResponse = \"\"\r\n"
    "End Function\r\n";

TEST_F(FrmTopicFocusTest, InsideTheShellATopicOpensAsAListedChildWindow) {
  fixture.dir.write("focus.bvp", kFocusBrain);
  std::filesystem::create_directory(fixture.dir / "focus");
  fixture.dir.write("focus/topics.brn", kTopics);
  auto main = fixture.openMain();
  main->show();
  ASSERT_TRUE(main->LoadProject((fixture.dir / "focus.bvp").string()));
  // This Tools command is expected to open the topic-focus menu entry as a child window, which is
  // then looked up by its object name.
  main->ToolsCommand(81);
  auto* topics = dynamic_cast<frmTopicFocus*>(main->mdiArea()->findChild<QWidget*>("frmTopicFocus"));
  ASSERT_NE(topics, nullptr);
  EXPECT_EQ(topics->lblDescription()->text(), "What Vel focuses on.");
  // Row 2 opens MUSIC's questions and row 0 opens HELLO's. The second request for MUSIC opens no
  // new window and brings the existing one to the front.
  doubleClick(topics->grid, 2, 1);
  doubleClick(topics->grid, 0, 1);
  doubleClick(topics->grid, 2, 2);
  ASSERT_EQ(main->mdiArea()->subWindowList().size(), 4u);  // script, topics, two topics' questions
  QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
  ASSERT_NE(active, nullptr);
  EXPECT_EQ(active->widget()->windowTitle(), "MUSIC Topic Focus");
  // The two question editors are registered under the ids that follow the project's last menu id.
  const int listed = main->project().LastMenuId() + 1;
  EXPECT_TRUE(main->project().OpenEditors().contains(listed));
  EXPECT_TRUE(main->project().OpenEditors().contains(listed + 1));
  EXPECT_TRUE(std::filesystem::exists(fixture.dir / "focus" / "Focus15.brn"));
  // Closed, a topic's window gives the front back to the window it was opened from.
  QMdiSubWindow* topicsFrame = qobject_cast<QMdiSubWindow*>(topics->parentWidget());
  active->close();
  // Deferred deletes are flushed so the closed sub-window is really gone before the active window
  // is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(main->mdiArea()->activeSubWindow(), topicsFrame);

  // The Edit menu greys its commands by the current cell without acting on it: a topic's name
  // neither asks nor opens anything.
  topics->grid->setFocus();
  // Moving through column 1 to column 0 changes the current cell twice. Showing the Edit menu must
  // only read that cell.
  topics->grid->setCurrentIndex(topics->grid->model()->index(0, 1));
  topics->grid->setCurrentIndex(topics->grid->model()->index(0, 0));
  emit main->menuBar()->findChild<QMenu*>("mnuEdit")->aboutToShow();
  EXPECT_TRUE(fixture.ui.boxes.empty());
  // Three windows remain because one question window was closed above.
  EXPECT_EQ(main->mdiArea()->subWindowList().size(), 3u);
}

}  // namespace
