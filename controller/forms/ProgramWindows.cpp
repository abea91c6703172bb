// The program's windows as the controller's menus reach them.
#include "controller/forms/ProgramWindows.h"

#include <QCoreApplication>

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "controller/forms/CharWindowLink.h"
#include "controller/forms/frmRightClick.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "organizer/forms/PadWindows.h"

QWidget* ProgramWindows::window(const std::string& name) {
  auto* layer = dynamic_cast<gui::QtUi*>(&m_ui);
  return layer ? layer->window(name) : nullptr;
}

FrmAss* ProgramWindows::charWindow() {
  return m_charWindow ? m_charWindow->form() : nullptr;
}

bool ProgramWindows::isLoaded(const std::string& name) {
  return window(name) != nullptr;
}

bool ProgramWindows::isShown(const std::string& name) {
  QWidget* loaded = window(name);
  return loaded && loaded->isVisible();
}

void ProgramWindows::unload(const std::string& name) {
  if (auto* layer = dynamic_cast<gui::QtUi*>(&m_ui)) layer->unload(name);
}

void ProgramWindows::hideCharWindow() {
  if (FrmAss* form = charWindow()) form->hide();
}

void ProgramWindows::SetTrans(int16_t opacity) {
  if (FrmAss* form = charWindow()) form->SetTrans(opacity);
}

void ProgramWindows::ResizeAgent(int percent) {
  if (auto* behaviour = charwin::FrmAssBehaviour::of(charWindow()))
    behaviour->ResizeAgent(static_cast<int16_t>(percent));
}

void ProgramWindows::ReDrawSkin() {
  if (FrmAss* form = charWindow()) form->ReDrawSkin();
}

void ProgramWindows::setReplyText(const std::string& text) {
  if (m_charWindow) m_charWindow->setReply(text);
}

void ProgramWindows::startDemo() {
  if (m_charWindow) m_charWindow->startTutorial();
}

// The pad window asks about unsaved documents as it closes; one the user keeps stays open.
void ProgramWindows::closePad() {
  QWidget* pad = window(vel::window::kFrmMain);
  if (pad && !pad->close()) return;
  unload(vel::window::kFrmMain);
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
  if (m_form)
    m_form->unload();
  else
    QCoreApplication::quit();
}
