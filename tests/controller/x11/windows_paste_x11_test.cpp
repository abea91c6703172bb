// Every window of the assistant on a real X server while no program owns the clipboard, as on a
// fresh desktop before anything was copied: no editable text box in any of them pastes, or ends
// the program, by the paste keys or the middle button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "controller/AssistantWindows.h"
#include "core/App.h"
#include "gui/PasteGuard.h"
#include "tests/support/PasteWays.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

class AssistantWindowsPaste : public ::testing::Test {
 protected:
  AssistantWindowsPaste() : app(std::make_shared<testing_support::RecordingUi>()) {
    app.shared.VelDir = program.path().string() + "/";
  }
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  core::App app;
};

// Sends the box the paste keys and a middle click; its text stays as it was.
void pasteInto(QAbstractScrollArea* box, const std::function<QString()>& text) {
  SCOPED_TRACE(box->window()->objectName().toStdString() + " " + box->objectName().toStdString());
  box->setFocus();
  const QString before = text();
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, {2, 2});
  QApplication::processEvents();
  EXPECT_EQ(text(), before);
}

TEST_F(AssistantWindowsPaste, NoTextBoxOfAnyWindowPastesFromAnEmptyClipboard) {
  ASSERT_NO_FATAL_FAILURE(testing_support::nothingOwnsTheClipboard());
  const gui::WindowDirectory windows = assistantWindows();
  int boxes = 0;
  for (const std::string& name : windows.names()) {
    std::unique_ptr<QWidget> window = windows.create(name, gui::WindowContext{app});
    ASSERT_NE(window, nullptr) << name;
    window->show();
    for (QPlainTextEdit* box : window->findChildren<QPlainTextEdit*>()) {
      if (box->isReadOnly()) continue;
      ++boxes;
      pasteInto(box, [box] { return box->toPlainText(); });
    }
    for (QTextEdit* box : window->findChildren<QTextEdit*>()) {
      if (box->isReadOnly()) continue;
      ++boxes;
      pasteInto(box, [box] { return box->toPlainText(); });
    }
  }
  EXPECT_GT(boxes, 0);
}

}  // namespace

namespace {

// The user types over the box's own text: a prompt that goes when the box takes the keyboard, or
// a name shown in capitals once typed, a number kept within its range, stays as typed.
void typeOver(QWidget* box) {
  testing_support::selectAllOf(box);
  QTest::keyClicks(testing_support::keyReceiver(box), "12");
  // Leaving the box settles what it keeps of the typing, as a menu taking the keyboard does.
  box->clearFocus();
  box->setFocus();
}

// Every editable box of every window of the assistant, of every kind, shown in front with the keyboard.
void forEveryBox(core::App& app, const std::function<void(QWidget*)>& check) {
  const gui::WindowDirectory windows = assistantWindows();
  int boxes = 0;
  for (const std::string& name : windows.names()) {
    std::unique_ptr<QWidget> window = windows.create(name, gui::WindowContext{app});
    ASSERT_NE(window, nullptr) << name;
    window->show();
    const std::vector<QWidget*> editable = testing_support::editableBoxes(window.get());
    if (editable.empty()) continue;
    // The character's window does not take the keyboard from others: its boxes get the keys sent.
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window.get());
    for (QWidget* box : editable) {
      if (!box->isVisible()) continue;
      ++boxes;
      check(box);
    }
  }
  EXPECT_GT(boxes, 0);
}

TEST_F(AssistantWindowsPaste, WithNothingOnTheClipboardNoBoxOfAnyKindChanges) {
  ASSERT_NO_FATAL_FAILURE(testing_support::nothingOwnsTheClipboard());
  forEveryBox(app, [](QWidget* box) {
    typeOver(box);
    testing_support::expectNothingPastes(box);
  });
}

// A program the user copied from owned the clipboard as a box's context menu opened, and quit
// before Paste was clicked.
TEST_F(AssistantWindowsPaste, TheContextMenusPasteAfterTheClipboardsOwnerQuitChangesNoBox) {
  forEveryBox(app, [](QWidget* box) {
    typeOver(box);
    testing_support::expectMenuPasteAfterOwnerQuitsChangesNothing(box);
  });
}

}  // namespace
