// Pasting through a text box's own context menu, as the user does with a right click.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace testing_support {

// Opens the context menu of the widget that takes the right click (a text box's viewport, a
// one-line box, a spin box) where the user right-clicks, runs `beforeClick` while it is open, and
// clicks its Paste item; a greyed item leaves the menu open, and the menu is closed. A menu that
// runs a loop of its own (a spin box's) is handled from inside that loop. Returns whether Paste was
// enabled; none when the menu has no Paste (a read-only box) or no menu came.
inline std::optional<bool> pasteFromContextMenu(QWidget* receiver,
                                                const std::function<void()>& beforeClick = {}) {
  std::optional<bool> enabled;
  bool handled = false;
  QTimer watch;
  watch.setInterval(10);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || handled) return;
    handled = true;
    watch.stop();
    if (beforeClick) beforeClick();
    for (QAction* action : menu->actions()) {
      if (!action->text().startsWith("&Paste")) continue;
      enabled = action->isEnabled();
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    if (menu->isVisible()) menu->close();
  });
  watch.start();
  const QPoint at = receiver->rect().center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, receiver->mapToGlobal(at));
  QApplication::sendEvent(receiver, &click);
  if (!QTest::qWaitFor([&] { return handled; })) {
    ADD_FAILURE() << "no context menu came";
    return std::nullopt;
  }
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
  return enabled;
}

inline std::optional<bool> pasteFromContextMenu(QAbstractScrollArea* box,
                                                const std::function<void()>& beforeClick = {}) {
  return pasteFromContextMenu(box->viewport(), beforeClick);
}

}  // namespace testing_support
