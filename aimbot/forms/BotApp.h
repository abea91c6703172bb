// The chat bot's application object: the bot below its windows, the connection, the brain, the
// password store and the three windows, created by main() (or a test) and shared by the windows.
#pragma once

#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "aimbot/forms/frmBuddyList.h"
#include "aimbot/forms/frmSignOn.h"
#include "aimbot/logic/AimBot.h"
#include "aimbot/logic/CommandLine.h"
#include "aimbot/logic/QtBotSocket.h"
#include "aimbot/logic/ScriptBrain.h"
#include "core/Passwords.h"

namespace vel {
class Ui;
}
namespace win {
class Launcher;
}
namespace gui {
class frmAbout;
}

namespace aimbot {

class BotApp : public BotHost {
 public:
  BotApp(vel::Ui& ui, win::Launcher& launcher, CommandLine commandLine, std::filesystem::path programFolder,
         std::shared_ptr<keyring::SecretStore> secrets, AimBot::Clock clock = {});
  ~BotApp() override;

  vel::Ui& ui() { return m_ui; }
  win::Launcher& launcher() { return m_launcher; }
  AimBot& bot() { return m_bot; }
  core::Passwords& passwords() { return m_passwords; }
  const CommandLine& commandLine() const { return m_commandLine; }
  const std::filesystem::path& programFolder() const { return m_programFolder; }

  // The sign-on window, loaded on first use.
  frmSignOn* signOnWindow();
  // The bot window when it is loaded.
  frmBuddyList* buddyList() { return m_buddyList; }
  // The bot window's settings (`Warn`, `Learn` or "-ln:", the conversation log) handed to the bot.
  void readBotWindowSettings();
  // Shows the options dialog modally over `parent`; what it stores applies to the next
  // connection at once, also while the bot window is loaded for a countdown.
  void showOptions(QWidget* parent);
  void showAbout(QWidget* parent);
  // The about box, not yet shown.
  std::unique_ptr<gui::frmAbout> makeAbout(QWidget* parent);

  // A sign-on with the screen name and password as typed: a new start number and authorizer
  // port, the server from the settings.
  void signOn(const std::string& screenName, const std::string& password);
  // The bot window closed: the socket closes, the log is written and the sign-on window shows.
  void buddyListClosed();
  // The desktop session ends (or an interrupt): open boxes and dialogs close, then the program
  // ends as closing the sign-on window ends it, its settings and the conversation log saved.
  void endSession();
  bool ending() const { return m_ending; }

  // BotHost
  bool botWindowVisible() override;
  void loadBotWindow() override;
  void showBotWindow() override;
  void unloadBotWindow() override;
  void countdownStarted() override;
  void activity(Entry kind, const std::string& header, const std::string& text) override;

 private:
  // The end of the session once the sign-on window has loaded: its unload, then the program's end.
  void finishEnd();

  vel::Ui& m_ui;
  win::Launcher& m_launcher;
  CommandLine m_commandLine;
  std::filesystem::path m_programFolder;
  core::Passwords m_passwords;
  QtBotSocket m_socket;
  ScriptBrain m_brain;
  AimBot m_bot;
  QPointer<frmSignOn> m_signOn;
  QPointer<frmBuddyList> m_buddyList;
  bool m_ending = false;
  bool m_loadingSignOn = false;
  QTimer m_modalCloser;
};

}  // namespace aimbot
