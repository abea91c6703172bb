// Pasting into text boxes on a real X server while no program owns the clipboard, as on a fresh
// desktop before anything was copied or once the program copied from has quit: every way a paste
// arrives leaves the box as it was and the program running; with something copied, each way still
// pastes it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <map>
#include <memory>

#include "gui/PasteGuard.h"
#include "tests/support/ClipboardOwner.h"
#include "tests/support/ContextMenuPaste.h"
#include "tests/support/PasteWays.h"

namespace {

constexpr char kText[] = "Kept as it is.";

// Each kind of editable box the programs show.
struct BoxKind {
  const char* name;
  std::function<QWidget*()> make;
  bool multiLine = false;
};

const BoxKind kBoxes[] = {
    {"plain text box", [] { return new QPlainTextEdit(kText); }, true},
    {"rich text box", [] { return new QTextEdit(kText); }, true},
    {"rich text box taking plain text only",
     [] {
       auto* box = new QTextEdit(kText);
       box->setAcceptRichText(false);
       return box;
     },
     true},
    {"one-line box", [] { return new QLineEdit(kText); }},
    {"spin box",
     [] {
       auto* box = new QSpinBox;
       box->setRange(0, 999);
       box->setValue(123);
       return box;
     }},
    {"combo box that takes typing",
     [] {
       auto* box = new QComboBox;
       box->setEditable(true);
       box->addItem(kText);
       return box;
     }},
};

// The multi-line boxes' text, which the ways below paste into.
QString plainText(QWidget* box) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toPlainText();
  return testing_support::boxText(box);
}

// Each way a paste arrives in a multi-line box that has the keyboard.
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

  static void nothingOwnsTheClipboard() { testing_support::nothingOwnsTheClipboard(); }

  // The box shown in a window of its own, with the keyboard and its cursor after its text.
  std::unique_ptr<QWidget> show(const BoxKind& kind) {
    std::unique_ptr<QWidget> box(kind.make());
    box->resize(300, kind.multiLine ? 120 : 30);
    box->show();
    box->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(box.get()));
    box->setFocus();
    QTest::keyClick(testing_support::keyReceiver(box.get()), Qt::Key_End, Qt::ControlModifier);
    return box;
  }
};

TEST_F(PasteGuardTest, WithNothingOnTheClipboardEveryWayOfPastingLeavesEveryBoxAsItWas) {
  for (const BoxKind& kind : kBoxes) {
    SCOPED_TRACE(kind.name);
    auto box = show(kind);
    testing_support::expectNothingPastes(box.get());
    // Pasting over selected text is what changes a one-line box; the selection stayed ours alone.
    EXPECT_FALSE(gui::somethingToPaste(QClipboard::Selection));
  }
}

// The program the user copied from owned the clipboard as the context menu opened, and has quit
// before Paste is clicked.
TEST_F(PasteGuardTest, TheContextMenusPasteAfterTheClipboardsOwnerQuitLeavesEveryBoxAsItWas) {
  for (const BoxKind& kind : kBoxes) {
    SCOPED_TRACE(kind.name);
    auto box = show(kind);
    testing_support::expectMenuPasteAfterOwnerQuitsChangesNothing(box.get());
  }
}

TEST_F(PasteGuardTest, WithSomethingCopiedEveryWayOfPastingStillPastesIt) {
  QGuiApplication::clipboard()->setText(" Copied.", QClipboard::Clipboard);
  QGuiApplication::clipboard()->setText(" Selected.", QClipboard::Selection);
  ASSERT_TRUE(gui::somethingToPaste(QClipboard::Clipboard));
  ASSERT_TRUE(gui::somethingToPaste(QClipboard::Selection));
  for (const BoxKind& kind : kBoxes) {
    if (!kind.multiLine) continue;
    for (const Way& way : kWays) {
      SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
      auto box = show(kind);
      way.paste(static_cast<QAbstractScrollArea*>(box.get()));
      QApplication::processEvents();
      // The middle button pastes where it is released: here, before the box's text.
      EXPECT_EQ(plainText(box.get()),
                way.selection ? QString(" Selected.") + kText : QString(kText) + " Copied.");
    }
  }
  // A one-line box: Ctrl+Shift+Insert pastes the selection at the cursor.
  const std::map<std::string, QString> oneLine = {
      {"Ctrl+V", QString(kText) + " Copied."},
      {"Shift+Insert", QString(kText) + " Copied."},
      {"Ctrl+Shift+Insert", QString(kText) + " Selected."},
      {"the middle button", QString(" Selected.") + kText},
      {"the context menu", QString(kText) + " Copied."},
  };
  for (const testing_support::PasteWay& way : testing_support::pasteWays()) {
    SCOPED_TRACE(std::string("one-line box, ") + way.name);
    auto box = show(kBoxes[3]);
    way.paste(box.get());
    QApplication::processEvents();
    EXPECT_EQ(testing_support::boxText(box.get()), oneLine.at(way.name));
  }
}

// The middle button pastes X's selection, not the clipboard: whichever of the two another program
// holds, a middle click pastes the selection or nothing, and never ends the program.
TEST_F(PasteGuardTest, TheMiddleButtonPastesTheSelectionAloneWhateverTheClipboardHolds) {
  struct Case {
    const char* name;
    QString clipboard, selection;
  };
  const Case cases[] = {
      {"a full clipboard, an empty selection", " Copied.", ""},
      {"an empty clipboard, a full selection", "", " Selected."},
  };
  for (const Case& held : cases) {
    testing_support::ClipboardOwner owner(held.clipboard, held.selection);
    for (const BoxKind& kind : kBoxes) {
      if (!kind.multiLine) continue;
      SCOPED_TRACE(std::string(held.name) + ", " + kind.name);
      auto box = show(kind);
      QTest::mouseClick(static_cast<QAbstractScrollArea*>(box.get())->viewport(), Qt::MiddleButton, {},
                        {1, 1});
      QApplication::processEvents();
      EXPECT_EQ(plainText(box.get()), held.selection + kText);
    }
  }
}

// A box the user cannot type into is no paste target, and is left to itself.
TEST_F(PasteGuardTest, AReadOnlyBoxStaysAsItWas) {
  for (const BoxKind& kind : kBoxes) {
    if (!kind.multiLine) continue;
    SCOPED_TRACE(kind.name);
    auto box = show(kind);
    auto* area = static_cast<QAbstractScrollArea*>(box.get());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box.get())) plain->setReadOnly(true);
    if (auto* rich = qobject_cast<QTextEdit*>(box.get())) rich->setReadOnly(true);
    for (const Way& way : kWays) way.paste(area);
    EXPECT_EQ(plainText(box.get()), kText);
  }
}

}  // namespace
