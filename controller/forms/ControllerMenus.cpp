// The controller form's menus.
#include "controller/forms/ControllerMenus.h"

#include "base/WindowNames.h"
#include "controller/forms/MenuRenderer.h"
#include "controller/forms/frmMenuMode.h"
#include "controller/logic/WindowSizeMenu.h"
#include "controller/logic/clsTaskBar.h"
#include "core/App.h"

namespace controller {

namespace {

// The fallback captures `app` by reference, so the App must outlive the tray icon that holds it.
std::function<void()> orShowByName(std::function<void()> showCharWindow, core::App& app) {
  if (showCharWindow) return showCharWindow;
  return [&app] { app.ui().showWindow(vel::window::kFrmAss); };
}

}  // namespace

// Members are built in declaration order, commands before tray. The tray's menu callback builds
// from commands, and `app` is used in place of m_app because m_app is not yet set when the tray is
// built.
ControllerMenus::ControllerMenus(core::App& app, TrayWindows& windows, win::Launcher& launcher,
                                 std::filesystem::path programsFolder, std::function<void()> showCharWindow,
                                 QObject* parent)
    : QObject(parent),
      commands(app, windows, launcher, std::move(programsFolder)),
      tray(
          orShowByName(std::move(showCharWindow), app), [this] { return mainMenu(); }, this),
      m_app(app),
      m_windows(windows) {}

ControllerMenus::~ControllerMenus() {
  // The QPointer is null if the menu window was never made or was destroyed elsewhere, and
  // deleting null does nothing.
  delete m_menuMode;
}

int ControllerMenus::TaskbarExists() {
  return clsTaskBar(&TrayIcon::trayAvailable).TaskbarExists(m_app);
}

QMenu* ControllerMenus::mainMenu() {
  // Check marks are brought up to date before each render, so every menu built here shows the
  // current state.
  commands.mnuPopUp_Click();
  return renderMenu(commands.mainMenu(), nullptr, [this](const std::string& id) { commands.run(id); });
}

void ControllerMenus::popUpMainMenu(QPoint screenPosition) {
  QMenu* menu = mainMenu();
  // Each pop-up deletes itself once hidden, so repeated pop-ups do not pile up.
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  menu->popup(screenPosition);
}

void ControllerMenus::popUpAgentSizeMenu(QPoint screenPosition) {
  QMenu* menu =
      renderMenu(commands.agentSizeMenu(), nullptr, [this](const std::string& id) { commands.run(id); });
  connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
  menu->popup(screenPosition);
}

void ControllerMenus::markTransparency(int item) {
  // Any item outside 0 to kTransparencyItems − 1, such as −1, clears the mark.
  if (item < 0 || item >= kTransparencyItems)
    commands.marks.transparency.reset();
  else
    commands.marks.transparency = item;
}

void ControllerMenus::showMenuMode() {
  // The QPointer turns null if the window is destroyed, so the next call creates a new one.
  if (!m_menuMode) m_menuMode = new frmMenuMode(m_app, commands, m_windows);
  m_menuMode->show();
}

}  // namespace controller
