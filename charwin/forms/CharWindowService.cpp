// The character window as the rest of the program reaches it.
#include "charwin/forms/CharWindowService.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/FrmAssBehaviour.h"
#include "gui/QtUi.h"
#include "gui/Text.h"
#include "platform/com/Dispatch.h"

FrmAss* CharWindowService::form() {
  release();
  return dynamic_cast<FrmAss*>(m_ui.load(vel::window::kFrmAss));
}

FrmAss* CharWindowService::loadedForm() const {
  return dynamic_cast<FrmAss*>(m_ui.window(vel::window::kFrmAss));
}

void CharWindowService::PauseRec() {
  if (FrmAss* window = loadedForm(); window && window->behaviour)
    window->behaviour->logic().speech().PauseRec();
}

void CharWindowService::ResumeRec() {
  if (FrmAss* window = loadedForm(); window && window->behaviour)
    window->behaviour->logic().speech().ResumeRec();
}

void CharWindowService::SetupRec() {
  if (FrmAss* window = loadedForm(); window && window->behaviour)
    window->behaviour->logic().speech().SetupRec();
}

bool CharWindowService::beginDictation() {
  FrmAss* window = form();
  if (!window || !window->behaviour) return false;
  charwin::SpeechInput& speech = window->behaviour->logic().speech();
  speech.LoadSR();
  if (!speech.RecognitionLoaded) return false;
  window->behaviour->setMicShown(true);
  speech.ResumeRec();
  window->behaviour->setStatusText("Microphone is ON");
  return true;
}

void CharWindowService::pauseDictation() {
  FrmAss* window = loadedForm();
  if (!window || !window->behaviour) return;
  window->behaviour->logic().speech().PauseRec();
  window->behaviour->setMicShown(false);
  window->behaviour->setStatusText("Microphone is OFF");
}

// A close put off while a handler waits is undone by the show that comes after it.
void CharWindowService::show() {
  if (auto* behaviour = charwin::FrmAssBehaviour::of(loadedForm())) behaviour->keepOpen();
  m_ui.showWindow(vel::window::kFrmAss);
  if (FrmAss* window = form()) window->activateWindow();
}

// The window's own close request and unload run first (its placement saved, the loaded flag
// cleared, the owner told), once however many ways ask; then the window is released.
void CharWindowService::close() {
  if (QWidget* window = m_ui.window(vel::window::kFrmAss)) window->close();
  release();
}

// Only a window that has unloaded is let go: one made since the unload stays.
void CharWindowService::release() {
  FrmAss* window = loadedForm();
  if (!window) return;
  if (window->behaviour && !window->behaviour->closing()) return;
  if (window->behaviour) window->behaviour->released();
  m_ui.release(vel::window::kFrmAss);
}

void CharWindowService::enableUnloader() {
  if (auto* behaviour = charwin::FrmAssBehaviour::of(form()))
    behaviour->setTimerEnabled(charwin::Timer::Unloader, true);
}

void CharWindowService::setReplyText(const std::string& text) {
  if (FrmAss* window = form()) window->skinVel->setPlainText(gui::toDisplayText(text));
}

// The window answers the sentence once the current call has returned to the event loop (and the
// turn that runs, if one does, has ended), after those handed over before it.
void CharWindowService::typeResponse(const std::string& sentence, bool fromChannel) {
  FrmAss* window = form();
  auto* behaviour = charwin::FrmAssBehaviour::of(window);
  if (!behaviour) return;
  behaviour->logic().turn().handOver(sentence, fromChannel);
  window->skinUser->setFocus();
  QMetaObject::invokeMethod(
      behaviour, [behaviour] { behaviour->logic().turn().answerHandedOver(); }, Qt::QueuedConnection);
}

// The face's member by name (the 3-D face's LoadEngine, HapFile, HapBack); false when there is no
// face. A Boolean result comes back as the answer, any other as true.
bool CharWindowService::callFace(const std::string& member, const std::vector<std::string>& args) {
  auto* behaviour = charwin::FrmAssBehaviour::of(form());
  charwin::FaceObject* face = behaviour ? behaviour->faceObject() : nullptr;
  if (!face) return false;
  std::vector<script::Value> values;
  for (const std::string& arg : args) values.push_back(script::Value::string(arg));
  const script::Value result = com::callByName(*face, member, values);
  return result.type() == script::VarType::Boolean ? result.toBool() : true;
}

void CharWindowService::startTutorial() {
  if (auto* behaviour = charwin::FrmAssBehaviour::of(form())) behaviour->startDemo();
  show();
}

void CharWindowService::updateFace() {
  if (auto* behaviour = charwin::FrmAssBehaviour::of(form())) behaviour->UpdateFace();
}

bool CharWindowService::visible() {
  QWidget* window = m_ui.window(vel::window::kFrmAss);
  return window && window->isVisible();
}

std::string CharWindowService::replyText() {
  auto* window = dynamic_cast<FrmAss*>(m_ui.window(vel::window::kFrmAss));
  return window ? gui::fromQString(window->skinVel->toPlainText()) : std::string();
}

void CharWindowService::hide() {
  if (FrmAss* window = form()) window->hide();
}

void CharWindowService::SetTrans(int16_t opacity) {
  if (FrmAss* window = form()) window->SetTrans(opacity);
}

void CharWindowService::ResizeAgent(int percent) {
  if (auto* behaviour = charwin::FrmAssBehaviour::of(form()))
    behaviour->ResizeAgent(static_cast<int16_t>(percent));
}

void CharWindowService::ReDrawSkin() {
  if (FrmAss* window = form()) window->ReDrawSkin();
}

void CharWindowService::charWindowUnloaded() {
  if (m_unloaded) m_unloaded();
  release();
}
