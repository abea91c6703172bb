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

FrmAss* CharWindowLink::form() { return dynamic_cast<FrmAss*>(m_ui.load(vel::window::kFrmAss)); }

void CharWindowLink::show() {
  m_ui.showWindow(vel::window::kFrmAss);
  if (FrmAss* window = form()) window->activateWindow();
}

void CharWindowLink::close() { m_ui.unload(vel::window::kFrmAss); }

void CharWindowLink::setReply(const std::string& text) {
  if (FrmAss* window = form()) window->skinVel->setPlainText(gui::toDisplayText(text));
}

// The talk button takes the sentence once the current call has returned to the event loop.
void CharWindowLink::typeResponse(const std::string& sentence) {
  FrmAss* window = form();
  if (!window) return;
  window->skinUser->setText(gui::toQString(sentence));
  window->skinUser->setFocus();
  QMetaObject::invokeMethod(window->Command1, &QPushButton::click, Qt::QueuedConnection);
}

// Only the 3-D face has the members the command tags call.
bool CharWindowLink::callFace(const std::string&, const std::vector<std::string>&) { return false; }

void CharWindowLink::startTutorial() { show(); }

void CharWindowLink::updateFace() {
  FrmAss* window = form();
  if (auto* behaviour = window ? window->findChild<charwin::FrmAssBehaviour*>() : nullptr) behaviour->logic().UpdateFace();
}
