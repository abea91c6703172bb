// The shutdown.
#include "controller/logic/Shutdown.h"

#include "base/ErrorTrap.h"
#include "controller/logic/Autostart.h"
#include "controller/logic/CommandTags.h"
#include "controller/logic/ControllerHost.h"
#include "controller/logic/StartUp.h"
#include "core/App.h"
#include "core/Y2KFix.h"
#include "platform/win/modRegistry.h"

namespace controller {

const char* const kMsgCloseAssistant = "Are you sure you want to close Brivo Vel Assistant?";
const char* const kTitleCloseAssistant = "Close Assistant";

using vel::skipFailure;

bool Shutdown::mnuExit_Click() {
  // The answer starts as No, so a failing message box leaves the program running.
  vel::MsgResult answer = vel::MsgResult::No;
  skipFailure([&] {
    answer = core::app().ui().messageBox(kMsgCloseAssistant, kTitleCloseAssistant, vel::MsgButtons::YesNo,
                                         vel::MsgIcon::None);
  });
  // The && means unload runs only after a Yes.
  return answer == vel::MsgResult::Yes && unload();
}

bool Shutdown::unload() {
  // Once the unload has run, later calls return true at once without repeating the sequence.
  if (m_ended) return true;
  if (!Form_QueryUnload()) return false;
  Form_Unload();
  return true;
}

bool Shutdown::Form_QueryUnload() {
  bool closed = false;
  // A failure while closing the windows counts as a refusal, so nothing has been released yet.
  skipFailure([&] { closed = m_host.closeAllWindows(); });
  if (!closed) return false;
  skipFailure([&] { m_host.removeTrayIcon(); });
  return true;
}

void Shutdown::Form_Unload() {
  // This is set first, so an unload reached while events are processed below returns at once.
  m_ended = true;
  skipFailure([&] { m_host.setTimePassageEnabled(false); });
  // The script's unload hook runs while the brain and the speech output are still loaded.
  m_commands.VelCommand("<script>script_unload</script>");
  skipFailure([&] {
    if (const auto& voice = core::app().services.voice) voice->ChantStopSpeech();
  });
  skipFailure([&] {
    m_host.sleepMs(1);
    m_host.doEvents();
    m_host.sleepMs(1);
  });
  skipFailure([&] { m_host.releaseBrain(); });
  skipFailure([&] {
    if (const auto& voice = core::app().services.voice) voice->UnloadSynthesis();
  });
  skipFailure([&] { m_host.releasePad(); });
  skipFailure([&] { m_host.doEvents(); });
  skipFailure([&] { m_host.unloadAllWindows(); });
  skipFailure([&] { Autostart::sync(); });
  // StartUp writes FALSE here at each start, so a later start that finds this TRUE knows the last
  // run ended through this path.
  skipFailure([] { modRegistry::SaveRegSetting(kRunMarkApplication, "LastRun", "Successfull", "TRUE"); });
  skipFailure([] {
    modRegistry::SaveRegSetting(kRunMarkApplication, "LastClose", "DateTime", core::Y2KFix::Y2KNow());
  });
  // Runs 100 passes of a 10 ms sleep plus event processing, about one second, before returning.
  for (int i = 0; i < 100; ++i) {
    skipFailure([&] {
      m_host.sleepMs(10);
      m_host.doEvents();
    });
  }
}

}  // namespace controller
