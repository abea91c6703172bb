// Menus from descriptions.
#include "controller/forms/MenuRenderer.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QIcon>
#include <map>

#include "controller/forms/Pictures.h"
#include "controller/logic/TrayMenuCommands.h"
#include "gui/Text.h"

namespace controller {

namespace {

QString fromText(const std::string& text) {
  return gui::toQString(text);
}

// The picture beside a menu item, drawn at each size a menu may ask for.
QIcon menuPicture(const std::string& name) {
  return iconInSizes(":/controller/pictures/menu/" + QString::fromStdString(name), {16, 24, 32, 48});
}

void addItems(QMenu* target, const MenuItem& menu, const std::function<void(const std::string&)>& onCommand) {
  std::map<std::string, QActionGroup*> groups;
  for (const MenuItem& item : menu.children) {
    QAction* action = nullptr;
    if (item.kind == MenuKind::Separator) {
      action = target->addSeparator();
    } else if (item.kind == MenuKind::SubMenu) {
      QMenu* sub = target->addMenu(fromText(item.caption));
      sub->setObjectName(QString::fromStdString(item.id));
      addItems(sub, item, onCommand);
      action = sub->menuAction();
    } else {
      action = target->addAction(fromText(item.caption));
      if (!item.shortcut.empty()) action->setText(fromText(item.caption + "\t" + item.shortcut));
      if (!item.picture.empty()) action->setIcon(menuPicture(item.picture));
      if (!item.group.empty()) {
        QActionGroup*& group = groups[item.group];
        if (!group) {
          group = new QActionGroup(target);
          group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
        }
        action->setCheckable(true);
        action->setChecked(item.checked);
        group->addAction(action);
      }
      // The command runs once the menu has finished handling the click or key: a command that asks
      // a question (a nested event loop) or ends the program would otherwise delete the menu, which
      // closes itself for deletion, under its own handler.
      std::string id = item.id;
      QObject::connect(action, &QAction::triggered, target, [onCommand, id] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [onCommand, id] { runHandler("menu command " + id, [&] { onCommand(id); }); },
            Qt::QueuedConnection);
      });
    }
    action->setObjectName(QString::fromStdString(item.id));
    action->setEnabled(item.enabled);
    action->setVisible(item.visible);
  }
}

}  // namespace

QMenu* renderMenu(const MenuItem& menu, QWidget* parent,
                  const std::function<void(const std::string&)>& onCommand) {
  auto* rendered = new QMenu(parent);
  rendered->setObjectName(QString::fromStdString(menu.id));
  addItems(rendered, menu, onCommand);
  return rendered;
}

QAction* findAction(QMenu* menu, const std::string& id) {
  const QString name = QString::fromStdString(id);
  for (QAction* action : menu->actions()) {
    if (action->objectName() == name) return action;
    if (QMenu* sub = action->menu())
      if (QAction* found = findAction(sub, id)) return found;
  }
  return nullptr;
}

}  // namespace controller
