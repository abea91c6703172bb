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
  QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
  QGuiApplication::clipboard()->clear(QClipboard::Selection);
  ASSERT_TRUE(QTest::qWaitFor([] {
    return !gui::somethingToPaste(QClipboard::Clipboard) && !gui::somethingToPaste(QClipboard::Selection);
  }));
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
