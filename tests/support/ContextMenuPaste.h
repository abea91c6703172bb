// Pasting through a text box's own context menu, as the user does with a right click.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <optional>

namespace testing_support {

// Opens the box's context menu where the user right-clicks and clicks its Paste item; a greyed
// item leaves the menu open, and the menu is closed. Returns whether Paste was enabled; none when
// the menu has no Paste (a read-only box) or no menu came.
inline std::optional<bool> pasteFromContextMenu(QAbstractScrollArea* box) {
  const QPoint at = box->viewport()->rect().center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, box->viewport()->mapToGlobal(at));
  QApplication::sendEvent(box->viewport(), &click);
  QMenu* menu = nullptr;
  if (!QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); })) {
    ADD_FAILURE() << "no context menu came";
    return std::nullopt;
  }
  std::optional<bool> enabled;
  for (QAction* action : menu->actions()) {
    if (!action->text().startsWith("&Paste")) continue;
    enabled = action->isEnabled();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }
  if (menu->isVisible()) menu->close();
  QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
  return enabled;
}

}  // namespace testing_support
