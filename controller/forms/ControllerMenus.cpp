// The controller form's menus.
#include "controller/forms/ControllerMenus.h"

#include "base/WindowNames.h"
#include "controller/forms/MenuRenderer.h"
#include "controller/forms/frmMenuMode.h"
#include "controller/logic/WindowSizeMenu.h"
#include "controller/logic/clsTaskBar.h"
#include "core/App.h"

namespace controller {

ControllerMenus::ControllerMenus(core::App& app, win::Launcher& launcher, std::filesystem::path programsFolder,
                                 QObject* parent)
    : QObject(parent),
      windows(app.ui()),
      commands(app, windows, launcher, std::move(programsFolder)),
      tray([&app] { app.ui().showWindow(vel::window::kFrmAss); }, [this] { return mainMenu(); }, this),
      m_app(app) {}

ControllerMenus::~ControllerMenus() { delete m_menuMode; }

int ControllerMenus::TaskbarExists() { return clsTaskBar(&TrayIcon::trayAvailable).TaskbarExists(m_app); }

QMenu* ControllerMenus::mainMenu() {
  commands.mnuPopUp_Click();
  return renderMenu(commands.mainMenu(), nullptr, [this](const std::string& id) { commands.run(id); });
}

void ControllerMenus::popUpMainMenu(QPoint screenPosition) {
  QMenu* menu = mainMenu();
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  menu->popup(screenPosition);
}

void ControllerMenus::popUpAgentSizeMenu(QPoint screenPosition) {
  QMenu* menu = renderMenu(commands.agentSizeMenu(), nullptr, [this](const std::string& id) { commands.run(id); });
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  menu->popup(screenPosition);
}

void ControllerMenus::markTransparency(int item) {
  if (item < 0 || item >= kTransparencyItems)
    commands.marks.transparency.reset();
  else
    commands.marks.transparency = item;
}

void ControllerMenus::showMenuMode() {
  if (!m_menuMode) m_menuMode = new frmMenuMode(m_app, commands, windows);
  m_menuMode->show();
}

}  // namespace controller
