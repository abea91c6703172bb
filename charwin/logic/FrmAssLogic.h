// The character window's behaviour without its widgets. The window's life (load, activation,
// deactivation, close, unload) and the tutorial are here; the conversation turn of the talk
// button, speech input and the face's expression are parts of their own, which this one makes and
// hands out. The form (charwin/forms/FrmAss) forwards its events here and carries out the calls
// these make on FrmAssHost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "charwin/logic/ConversationTurn.h"
#include "charwin/logic/ExpressionLogic.h"
#include "charwin/logic/FrmAssHost.h"
#include "charwin/logic/SpeechInput.h"
#include "core/ProgramServices.h"

namespace core {
class App;
}

namespace charwin {

class FrmAssLogic {
 public:
  // The voice, the menus and the character window come from the program services of `app`.
  FrmAssLogic(core::App& app, FrmAssHost& host, Responder& responder);
  FrmAssLogic(const FrmAssLogic&) = delete;
  FrmAssLogic& operator=(const FrmAssLogic&) = delete;

  // Lifecycle.
  void Form_Load();
  void Form_Activate();
  void Form_Deactivate();
  void Form_GotFocus();
  void Form_QueryUnload();
  void Form_Unload();
  void Unloader_Timer();
  // True when the program was started with "-noface": no face and no agent is created.
  void setNoFace(bool on) { m_noFace = on; }

  // The tutorial: one step a tick of the Demo timer.
  void Demo_Timer();
  int16_t TutorialStep = 0;

  // The window's parts.
  ConversationTurn& turn() { return m_turn; }
  SpeechInput& speech() { return m_speech; }
  ExpressionLogic& expression() { return m_expression; }

 private:
  void keepOnScreen();
  void applyBackground();
  void applyOpacity();
  void loadFace();
  void load3DFace();
  void showAgentOnFace();

  core::App& m_app;
  FrmAssHost& m_host;
  std::shared_ptr<core::Voice> m_voice;
  std::shared_ptr<core::ProgramMenus> m_menus;
  std::shared_ptr<core::CharacterWindow> m_charWindow;
  bool m_noFace = false;
  // Each part holds the others it calls; none calls another while it is being made.
  SpeechInput m_speech;
  ConversationTurn m_turn;
  ExpressionLogic m_expression;
};

}  // namespace charwin
