// The editable boxes of a window and every way the user pastes into them, for the paste tests on a
// real X server: with nothing to paste no way changes a box, and a Paste chosen from a box's
// context menu after the program that owned the clipboard quit does not either.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <vector>

#include "gui/PasteGuard.h"
#include "tests/support/ClipboardOwner.h"
#include "tests/support/ContextMenuPaste.h"

namespace testing_support {

// Gives up the clipboard and the selection, which leaves them without an owner on this server.
inline void nothingOwnsTheClipboard() {
  QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
  QGuiApplication::clipboard()->clear(QClipboard::Selection);
  ASSERT_TRUE(QTest::qWaitFor([] {
    return !gui::somethingToPaste(QClipboard::Clipboard) && !gui::somethingToPaste(QClipboard::Selection);
  }));
}

// The box as the test names it: its window's name and its own.
inline std::string boxName(const QWidget* box) {
  return box->window()->objectName().toStdString() + " " + box->metaObject()->className() + " " +
         box->objectName().toStdString();
}

// Whether the user can type into the widget: a plain or rich text box, a one-line box on its own,
// a spin box, or a combo box that takes typing (whose one-line box counts with it).
inline bool isEditableBox(const QWidget* widget) {
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
  if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) return !rich->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
    const QWidget* up = line->parentWidget();
    return !line->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(up) &&
           !qobject_cast<const QComboBox*>(up);
  }
  return false;
}

// Every editable box of the window, the window itself included.
inline std::vector<QWidget*> editableBoxes(QWidget* window) {
  std::vector<QWidget*> boxes;
  if (isEditableBox(window)) boxes.push_back(window);
  for (QWidget* widget : window->findChildren<QWidget*>())
    if (isEditableBox(widget)) boxes.push_back(widget);
  return boxes;
}

inline QString boxText(QWidget* box) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) return plain->toPlainText();
  if (auto* rich = qobject_cast<QTextEdit*>(box)) return rich->toHtml();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) return spin->text();
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->currentText();
  if (auto* line = qobject_cast<QLineEdit*>(box)) return line->text();
  return {};
}

// The one-line box inside a spin box or combo box, or the box itself.
inline QWidget* innerBox(QWidget* box) {
  if (auto* combo = qobject_cast<QComboBox*>(box)) return combo->lineEdit();
  if (qobject_cast<QAbstractSpinBox*>(box)) return box->findChild<QLineEdit*>();
  return box;
}

// Gives the box the keyboard and selects all its text, as the user does before pasting over it; the
// text is selected from here, which does not make this program the owner of X's selection.
inline void selectAllOf(QWidget* box) {
  box->setFocus();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) plain->selectAll();
  if (auto* rich = qobject_cast<QTextEdit*>(box)) rich->selectAll();
  if (auto* line = qobject_cast<QLineEdit*>(innerBox(box))) line->selectAll();
}

// Where the keys go: the widget that has the keyboard, the box or one inside it.
inline QWidget* keyReceiver(QWidget* box) {
  QWidget* focus = QApplication::focusWidget();
  return focus && (focus == box || box->isAncestorOf(focus)) ? focus : box;
}

// What takes a click of the mouse over the box: a text box's viewport, a one-line box.
inline QWidget* mouseReceiver(QWidget* box) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(box)) return area->viewport();
  return innerBox(box);
}

// What takes the right click that opens the box's context menu.
inline QWidget* contextMenuReceiver(QWidget* box) {
  if (qobject_cast<QAbstractSpinBox*>(box)) return box;  // its one-line box leaves the menu to it
  return mouseReceiver(box);
}

struct PasteWay {
  const char* name;
  std::function<void(QWidget* box)> paste;
};

// Every way the user pastes into a box that has the keyboard.
inline const std::vector<PasteWay>& pasteWays() {
  static const std::vector<PasteWay> ways = {
      {"Ctrl+V", [](QWidget* box) { QTest::keyClick(keyReceiver(box), Qt::Key_V, Qt::ControlModifier); }},
      {"Shift+Insert",
       [](QWidget* box) { QTest::keyClick(keyReceiver(box), Qt::Key_Insert, Qt::ShiftModifier); }},
      {"Ctrl+Shift+Insert",
       [](QWidget* box) {
         QTest::keyClick(keyReceiver(box), Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"the middle button",
       [](QWidget* box) {
         QTest::mouseClick(mouseReceiver(box), Qt::MiddleButton, {}, {2, 2});
       }},
      {"the context menu", [](QWidget* box) { pasteFromContextMenu(contextMenuReceiver(box)); }},
  };
  return ways;
}

// With nothing on the clipboard or the selection, no way of pasting changes the box, its text all
// selected, or ends the program.
inline void expectNothingPastes(QWidget* box) {
  for (const PasteWay& way : pasteWays()) {
    SCOPED_TRACE(boxName(box) + ", " + way.name);
    selectAllOf(box);
    const QString before = boxText(box);
    way.paste(box);
    QApplication::processEvents();
    EXPECT_EQ(boxText(box), before);
  }
}

// Another program owns the clipboard as the box's context menu opens, with Paste offered, and quits
// before Paste is clicked: the box, its text all selected, stays as it was and the program runs on.
inline void expectMenuPasteAfterOwnerQuitsChangesNothing(QWidget* box) {
  SCOPED_TRACE(boxName(box));
  selectAllOf(box);
  const QString before = boxText(box);
  ClipboardOwner owner("Copied.");
  const std::optional<bool> offered = pasteFromContextMenu(contextMenuReceiver(box), [&] { owner.quit(); });
  EXPECT_EQ(offered, std::optional<bool>(true));
  QApplication::processEvents();
  EXPECT_EQ(boxText(box), before);
}

}  // namespace testing_support
