// The commands of the controller's menus.
#include "controller/logic/TrayMenuCommands.h"

#include <fnmatch.h>
#include <unistd.h>

#include <QLoggingCategory>
#include <exception>
#include <memory>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "base/WindowNames.h"
#include "controller/logic/TrayWindows.h"
#include "controller/logic/WelcomePage.h"
#include "controller/logic/WindowSizeMenu.h"
#include "core/App.h"
#include "core/AssistantDebugLog.h"
#include "core/CompanionPrograms.h"
#include "core/PhoneBookFile.h"
#include "core/SettingValues.h"
#include "core/SettingsFiles.h"
#include "platform/win/Launcher.h"
#include "platform/win/modRegistry.h"
#include "skills/AssistantLaunch.h"

Q_LOGGING_CATEGORY(lcTrayMenu, "vel.controller.menu")

namespace controller {

namespace fs = std::filesystem;

namespace {

constexpr const char* kHelpPagePath = "assistant/help/index.html";

// "Error <number>: <description>" of the failure being handled.
std::string describeCurrentFailure() {
  // Rethrows the exception now being handled so that it can be sorted by type. With no active
  // exception this would terminate, which is why logHandlerFailure must be called inside a catch
  // block.
  try {
    throw;
  } catch (const vel::VelError& e) {
    return "Error " + std::to_string(e.number()) + ": " + e.description();
  } catch (const std::exception& e) {
    return std::string("Error: ") + e.what();
  } catch (...) {
    return "Error: unknown failure";
  }
}

}  // namespace

void logHandlerFailure(const std::string& place) {
  // The text is in CP-1252 and is converted to UTF-8 only for the Qt log. The debug log gets it as
  // it stands, for example "Error 5: ... in frmRightClick.mnuAbout_Click".
  std::string text = describeCurrentFailure() + " in " + place;
  qCWarning(lcTrayMenu, "%s", vel::cp1252ToUtf8(text).c_str());
  // A debug log that throws is swallowed, so this function never throws out of the caller's catch
  // block.
  try {
    Assistant::DebugLog(text);
  } catch (...) {
    // The log file could not be written: the warning above stands.
  }
}

void runHandler(const std::string& place, const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
    logHandlerFailure(place);
  }
}

TrayMenuCommands::TrayMenuCommands(core::App& app, TrayWindows& windows, win::Launcher& launcher,
                                   fs::path programsFolder)
    : m_app(app), m_windows(windows), m_launcher(launcher), m_programsFolder(std::move(programsFolder)) {}

void TrayMenuCommands::guard(const char* place, const std::function<void()>& handler) {
  // Every command logs under the form name, for example "frmRightClick.mnuTran_Click".
  runHandler(std::string("frmRightClick.") + place, handler);
}

bool TrayMenuCommands::run(const std::string& id) {
  using Handler = void (TrayMenuCommands::*)();
  // The fixed commands are matched first by exact id. After them come the two array groups and
  // then the window-size ids.
  static const std::pair<const char*, Handler> kCommands[] = {
      {"mnuReadDoc", &TrayMenuCommands::mnuReadDoc_Click},
      {"mnuAppointments", &TrayMenuCommands::mnuAppointments_Click},
      {"mnuAddress", &TrayMenuCommands::mnuAddress_Click},
      {"mnuAIM", &TrayMenuCommands::mnuAIM_Click},
      {"mnuWordNet", &TrayMenuCommands::mnuWordNet_Click},
      {"mnuChangeUser", &TrayMenuCommands::mnuChangeUser_Click},
      {"mnuViewConversation", &TrayMenuCommands::mnuViewConversation_Click},
      {"mnuGenOptions", &TrayMenuCommands::mnuGenOptions_Click},
      {"mnuBrainEdit", &TrayMenuCommands::mnuBrainEdit_Click},
      {"mnuLearnTextFile", &TrayMenuCommands::mnuLearnTextFile_Click},
      {"mnuHelp2", &TrayMenuCommands::mnuHelp2_Click},
      {"mnuTut", &TrayMenuCommands::mnuTut_Click},
      {"mnuAbout", &TrayMenuCommands::mnuAbout_Click},
      {"mnuExit", &TrayMenuCommands::mnuExit_Click},
  };
  for (const auto& [name, handler] : kCommands) {
    if (id == name) {
      (this->*handler)();
      return true;
    }
  }
  if (auto index = arrayItemIndex(id, kTransparencyGroup, kTransparencyItems)) {
    // The index is below kTransparencyItems (10), so it fits int16_t.
    mnuTran_Click(static_cast<int16_t>(*index));
    return true;
  }
  if (auto index = arrayItemIndex(id, kAgentSizeGroup, kAgentSizeItems)) {
    mnuAgentSize_Click(static_cast<int16_t>(*index));
    return true;
  }
  for (int i = 0; i < static_cast<int>(kWindowSizes.size()); ++i) {
    if (id == kWindowSizes[i].id) {
      mnuWindowSize_Click(i);
      return true;
    }
  }
  // Separators, sub-menu ids such as "mnuPopUp" and unknown ids fall through to here.
  return false;
}

void TrayMenuCommands::mnuPopUp_Click() {
  // The mark is worked out again from SkinSize on every opening, so a size changed elsewhere shows
  // correctly.
  guard("mnuPopUp_Click", [&] { marks.windowSize = windowSizeMark(m_app.options.SkinSize); });
}

void TrayMenuCommands::mnuReadDoc_Click() {
  // These are separate guards: a failure while closing the old pad still lets a new one open.
  guard("mnuReadDoc_Click", [&] { m_windows.closePad(); });
  guard("mnuReadDoc_Click", [&] { m_windows.openPad(); });
}

void TrayMenuCommands::mnuAppointments_Click() {
  guard("mnuAppointments_Click", [&] { m_app.ui().showWindow(vel::window::kFrmVelCal); });
}

void TrayMenuCommands::mnuAddress_Click() {
  guard("mnuAddress_Click", [&] {
    vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmRightClick.mnuAddress_Click");
    // The phone-book window is shown only when creating the phone book passed through the trap.
    bool go = trap.run([&] { core::createPhoneBook(m_app); });
    if (go) trap.run([&] { m_app.ui().showWindow(vel::window::kFrmEditPhone); });
  });
}

void TrayMenuCommands::startCompanion(const char* place, const char* program, const char* purpose) {
  guard(place, [&] {
    // When the companion did not start, the character window's unloader is left as it is.
    if (!core::startCompanion(m_app, m_launcher, m_programsFolder, program, purpose)) return;
    // As after every launch: the character window goes when the user wants it gone after a start.
    if (m_app.options.DisappearAfterRun)
      if (const auto& window = m_app.services.charWindow) window->enableUnloader();
  });
}

void TrayMenuCommands::mnuAIM_Click() {
  startCompanion("mnuAIM_Click", "VelAimBot", "AIM Bot");
}

void TrayMenuCommands::mnuBrainEdit_Click() {
  startCompanion("mnuBrainEdit_Click", "VelBrainEditor", "Brain Editor");
}

void TrayMenuCommands::mnuWordNet_Click() {
  guard("mnuWordNet_Click", [&] { m_app.ui().showWindow(vel::window::kFrmWordNet); });
}

void TrayMenuCommands::mnuChangeUser_Click() {
  for (const char* name : {vel::window::kFrmAss, vel::window::kFrmOptions1})
    guard("mnuChangeUser_Click", [&] {
      if (m_windows.isLoaded(name)) m_windows.unload(name);
    });
  guard("mnuChangeUser_Click", [&] { m_app.ui().showWindow(vel::window::kFrmUser); });
}

void TrayMenuCommands::mnuViewConversation_Click() {
  // This is set before openPad, and outside the guard, so the new pad takes the transcript.
  m_app.shared.PadPreload = true;
  guard("mnuViewConversation_Click", [&] { m_windows.openPad(); });
}

void TrayMenuCommands::mnuGenOptions_Click() {
  guard("mnuGenOptions_Click", [&] { m_app.ui().showWindow(vel::window::kFrmOptions1); });
}

void TrayMenuCommands::mnuLearnTextFile_Click() {
  guard("mnuLearnTextFile_Click", [&] { m_app.ui().showWindow(vel::window::kFrmLearn); });
}

void TrayMenuCommands::mnuTran_Click(int16_t Index) {
  guard("mnuTran_Click", [&] {
    // Index 0 gives 255, index 3 gives 210 and index 9 gives 120; a lower value means more
    // transparent.
    int opacity = 255 - 15 * Index;
    modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Transparency", std::to_string(opacity));
    // The window gets the value read back from the registry, with "255" when none is stored, not
    // the value computed above.
    std::string stored = modRegistry::GetRegSetting(core::kApplicationKey, "Config", "Transparency", "255");
    if (const auto& window = m_app.services.charWindow) window->SetTrans(core::textToInteger16(stored));
    // The mark moves only when the steps above passed; after a failure the old mark stays.
    marks.transparency = Index;
  });
}

void TrayMenuCommands::mnuWindowSize_Click(int index) {
  // The place logged is the size item's own id, and the mark takes whatever chooseWindowSize
  // returns.
  guard(kWindowSizes.at(index).id, [&] { marks.windowSize = chooseWindowSize(m_app, index); });
}

std::string TrayMenuCommands::helpAddress() const {
  std::string address = m_app.webAddress();
  if (address.empty() || address.back() != '/') address += '/';
  return address + kHelpPagePath;
}

void TrayMenuCommands::mnuHelp2_Click() {
  guard("mnuHelp2_Click", [&] {
    vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmRightClick.mnuHelp2_Click");
    std::string address = helpAddress();
    // Starts as No, so a message box that fails never leads to opening the page.
    vel::MsgResult answer = vel::MsgResult::No;
    bool go = trap.run([&] {
      answer = m_app.ui().messageBox(
          "Brivo Vel Assistant Help file is available online. Would you like to go to " + address + " now?",
          m_app.appTitle(), vel::MsgButtons::YesNo, vel::MsgIcon::None);
    });
    if (!go || answer != vel::MsgResult::Yes) return;
    // The desktop may refuse the page at once or, when its opener was still at work, later: either
    // way the user is told, once, after the request is done.
    core::App* shown = &m_app;
    auto state = std::make_shared<std::pair<bool, std::string>>();  // returned; the refused page
    // This captures the App by pointer and wraps the box in skipFailure, because it may also run
    // from the watch's callback, outside this guard.
    auto tell = [shown](const std::string& target) {
      vel::skipFailure([&] {
        shown->ui().messageBox(Assistant::notOpened(vel::utf8ToCp1252(target)), shown->appTitle(),
                               vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
      });
    };
    win::OpenFailureWatch watch([state, tell](const std::string& target) {
      // `first` is set once RunProgram has returned. A refusal before then is stored in `second`,
      // and one after then is shown at once.
      if (state->first)
        tell(target);
      else
        state->second = target;
    });
    trap.run([&] { m_app.skills().RunProgram(address); });
    state->first = true;
    // A refusal reported while RunProgram was still running is shown now, after the request.
    if (!state->second.empty()) tell(state->second);
  });
}

void TrayMenuCommands::Tutorial(bool openWelcomePage) {
  // The compact menu window's button logs as "Command4_Click" and skips the welcome page.
  guard(openWelcomePage ? "mnuTut_Click" : "Command4_Click", [&] {
    vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(),
                        openWelcomePage ? ": frmRightClick.mnuTut_Click" : ": frmMenuMode.Command4_Click");
    // Each step runs in its own trap, and a step that fails ends the tutorial there, before the
    // next message or window.
    if (!trap.run([&] {
          if (const auto& window = m_app.services.charWindow) window->hide();
        }))
      return;
    if (openWelcomePage && !trap.run([&] { controller::openWelcomePage(m_app); })) return;
    vel::MsgResult answer = vel::MsgResult::No;
    if (!trap.run([&] {
          answer = m_app.ui().messageBox(
              "Would you like a 5 minute tutorial of Brivo Vel Assistant?  It will explain to you what Brivo Vel "
              "Assistant is and how you can use it.",
              m_app.appTitle(), vel::MsgButtons::YesNo, vel::MsgIcon::Question);
        }))
      return;
    // Only a No answer shows how to get the tutorial later.
    if (answer == vel::MsgResult::No) {
      trap.run([&] {
        m_app.ui().messageBox(
            "If you would like the tutorial later, right click on Vel and click on \"Tutorial\"",
            m_app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::None);
      });
      return;
    }
    if (!trap.run([&] {
          if (const auto& window = m_app.services.charWindow)
            window->setReplyText("Starting Tutorial.  Please wait....");
        }))
      return;
    if (!trap.run([&] {
          if (const auto& window = m_app.services.charWindow) window->startTutorial();
        }))
      return;
    // The frmAss window opens after the tutorial has started.
    trap.run([&] { m_app.ui().showWindow(vel::window::kFrmAss); });
  });
}

void TrayMenuCommands::mnuAbout_Click() {
  guard("mnuAbout_Click", [&] { m_app.ui().showWindow(vel::window::kFrmAbout); });
}

void TrayMenuCommands::mnuExit_Click() {
  guard("mnuExit_Click", [&] { m_windows.mnuExit_Click(); });
}

void TrayMenuCommands::mnuAgentSize_Click(int16_t Index) {
  guard("mnuAgentSize_Click", [&] {
    // The mark is set before the resize, so it moves even when ResizeAgent fails. Index 2 resizes
    // to 150.
    marks.agentSize = Index;
    if (const auto& window = m_app.services.charWindow) window->ResizeAgent(100 + 25 * Index);
  });
}

bool TrayMenuCommands::FileExists(const std::string& path) {
  if (path.empty()) return false;
  fs::path pattern(vel::cp1252ToUtf8(vel::fromStoredPath(path)));
  // A bare name such as "*.txt" is looked for in the current folder.
  fs::path folder = pattern.has_parent_path() ? pattern.parent_path() : fs::path(".");
  std::string name = pattern.filename().string();
  std::error_code ec;
  // An unreadable folder or a failing step ends the search with false, not with a throw.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
    // Dot entries are skipped, so a pattern such as ".profile" never matches.
    if (entry.empty() || entry[0] == '.') continue;
    // FNM_CASEFOLD lets "*.TXT" match "a.txt". FNM_NOESCAPE makes a backslash a plain character.
    if (::fnmatch(name.c_str(), entry.c_str(), FNM_CASEFOLD | FNM_NOESCAPE) != 0) continue;
    std::error_code typeError;
    // A folder that matches is passed over, and the search goes on to the next entry.
    if (it->is_regular_file(typeError)) return true;
  }
  return false;
}

}  // namespace controller
