// The program's windows as the controller's menus reach them.
#include "controller/forms/ProgramWindows.h"

#include <QCoreApplication>

#include "base/WindowNames.h"
#include "controller/forms/frmRightClick.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "organizer/forms/PadWindows.h"

QWidget* ProgramWindows::window(const std::string& name) {
  auto* layer = dynamic_cast<gui::QtUi*>(&m_ui);
  return layer ? layer->window(name) : nullptr;
}

bool ProgramWindows::isLoaded(const std::string& name) {
  return window(name) != nullptr;
}

bool ProgramWindows::isShown(const std::string& name) {
  QWidget* loaded = window(name);
  return loaded && loaded->isVisible();
}

// The window's own unload runs before it goes: the character window's through its service, every
// other window's through its close.
void ProgramWindows::unload(const std::string& name) {
  if (name == vel::window::kFrmAss) {
    if (const auto& charWindow = core::app().services.charWindow) {
      charWindow->close();
      return;
    }
  }
  if (QWidget* loaded = window(name)) loaded->close();
  drop(name);
}

void ProgramWindows::drop(const std::string& name) {
  if (auto* layer = dynamic_cast<gui::QtUi*>(&m_ui)) layer->unload(name);
}

// The pad window asks about unsaved documents as it closes; one the user keeps stays open.
void ProgramWindows::closePad() {
  QWidget* pad = window(vel::window::kFrmMain);
  if (pad && !pad->close()) return;
  drop(vel::window::kFrmMain);
  if (m_form) m_form->releasePad();
}

void ProgramWindows::openPad() {
  if (auto* layer = dynamic_cast<gui::QtUi*>(&m_ui))
    showPad(*layer, core::app(), false, {});
  else
    m_ui.showWindow(vel::window::kFrmMain);
}

void ProgramWindows::mnuExit_Click() {
  if (m_form)
    m_form->mnuExit_Click();
  else
    QCoreApplication::quit();
}

void ProgramWindows::unloadController() {
  if (frmRightClick* form = m_form)
    form->unload();
  else
    QCoreApplication::quit();
}
