// The menus' windows over the program's UI.
#include "controller/forms/UiTrayWindows.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "gui/QtUi.h"
#include "gui/Text.h"

namespace controller {

namespace {

// Null when the program's Ui is not a QtUi. Every method below then loads nothing, reports false,
// or gives null.
gui::QtUi* qtUi(vel::Ui& ui) { return dynamic_cast<gui::QtUi*>(&ui); }

}  // namespace

bool UiTrayWindows::isLoaded(const std::string& name) {
  gui::QtUi* ui = qtUi(m_ui);
  return ui && ui->window(name);
}

bool UiTrayWindows::isShown(const std::string& name) {
  gui::QtUi* ui = qtUi(m_ui);
  QWidget* window = ui ? ui->window(name) : nullptr;
  return window && window->isVisible();
}

void UiTrayWindows::unload(const std::string& name) {
  if (gui::QtUi* ui = qtUi(m_ui)) ui->unload(name);
}

// ui->load returns the loaded window or loads it. The dynamic_cast gives null when what comes back
// is not a FrmAss.
FrmAss* UiTrayWindows::charWindow() {
  gui::QtUi* ui = qtUi(m_ui);
  return ui ? dynamic_cast<FrmAss*>(ui->load(vel::window::kFrmAss)) : nullptr;
}

void UiTrayWindows::hideCharWindow() {
  if (FrmAss* window = charWindow()) window->hide();
}

void UiTrayWindows::SetTrans(int16_t opacity) {
  if (FrmAss* window = charWindow()) window->SetTrans(opacity);
}

// charWindow() is called only for its effect: the character window is loaded before the agent is
// resized, even when resizeAgent is empty.
void UiTrayWindows::ResizeAgent(int percent) {
  charWindow();
  if (resizeAgent) resizeAgent(percent);
}

void UiTrayWindows::ReDrawSkin() {
  if (FrmAss* window = charWindow()) window->ReDrawSkin();
}

void UiTrayWindows::setReplyText(const std::string& text) {
  // The text is converted with toDisplayText before it replaces the skin's reply box.
  if (FrmAss* window = charWindow()) window->skinVel->setPlainText(gui::toDisplayText(text));
}

void UiTrayWindows::startDemo() {
  if (startTutorial) startTutorial();
}

void UiTrayWindows::closePad() {
  if (closePadForm)
    closePadForm();
  else
    unload(vel::window::kFrmMain);
}

void UiTrayWindows::openPad() {
  if (openPadForm)
    openPadForm();
  else
    m_ui.showWindow(vel::window::kFrmMain);
}

// With no exitCommand, the exit goes through unloadController. That ends at endProgram, or at the
// application quitting when endProgram is empty.
void UiTrayWindows::mnuExit_Click() {
  if (exitCommand)
    exitCommand();
  else
    unloadController();
}

// endProgram takes the place of the quit when set, so the controller form can run its own unload.
void UiTrayWindows::unloadController() {
  if (endProgram)
    endProgram();
  else
    QCoreApplication::quit();
}

}  // namespace controller
