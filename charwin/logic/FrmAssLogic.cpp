// The character window's load, activation, deactivation, close and unload.
#include "charwin/logic/FrmAssLogic.h"

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "charwin/logic/VelPos.h"
#include "charwin/logic/WindowRules.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "platform/win/modRegistry.h"

namespace charwin {
namespace {

using vel::skipFailure;

// Raising 91 for a missing face or agent ends the step it is in; the skipFailure around that step
// discards the error.
[[noreturn]] void noObject() {
  throw vel::VelError(91, "Object variable or With block variable not set");
}

}  // namespace

// Speech input, the conversation turn and the expression are handed references to one another;
// voice, menus and the character window are read from the services once, here.
FrmAssLogic::FrmAssLogic(core::App& app, FrmAssHost& host, Responder& responder)
    : m_app(app),
      m_host(host),
      m_voice(app.services.voice),
      m_menus(app.services.menus),
      m_charWindow(app.services.charWindow),
      m_speech(app, host, m_turn),
      m_turn(app, host, responder, m_speech, m_expression),
      m_expression(app, host, m_speech, m_turn) {}

void FrmAssLogic::Form_Load() {
  core::SharedState& shared = m_app.shared;
  // While the wizard runs the window closes at once: no skin or face is loaded and
  // CharWindowLoaded is not set.
  if (shared.WizardRunning) {
    m_host.unloadWindow();
    return;
  }
  shared.CharWindowLoaded = true;
  // Each skin step has its own skipFailure, so a failed step does not stop the ones after it.
  skipFailure([&] { m_host.LoadSkinData(); });
  skipFailure([&] { m_host.LoadSkinImages(); });
  skipFailure([&] { m_host.ReDrawSkin(); });
  skipFailure([&] {
    const SavedPlacement saved = VelPos::read();
    if (saved.windowState) m_host.setWindowState(*saved.windowState);
    // No saved size (a first run) keeps the skin's size: a window is never made 0 x 0.
    QRect rect = saved.rect;
    if (rect.width() <= 0 || rect.height() <= 0) rect.setSize(m_host.windowGeometry().size());
    // A maximized window (state 2) is not moved, so it keeps its maximized geometry.
    if (saved.windowState.value_or(0) != 2) m_host.moveWindow(rect);
  });
  skipFailure([&] { applyBackground(); });
  if (shared.DebugMode) skipFailure([] { Assistant::DebugLog("About to Load Face"); });
  // With m_noFace set, no face or agent is loaded and Face3D keeps its earlier value.
  if (!m_noFace) {
    shared.Face3D = isFace3D(m_app.options.FaceClass);
    skipFailure([&] { loadFace(); });
  }
  // Without a face or a character the expression and keep-animating timers have nothing to drive.
  const bool animated = m_app.options.AgentChar ? !m_noFace : m_host.face() != nullptr;
  m_host.setTimerEnabled(Timer::Face, animated);
  m_host.setTimerEnabled(Timer::KeepAnimating, animated);
}

void FrmAssLogic::loadFace() {
  // The agent character is chosen before the 3-D face, which is chosen before an embedded face.
  if (m_app.options.AgentChar) {
    m_host.CreateAgent();
  } else if (m_app.shared.Face3D) {
    load3DFace();
  } else {
    m_host.embedFace(m_app.options.FaceClass);
  }
}

// The 3-D face speaks with the controller's voice: its engine is loaded before its character.
void FrmAssLogic::load3DFace() {
  // When the 3-D face cannot be embedded, neither engine nor character is loaded and
  // FaceEngineFailed is left as it was.
  if (!m_host.embedFace("VelHaptek.HaptekFace")) return;
  std::string engineId, voiceName;
  // Without a voice both names stay empty.
  skipFailure([&] { engineId = m_voice ? m_voice->engineId() : std::string(); });
  skipFailure([&] { voiceName = m_voice ? m_voice->voiceName() : std::string(); });
  skipFailure([&] {
    // faceEngineId derives the face's engine id from the voice's, with a lookup that reads a key's
    // CLSID value under HKEY_LOCAL_MACHINE.
    engineId = faceEngineId(engineId, [](const std::string& key) {
      return modRegistry::GetKeyValue(modRegistry::HKEY_LOCAL_MACHINE, key, "CLSID");
    });
  });
  bool loaded = false;
  skipFailure([&] {
    faces::FacePlugin* face = m_host.face();
    if (!face) noObject();
    loaded = face->LoadEngine(engineId, voiceName);
  });
  // This is also true when the face was missing or LoadEngine threw, because loaded stays false.
  m_app.shared.FaceEngineFailed = !loaded;
  skipFailure([&] {
    faces::FacePlugin* face = m_host.face();
    if (!face) noObject();
    // The character is loaded even when the engine failed.
    face->LoadFace(m_app.shared.CharactersFolder, m_app.options.FaceClass);
  });
}

void FrmAssLogic::applyBackground() {
  const std::optional<Rgb> colour = backgroundOf(m_app.options.BGColor);
  // An unknown BGColor raises an invalid-call error and the background is left as it was.
  if (!colour) throw vel::VelError(vel::kErrInvalidCall, "Invalid procedure call or argument");
  m_host.setFaceBackground(colour->red, colour->green, colour->blue);
}

void FrmAssLogic::applyOpacity() {
  const bool directX = vel::containsNoCase(m_app.options.FaceClass, "directx");
  // Opacity is not set for DirectX faces, for the 3-D face, or without layered windows.
  if (directX || !m_app.shared.LayeredAvailable || m_app.shared.Face3D) return;
  const std::optional<int> alpha = opacityOf(storedTransparency());
  if (!alpha) throw vel::VelError(vel::kErrOverflow, "Overflow");
  m_host.setOpacity(*alpha);
}

void FrmAssLogic::keepOnScreen() {
  // A hidden window is not checked; one off the screen goes to the top-left corner and keeps its
  // size.
  if (!m_host.isVisible()) return;
  const QRect window = m_host.windowGeometry();
  if (offScreen(window, m_host.screenSize())) m_host.moveWindow(QRect(QPoint(0, 0), window.size()));
}

void FrmAssLogic::Form_Activate() {
  const core::Options& o = m_app.options;
  m_speech.wake();
  // Face3D is worked out again on each activation from FaceClass.
  m_app.shared.Face3D = isFace3D(m_app.options.FaceClass);
  skipFailure([&] { applyOpacity(); });
  skipFailure([&] { m_host.setHourglass(true); });
  skipFailure([&] { keepOnScreen(); });
  skipFailure([&] {
    const QRect window = m_host.windowGeometry();
    // This runs after keepOnScreen: the size goes back to the skin's size at scale 1 and the
    // top-left corner stays.
    m_host.moveWindow(QRect(window.topLeft(), m_host.skinBaseSize()));
  });
  skipFailure([&] {
    faces::FacePlugin* face = m_host.face();
    if (!face) noObject();
    face->StartAnimation();
  });
  if (o.AgentChar && !m_host.dragging()) skipFailure([&] { showAgentOnFace(); });
  skipFailure([&] { applyBackground(); });
  if (o.SREnabled) skipFailure([&] { m_speech.LoadSR(); });
  if (o.AlwaysOnTop && !o.AgentChar) skipFailure([&] { m_host.setTopmost(); });
  skipFailure([&] { m_host.ReDrawSkin(); });
  skipFailure([&] { m_host.setTimerInterval(Timer::Timer1, 1556); });
  skipFailure([&] { m_turn.setCaption(); });
  // The idle count restarts, so the face does not show SNOOZE straight after activation.
  m_speech.IdleTicks = 0;
  const std::string& program = m_app.shared.PendingHelpProgram;
  // The help offer is shown and spoken on each activation while PendingHelpProgram is set; it is
  // not cleared here.
  if (!program.empty()) {
    skipFailure([&] {
      const std::string offer =
          "Would you like help with the program " + program +
          "?  If so please enter your question.  If you don't want help please say \"NO\"";
      m_host.setReplyText(offer);
      m_turn.SpeakVel(offer);
    });
  }
  m_app.random.seedFromClock();
  skipFailure([&] { m_host.setHourglass(false); });
}

// The agent character stands on the centre of the face area, or off the screen while the window
// is hidden.
void FrmAssLogic::showAgentOnFace() {
  AgentCharacter* agent = m_host.agent();
  if (!agent) noObject();
  // AgentX and AgentY record the real centre even while hidden. A centre of (300, 200) with a 128
  // x 128 agent gives MoveTo(236, 136).
  QPoint centre = m_expression.faceCentre();
  m_expression.AgentX = static_cast<int16_t>(centre.x());
  m_expression.AgentY = static_cast<int16_t>(centre.y());
  const bool visible = m_host.isVisible();
  if (!visible) centre = QPoint(-128, -128);
  agent->MoveTo(centre.x() - agent->Width() / 2, centre.y() - agent->Height() / 2);
  if (visible) agent->Show();
}

void FrmAssLogic::Form_GotFocus() {
  keepOnScreen();
}

void FrmAssLogic::Form_Deactivate() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": FrmAss.Form_Deactivate");
  // The position is saved each time the window loses activation.
  trap.run([&] { VelPos::savePosition(m_host.windowGeometry()); });
}

void FrmAssLogic::Form_QueryUnload() {
  if (m_app.options.AgentChar) {
    skipFailure([&] { m_host.KillAgent(); });
  } else {
    skipFailure([&] {
      faces::FacePlugin* face = m_host.face();
      if (!face) noObject();
      face->StopAnimation();
    });
  }
  // Speaking is cleared whether or not stopping the agent or the face failed.
  m_app.shared.Speaking = false;
  // Unlike Form_Deactivate, this also saves the window state.
  skipFailure([&] { VelPos::savePlacement(m_host.windowGeometry(), m_host.windowState()); });
  skipFailure([&] { m_host.setHourglass(false); });
}

void FrmAssLogic::Form_Unload() {
  core::SharedState& shared = m_app.shared;
  skipFailure([&] { m_host.deleteFace(); });
  skipFailure([&] {
    if (m_menus) m_menus->resetAgentSizeMenu();
  });
  // The fade runs only with a Transparency list under ten characters, layered windows, a visible
  // window, and a face that is neither 3-D nor DirectX.
  const bool fade = m_host.skinTransparencyList().size() < 10 && shared.LayeredAvailable &&
                    m_host.isVisible() && !shared.Face3D &&
                    !vel::containsNoCase(m_app.options.FaceClass, "directx");
  if (fade) {
    shared.SkinRedrawBlocked = true;
    // Each level has its own skipFailure, so SkinRedrawBlocked is always cleared again after the
    // loop.
    for (int level : fadeLevels(storedTransparency())) skipFailure([&] { m_host.setOpacity(level); });
    shared.SkinRedrawBlocked = false;
  }
  skipFailure([&] { m_host.deleteFace(); });
  shared.RegionMade = false;
  skipFailure([&] { m_host.unloadSR(); });
  // CharWindowLoaded is cleared before the character window's owner is told.
  shared.CharWindowLoaded = false;
  skipFailure([&] {
    if (m_charWindow) m_charWindow->charWindowUnloaded();
  });
}

void FrmAssLogic::Unloader_Timer() {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": FrmAss.Unloader_Timer");
  // The window is unloaded only after its timer has been stopped; if stopping fails, nothing is
  // unloaded.
  if (!trap.run([&] { m_host.setTimerEnabled(Timer::Unloader, false); })) return;
  trap.run([&] { m_host.unloadWindow(); });
}

}  // namespace charwin
