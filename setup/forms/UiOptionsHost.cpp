// The options dialog's host over the program's windows.
#include "setup/forms/UiOptionsHost.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "base/Ui.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/CompanionPrograms.h"
#include "gui/NestedWait.h"
#include "gui/QtUi.h"
#include "platform/win/Launcher.h"

namespace setup {

namespace {

// Null when the program's interface is not the Qt window layer; each caller then takes its
// fallback.
gui::QtUi* windowLayer(core::App& app) {
  return dynamic_cast<gui::QtUi*>(&app.ui());
}

// Ends a local loop once its window is hidden.
class HideWatch : public QObject {
 public:
  explicit HideWatch(QEventLoop& loop) : m_loop(loop) {}
  // Returns false, so the Hide event still reaches the window; only the loop stops.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) m_loop.quit();
    return false;
  }

 private:
  QEventLoop& m_loop;
};

}  // namespace

void showWindowModal(core::App& app, const std::string& name) {
  gui::QtUi* layer = windowLayer(app);
  // Without the Qt layer the window is shown through the plain interface, without waiting.
  if (!layer) return app.ui().showWindow(name);
  // QPointer turns null if the window is destroyed, which every later check relies on.
  QPointer<QWidget> window = layer->load(name);
  if (!window) return;
  // Held for the rest of the call, across either wait.
  gui::NestedWait nested;
  if (auto* dialog = qobject_cast<QDialog*>(window.data())) {
    dialog->exec();
    return;
  }
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatch watch(loop);
  window->installEventFilter(&watch);
  // Destruction ends the loop as well as hiding, so a window deleted while shown does not leave
  // the loop running.
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->show();
  // A window already hidden or gone after show would never send Hide, so the loop is entered only
  // while it is visible.
  if (window && window->isVisible()) loop.exec();
  // The filter is a local object, so it is taken off a surviving window before it goes out of
  // scope.
  if (window) window->removeEventFilter(&watch);
}

// The services are copied once, so ones set on the application later are not seen by this host.
UiOptionsHost::UiOptionsHost(core::App& app, speech::TtsControl* tts)
    : m_app(app), m_tts(tts), m_voice(app.services.voice), m_recognition(app.services.recognition) {}

void UiOptionsHost::LoadSynthesis() {
  if (m_voice) m_voice->LoadSynthesis();
}

void UiOptionsHost::UnloadSynthesis() {
  if (m_voice) m_voice->UnloadSynthesis();
}

void UiOptionsHost::SpeakVel(const std::string& text) {
  if (m_voice) m_voice->SpeakVel(text);
}

void UiOptionsHost::SetupRec() {
  if (m_recognition) m_recognition->SetupRec();
}

// The speaker window is waited for before the recognition window is unloaded.
void UiOptionsHost::chooseRecognitionEngine() {
  showModal(vel::window::kFrmSpeaker);
  unloadWindow(vel::window::kFrmSR);
}

// The microphone's own dialog; the recognizer learns no voice, so training is only explained.
void UiOptionsHost::showRecognitionDialog(int dialog) {
  // Dialog codes other than the two handled only unload the recognition window.
  if (dialog == CDMicTraining) {
    showModal(vel::window::kFrmMicrophone);
    unloadWindow(vel::window::kFrmMicrophone);
  } else if (dialog == CDUserTraining)
    m_app.ui().messageBox(kNoTrainingNeeded, m_app.appTitle(), vel::MsgButtons::Ok,
                          vel::MsgIcon::Information);
  unloadWindow(vel::window::kFrmSR);
}

// Through the character-window service, as every close of that window: its unload runs and it is
// released.
void UiOptionsHost::unloadCharWindow() {
  if (const auto& window = m_app.services.charWindow) window->close();
}

void UiOptionsHost::showModal(const std::string& name) {
  showWindowModal(m_app, name);
}

// Does nothing without the Qt window layer.
void UiOptionsHost::unloadWindow(const std::string& name) {
  if (gui::QtUi* layer = windowLayer(m_app)) layer->unload(name);
}

// Starts the brain editor from the program's own folder.
void UiOptionsHost::launchBrainEditor() {
  win::SystemLauncher launcher;
  core::startCompanion(m_app, launcher, QCoreApplication::applicationDirPath().toStdString(),
                       "VelBrainEditor", "Brain Editor");
}

}  // namespace setup
