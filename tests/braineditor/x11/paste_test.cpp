// The brain editor's text boxes on a real X server while no program owns the clipboard, as on a
// fresh desktop before anything was copied: no way of pasting changes a box or ends the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "braineditor/forms/frmEditGrid.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/forms/frmSentList.h"
#include "gui/PasteGuard.h"
#include "tests/braineditor/BrainEditorFixture.h"
#include "tests/support/ClipboardOwner.h"
#include "tests/support/ContextMenuPaste.h"
#include "tests/support/PasteWays.h"

namespace {

constexpr char kBrain[] =
    "'Type=Brain\r\n"
    "'Name=Paste Brain\r\n"
    "'Language=VBScript\r\n"
    "'DataFolder=paste\r\n"
    "'MenuBegin\r\n"
    "'Menu=notes.brn;Notes;Sentences.;SENTENCELIST\r\n"
    "'Menu=subst.brn;Substitutions;Pairs.;SUBSTITUTION\r\n"
    "'MenuEnd\r\n"
    "Function GetResponse(s, user, vel, level, dir, hate, swear, insults, compliment, prev, last, m2, m3, m4, m5)\r\n"
    "  GetResponse = \"\"\r\n"
    "End Function\r\n";

class BrainEditorPaste : public testing::Test, public testing_support::BrainEditorFixture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(testing_support::nothingOwnsTheClipboard()); }
  // The editor on the screen with the project open: its script, a sentence list and a
  // substitutions grid.
  void openProject() {
    dir.write("paste.bvp", kBrain);
    std::filesystem::create_directory(dir / "paste");
    dir.write("paste/notes.brn", "A note\r\n");
    dir.write("paste/subst.brn", "\"WHATS\",\"WHAT IS\"\r\n");
    main = openMain();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    ASSERT_TRUE(main->LoadProject((dir / "paste.bvp").string()));
  }
  // The project open with its script, its sentence list, its substitutions grid (a cell being
  // edited) and the tester, and the Teach dialog beside them.
  void openEverything() {
    ASSERT_NO_FATAL_FAILURE(openProject());
    main->ToolsCommand(81);  // the notes
    main->ToolsCommand(82);  // the substitutions
    main->mnuRunClick();     // the tester
    auto* grid = dynamic_cast<braineditor::frmEditGrid*>(main->mdiArea()->findChild<QWidget*>("frmEditGrid"));
    ASSERT_NE(grid, nullptr);
    grid->grid->setCurrentCell(0, 1);
    emit grid->grid->doubleClicked(grid->grid->currentIndex());
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->Text1->isVisible(); }));
    teach = std::make_unique<braineditor::frmQA2>(main.get());
    teach->show();
  }

  // Every box the user can type into, in front and with the keyboard in turn.
  std::vector<QWidget*> everyBox() {
    std::vector<QWidget*> boxes;
    for (QWidget* window : {static_cast<QWidget*>(main.get()), static_cast<QWidget*>(teach.get())})
      for (QWidget* box : testing_support::editableBoxes(window))
        if (box->isVisible()) boxes.push_back(box);
    return boxes;
  }
  void bringForward(QWidget* box) {
    for (QWidget* up = box; up; up = up->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(up)) main->mdiArea()->setActiveSubWindow(sub);
    box->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
  }

  std::unique_ptr<braineditor::frmMain> main;
  std::unique_ptr<braineditor::frmQA2> teach;
};

TEST_F(BrainEditorPaste, WithNothingOnTheClipboardNoWayOfPastingChangesAnyBoxOfAnyKind) {
  ASSERT_NO_FATAL_FAILURE(openEverything());
  const std::vector<QWidget*> boxes = everyBox();
  ASSERT_GE(boxes.size(), 10u);
  for (QWidget* box : boxes) {
    ASSERT_NO_FATAL_FAILURE(bringForward(box));
    testing_support::expectNothingPastes(box);
  }
}

// A program the user copied from owned the clipboard as a box's context menu opened, and quit
// before Paste was clicked.
TEST_F(BrainEditorPaste, TheContextMenusPasteAfterTheClipboardsOwnerQuitChangesNoBox) {
  ASSERT_NO_FATAL_FAILURE(openEverything());
  for (QWidget* box : everyBox()) {
    ASSERT_NO_FATAL_FAILURE(bringForward(box));
    testing_support::expectMenuPasteAfterOwnerQuitsChangesNothing(box);
  }
}

// Edit > Paste and the toolbar's Paste are offered while another program owns the clipboard; it
// quits, and the command is chosen before the editor has heard of it.
TEST_F(BrainEditorPaste, EditPasteAfterTheClipboardsOwnerQuitChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(openEverything());
  const std::vector<std::pair<const char*, QPlainTextEdit*>> boxes = {
      {"the script", main->script()->CodeMax1},
      {"the sentence list", main->mdiArea()->findChild<braineditor::frmSentList*>("frmSentList")->Text1},
  };
  for (const auto& [name, box] : boxes) {
    for (const char* command : {"mnuPaste", "Paste"}) {
      SCOPED_TRACE(std::string(name) + ", " + command);
      ASSERT_NO_FATAL_FAILURE(bringForward(box));
      const QString before = box->toPlainText();
      testing_support::ClipboardOwner owner("Copied.");
      ASSERT_TRUE(QTest::qWaitFor([&] { return main->action(command)->isEnabled(); }));
      owner.quit();
      main->action(command)->trigger();
      QApplication::processEvents();
      EXPECT_EQ(box->toPlainText(), before);
    }
  }
}

// The same for a cell of a grid: the grid pastes the clipboard's text into its cells itself.
TEST_F(BrainEditorPaste, EditPasteIntoAGridAfterTheClipboardsOwnerQuitChangesNoCell) {
  ASSERT_NO_FATAL_FAILURE(openProject());
  main->ToolsCommand(82);  // the substitutions
  auto* grid = dynamic_cast<braineditor::frmEditGrid*>(main->mdiArea()->findChild<QWidget*>("frmEditGrid"));
  ASSERT_NE(grid, nullptr);
  grid->grid->setCurrentCell(0, 1);
  ASSERT_NO_FATAL_FAILURE(bringForward(grid->grid));
  for (const char* command : {"mnuPaste", "Paste"}) {
    SCOPED_TRACE(command);
    testing_support::ClipboardOwner owner("Copied.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return main->action(command)->isEnabled(); }));
    owner.quit();
    main->action(command)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(grid->grid->item(0, 1)->text(), QStringLiteral("WHAT IS"));
  }
}

TEST_F(BrainEditorPaste, WithNothingOnTheClipboardNoWayOfPastingChangesAnyTextBox) {
  ASSERT_NO_FATAL_FAILURE(openProject());
  main->ToolsCommand(81);  // the notes
  main->mnuRunClick();     // the tester
  braineditor::frmQA2 teach(main.get());
  teach.show();

  const std::vector<std::pair<const char*, QPlainTextEdit*>> boxes = {
      {"the script", main->script()->CodeMax1},
      {"the sentence list", main->mdiArea()->findChild<braineditor::frmSentList*>("frmSentList")->Text1},
      {"the tester's previous user sentence", main->findChild<QPlainTextEdit*>("Text23")},
      {"the tester's custom memory", main->findChild<QPlainTextEdit*>("Text26")},
      {"the teach dialog's answer", teach.Text4},
  };
  const std::vector<std::pair<const char*, std::function<void(QPlainTextEdit*)>>> ways = {
      {"Ctrl+V", [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert", [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
      {"Edit > Paste", [this](QPlainTextEdit*) { main->action("mnuPaste")->trigger(); }},
      {"the toolbar's Paste", [this](QPlainTextEdit*) { main->action("Paste")->trigger(); }},
      {"the context menu",
       [](QPlainTextEdit* box) {
         // Greyed with nothing to paste.
         if (auto enabled = testing_support::pasteFromContextMenu(box)) {
           EXPECT_FALSE(*enabled);
         }
       }},
      {"the middle button",
       [](QPlainTextEdit* box) {
         QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, {2, 2});
       }},
  };
  for (const auto& [name, box] : boxes) {
    ASSERT_NE(box, nullptr) << name;
    // The box in front, with the keyboard, as the user leaves it after typing.
    QWidget* window = box->window();
    for (QWidget* up = box; up; up = up->parentWidget())
      if (auto* sub = qobject_cast<QMdiSubWindow*>(up)) main->mdiArea()->setActiveSubWindow(sub);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << name;
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClicks(box, "typed");
    const QString typed = box->toPlainText();
    for (const auto& [way, paste] : ways) {
      SCOPED_TRACE(std::string(name) + ", " + way);
      paste(box);
      QApplication::processEvents();
      EXPECT_EQ(box->toPlainText(), typed);
    }
  }
}

}  // namespace
