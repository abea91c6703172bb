// Pasting into text boxes on a real X server while no program owns the clipboard, as on a fresh
// desktop before anything was copied: every way a paste arrives leaves the box as it was and the
// program running; with something copied, each way still pastes it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <memory>

#include "gui/PasteGuard.h"
#include "tests/support/ContextMenuPaste.h"

namespace {

constexpr char kText[] = "Kept as it is.";

// Each kind of editable text box the programs show.
struct BoxKind {
  const char* name;
  std::function<QAbstractScrollArea*()> make;
  std::function<QString(QAbstractScrollArea*)> text;
};

const BoxKind kBoxes[] = {
    {"plain text box", [] { return new QPlainTextEdit(kText); },
     [](QAbstractScrollArea* box) { return static_cast<QPlainTextEdit*>(box)->toPlainText(); }},
    {"rich text box", [] { return new QTextEdit(kText); },
     [](QAbstractScrollArea* box) { return static_cast<QTextEdit*>(box)->toPlainText(); }},
    {"rich text box taking plain text only",
     [] {
       auto* box = new QTextEdit(kText);
       box->setAcceptRichText(false);
       return box;
     },
     [](QAbstractScrollArea* box) { return static_cast<QTextEdit*>(box)->toPlainText(); }},
};

// Each way a paste arrives in a box that has the keyboard.
struct Way {
  const char* name;
  std::function<void(QAbstractScrollArea*)> paste;
  bool selection = false;  // pastes the selection, where the pointer is, rather than the clipboard
};

const Way kWays[] = {
    {"Ctrl+V", [](QAbstractScrollArea* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
    {"Shift+Insert",
     [](QAbstractScrollArea* box) { QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"the middle button",
     [](QAbstractScrollArea* box) {
       QTest::mouseClick(box->viewport(), Qt::MiddleButton, {}, {1, 1});
     },
     true},
    {"the context menu", [](QAbstractScrollArea* box) { testing_support::pasteFromContextMenu(box); }},
};

class PasteGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());
    nothingOwnsTheClipboard();
  }
  void TearDown() override { nothingOwnsTheClipboard(); }

  // Gives up the clipboard and the selection, which leaves them without an owner on this server.
  static void nothingOwnsTheClipboard() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    ASSERT_TRUE(QTest::qWaitFor([] {
      return !gui::somethingToPaste(QClipboard::Clipboard) && !gui::somethingToPaste(QClipboard::Selection);
    }));
  }

  // The box shown in a window of its own, with the keyboard and its cursor after its text.
  std::unique_ptr<QAbstractScrollArea> show(const BoxKind& kind) {
    std::unique_ptr<QAbstractScrollArea> box(kind.make());
    box->resize(300, 120);
    box->show();
    box->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box.get()));
    box->setFocus();
    QTest::keyClick(box.get(), Qt::Key_End, Qt::ControlModifier);
    return box;
  }
};

TEST_F(PasteGuardTest, WithNothingOnTheClipboardEveryWayOfPastingLeavesEveryBoxAsItWas) {
  for (const BoxKind& kind : kBoxes) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
      auto box = show(kind);
      way.paste(box.get());
      QApplication::processEvents();
      EXPECT_EQ(kind.text(box.get()), kText);
    }
  }
}

TEST_F(PasteGuardTest, WithSomethingCopiedEveryWayOfPastingStillPastesIt) {
  QGuiApplication::clipboard()->setText(" Copied.", QClipboard::Clipboard);
  QGuiApplication::clipboard()->setText(" Selected.", QClipboard::Selection);
  ASSERT_TRUE(gui::somethingToPaste(QClipboard::Clipboard));
  ASSERT_TRUE(gui::somethingToPaste(QClipboard::Selection));
  for (const BoxKind& kind : kBoxes) {
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
      auto box = show(kind);
      way.paste(box.get());
      QApplication::processEvents();
      // The middle button pastes where it is released: here, before the box's text.
      EXPECT_EQ(kind.text(box.get()),
                way.selection ? QString(" Selected.") + kText : QString(kText) + " Copied.");
    }
  }
}

// A box the user cannot type into is no paste target, and is left to itself.
TEST_F(PasteGuardTest, AReadOnlyBoxStaysAsItWas) {
  for (const BoxKind& kind : kBoxes) {
    SCOPED_TRACE(kind.name);
    auto box = show(kind);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box.get())) plain->setReadOnly(true);
    if (auto* rich = qobject_cast<QTextEdit*>(box.get())) rich->setReadOnly(true);
    for (const Way& way : kWays) way.paste(box.get());
    EXPECT_EQ(kind.text(box.get()), kText);
  }
}

}  // namespace
