// The program's windows as the controller's menus reach them.
#include "controller/forms/ProgramWindows.h"

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "controller/forms/CharWindowLink.h"
#include "controller/forms/frmRightClick.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "organizer/forms/PadWindows.h"

bool ProgramWindows::isLoaded(const std::string& name) { return m_ui.window(name) != nullptr; }

bool ProgramWindows::isShown(const std::string& name) {
  QWidget* window = m_ui.window(name);
  return window && window->isVisible();
}

void ProgramWindows::unload(const std::string& name) { m_ui.unload(name); }

void ProgramWindows::hideCharWindow() {
  if (FrmAss* window = m_charWindow.form()) window->hide();
}

void ProgramWindows::SetTrans(int16_t opacity) {
  if (FrmAss* window = m_charWindow.form()) window->SetTrans(opacity);
}

void ProgramWindows::ResizeAgent(int percent) {
  if (auto* behaviour = charwin::FrmAssBehaviour::of(m_charWindow.form()))
    behaviour->ResizeAgent(static_cast<int16_t>(percent));
}

void ProgramWindows::ReDrawSkin() {
  if (FrmAss* window = m_charWindow.form()) window->ReDrawSkin();
}

void ProgramWindows::setReplyText(const std::string& text) { m_charWindow.setReply(text); }

void ProgramWindows::startDemo() { m_charWindow.startTutorial(); }

// The pad window asks about unsaved documents as it closes; one the user keeps stays open.
void ProgramWindows::closePad() {
  QWidget* pad = m_ui.window(vel::window::kFrmMain);
  if (pad && !pad->close()) return;
  m_ui.unload(vel::window::kFrmMain);
  m_form.releasePad();
}

void ProgramWindows::openPad() { showPad(m_ui, core::app(), false, {}); }

void ProgramWindows::mnuExit_Click() { m_form.mnuExit_Click(); }

void ProgramWindows::unloadController() { m_form.unload(); }
