// The character window's behaviour on its real widgets: the face in its container, the timers,
// the talk button, the input box, activation, deactivation and closing, forwarded to
// FrmAssLogic. It implements FrmAssHost over the window's controls.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "charwin/logic/AgentCharacters.h"
#include "charwin/logic/FaceFactory.h"
#include "charwin/logic/FrmAssHost.h"
#include "charwin/logic/FrmAssLogic.h"
#include "core/CharWindowForSpeech.h"
#include "core/ProgramServices.h"
#include "gui/NestedWait.h"
#include "skin/SkinData.h"

class FrmAss;
class frmSR;

namespace core {
class App;
}

namespace charwin {

class FrmAssBehaviour : public QObject, public FrmAssHost, public core::CharWindowForSpeech {
 public:
  // The window, the skin record it was dressed from, and what its behaviour reaches outside it.
  FrmAssBehaviour(FrmAss& window, skin::SkinData& skin, core::App& app, Responder& responder,
                  FaceFactory& faces);
  ~FrmAssBehaviour() override;

  // The behaviour of a character window, or null.
  static FrmAssBehaviour* of(FrmAss* window);

  FrmAssLogic& logic() { return m_logic; }
  // The controller's agent control (Agent1), before the window's load; without one an agent
  // character cannot be loaded.
  void setAgentControl(agent::Agent* Agent1) { m_agentControl = Agent1; }
  // The agent character of the window, or null before the first CreateAgent.
  FrmAssAgent* agentCharacter() { return m_agent.get(); }
  void ResizeAgent(int16_t percent);
  // The controller starts the tutorial: its first step follows 2222 ms later.
  void startDemo();
  // Every step of the tutorial follows the one before after `ms` instead of its own interval (a
  // test session's setting; 0 restores the intervals).
  static void setTutorialPace(int ms);
  QTimer& timer(Timer which) { return *m_timers.at(which); }
  // The face object in the container, or null.
  FaceObject* faceObject() { return m_face.get(); }

  // FrmAssHost.
  QRect windowGeometry() const override;
  void moveWindow(const QRect& rect) override;
  QSize screenSize() const override;
  bool isVisible() const override;
  int windowState() const override;
  void setWindowState(int state) override;
  void setCaption(const std::string& text) override;
  void setHourglass(bool on) override;
  void setTopmost() override;
  void setOpacity(int alpha) override;
  void unloadWindow() override;
  std::string userText() const override;
  void setUserText(const std::string& text) override;
  std::string replyText() const override;
  void setReplyText(const std::string& text) override;
  void setStatusText(const std::string& text) override;
  QRect faceArea() const override;
  void setFaceBackground(int red, int green, int blue) override;
  bool timerEnabled(Timer timer) const override;
  void setTimerEnabled(Timer timer, bool on) override;
  void setTimerInterval(Timer timer, int ms) override;
  bool embedFace(const std::string& progId) override;
  faces::FacePlugin* face() override;
  void deleteFace() override;
  void LoadSkinData() override;
  void LoadSkinImages() override;
  void ReDrawSkin() override;
  QSize skinBaseSize() const override;
  std::string skinTransparencyList() const override;
  AgentCharacter* agent() override;
  bool dragging() const override;
  void CreateAgent() override;
  void KillAgent() override;
  void showSizeButton() override;
  void setUserEnabled(bool on) override;
  void LoadSR() override;
  void unloadSR() override;
  speech::SrControl* XChantSR1() override;
  bool micShown() const override;
  void setMicShown(bool on) override;
  std::string speechInfo() const override;
  void setSpeechInfo(const std::string& text) override;
  bool userEnabled() const override;
  void repaintUser() override;
  QSize meterTwips() const override;
  void drawMeter(const std::vector<MeterBox>& boxes) override;
  int skinVolMode() const override { return m_skin.SkinVolMode; }
  void doEvents() override;
  // Whether the window has begun to close: its unload has run or is running.
  bool closing() const { return m_closing; }
  // Shown again (or handed a sentence) after a close that a waiting handler put off: the window
  // stays.
  void keepOpen() { m_putOffClose.withdraw(); }
  // The window has been released after its unload: the voice no longer speaks through it.
  void released();
  // The hidden recognition form, while it is loaded.
  frmSR* recognitionForm() { return m_sr.get(); }

  // CharWindowForSpeech: what the speech output asks of the window.
  void AgentSpeak(const std::string& text) override;
  // Speech started or ended: the window's resting timers run again (not once it is closing).
  void UpdateFace() override {
    if (!m_closing) m_logic.speech().wake();
    m_logic.expression().UpdateFace();
  }
  void ResumeRec() override { m_logic.speech().ResumeRec(); }
  std::string talkCaption() const override;
  void setTalkCaption(const std::string& caption) override { setStatusText(caption); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createTimers();
  void connectSignals();

  FrmAss& m_window;
  skin::SkinData& m_skin;
  core::App& m_app;
  FaceFactory& m_faces;
  // The program's voice, which speaks through this window while it exists.
  std::shared_ptr<core::Voice> m_voice;
  FrmAssLogic m_logic;
  std::map<Timer, QTimer*> m_timers;
  QElapsedTimer m_loaded;  // the beat of the Face and KeepAnimating timers counts from here
  script::Ref<FaceObject> m_face;
  agent::Agent* m_agentControl = nullptr;
  std::unique_ptr<FrmAssAgent> m_agent;
  std::unique_ptr<frmSR> m_sr;
  bool m_hourglass = false;
  bool m_closing = false;
  gui::PutOffRequest m_putOffClose;  // a close asked for while a handler waited, until it has returned
};

}  // namespace charwin
