// The character window as the controller drives it.
#include "controller/forms/CharWindowLink.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "gui/QtUi.h"
#include "gui/Text.h"

// Loads the window if needed; the cast gives null when the window under that name is not an
// FrmAss.
FrmAss* CharWindowLink::form() { return dynamic_cast<FrmAss*>(m_ui.load(vel::window::kFrmAss)); }

// Never loads the window, so the calls built on it do nothing while the window is closed.
FrmAss* CharWindowLink::loadedForm() const { return dynamic_cast<FrmAss*>(m_ui.window(vel::window::kFrmAss)); }

void CharWindowLink::PauseRec() {
  // Recognition calls from the controller reach the window's logic only when the window is loaded
  // and has its behaviour.
  if (FrmAss* window = loadedForm(); window && window->behaviour) window->behaviour->logic().PauseRec();
}

void CharWindowLink::ResumeRec() {
  if (FrmAss* window = loadedForm(); window && window->behaviour) window->behaviour->logic().ResumeRec();
}

void CharWindowLink::SetupRec() {
  if (FrmAss* window = loadedForm(); window && window->behaviour) window->behaviour->logic().SetupRec();
}

// Unlike stopDictation, this loads the window if needed, since the recogniser lives there.
bool CharWindowLink::startDictation() {
  FrmAss* window = form();
  if (!window || !window->behaviour) return false;
  charwin::FrmAssLogic& logic = window->behaviour->logic();
  logic.LoadSR();
  // If LoadSR left recognition unloaded, this returns false before the microphone display or
  // status changes.
  if (!logic.RecognitionLoaded) return false;
  // Once recognition is loaded, the microphone is shown, listening resumes and the status text
  // follows.
  window->behaviour->setMicShown(true);
  logic.ResumeRec();
  window->behaviour->setStatusText("Microphone is ON");
  return true;
}

void CharWindowLink::stopDictation() {
  FrmAss* window = loadedForm();
  if (!window || !window->behaviour) return;
  window->behaviour->logic().PauseRec();
  window->behaviour->setMicShown(false);
  window->behaviour->setStatusText("Microphone is OFF");
}

void CharWindowLink::show() {
  m_ui.showWindow(vel::window::kFrmAss);
  if (FrmAss* window = form()) window->activateWindow();
}

void CharWindowLink::close() { m_ui.unload(vel::window::kFrmAss); }

void CharWindowLink::setReply(const std::string& text) {
  // Loads the window hidden if needed, so the reply is in place when the window is next shown.
  if (FrmAss* window = form()) window->skinVel->setPlainText(gui::toDisplayText(text));
}

// The talk button takes the sentence once the current call has returned to the event loop.
void CharWindowLink::typeResponse(const std::string& sentence) {
  FrmAss* window = form();
  if (!window) return;
  window->skinUser->setText(gui::toQString(sentence));
  window->skinUser->setFocus();
  // A queued click runs the talk button's handler after the current call returns to the event
  // loop, when the text and focus are already set.
  QMetaObject::invokeMethod(window->Command1, &QPushButton::click, Qt::QueuedConnection);
}

// Only the 3-D face has the members the command tags call.
bool CharWindowLink::callFace(const std::string&, const std::vector<std::string>&) { return false; }

// Only shows and activates the window.
void CharWindowLink::startTutorial() { show(); }
