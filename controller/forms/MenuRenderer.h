// Renders a menu description as a QMenu: captions as given, separators, sub-menus, hidden items,
// check marks as exclusive action groups, the shortcut text beside a caption.
#pragma once

#include <QMenu>
#include <functional>
#include <string>

#include "controller/logic/MenuDescription.h"

namespace controller {

// A new menu (owned by `parent`) holding the children of `menu`. Choosing a command calls
// `onCommand` with its id from the event loop, after the menu's own handling; the call never lets
// a failure escape into Qt.
QMenu* renderMenu(const MenuItem& menu, QWidget* parent,
                  const std::function<void(const std::string&)>& onCommand);

// The action of the item with that id (its objectName) in a rendered menu or its sub-menus; null
// when none.
QAction* findAction(QMenu* menu, const std::string& id);

}  // namespace controller
