// The chat bot's application object.
#include "aimbot/forms/BotApp.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTimer>

#include "aimbot/forms/frmBuddyList.h"
#include "aimbot/forms/frmOpt.h"
#include "aimbot/forms/frmSignOn.h"
#include "aimbot/logic/BotSettings.h"
#include "aimbot/logic/ChatLog.h"
#include "base/Paths.h"
#include "gui/Application.h"
#include "gui/ProgramAbout.h"
#include "gui/SessionEnd.h"
#include "platform/win/Launcher.h"

namespace aimbot {

// Members are built in the order the header declares them, so m_socket and m_brain already exist
// when m_bot is handed references to them; reordering those declarations would give the bot
// objects that are not yet built.
BotApp::BotApp(vel::Ui& ui, win::Launcher& launcher, CommandLine commandLine,
               std::filesystem::path programFolder, std::shared_ptr<keyring::SecretStore> secrets,
               AimBot::Clock clock)
    : m_ui(ui),
      m_launcher(launcher),
      m_commandLine(std::move(commandLine)),
      m_programFolder(std::move(programFolder)),
      m_brain(ui),
      m_bot(*this, m_socket, m_brain, std::move(clock)) {
  m_passwords.setStore(std::move(secrets));
  m_passwords.setWaiter(gui::waitWithEvents);
  // The socket reports to the bot through this pointer, and the destructor clears it again.
  m_socket.setBot(&m_bot);
  // The lambda reads the setting on each call, so a profile saved from the options dialog is
  // picked up without setting the source again.
  m_bot.session().setProfileSource([] { return settings::get("Profile", settings::defaultProfile()); });
  m_bot.context().workingFolder = vel::withTrailingSeparator(m_programFolder.string());
}

BotApp::~BotApp() {
  // Members are destroyed in reverse order, with m_bot going before m_socket, so the socket's
  // pointer is cleared first.
  m_socket.setBot(nullptr);
  // The windows have no parent and refer back to this object, so they are deleted here while it
  // still exists. A QPointer whose window is already gone yields null, and deleting null does
  // nothing.
  delete m_buddyList.data();
  delete m_signOn.data();
}

frmSignOn* BotApp::signOnWindow() {
  // While the window is being built, a nested call returns the still null pointer instead of
  // building a second window.
  if (!m_signOn && !m_loadingSignOn) {
    // Its load may show message boxes, during which the session can end.
    m_loadingSignOn = true;
    m_signOn = new frmSignOn(*this);
    m_loadingSignOn = false;
    // An end of session that came during the load found m_loadingSignOn set and returned, so
    // finishEnd is posted again now.
    if (m_ending) QTimer::singleShot(0, [this] { finishEnd(); });
  }
  return m_signOn;
}

void BotApp::readBotWindowSettings() {
  using settings::get;
  std::string learn = get("Learn", "1");
  // A "-ln:" value on the command line overrides the stored Learn level.
  if (auto ln = m_commandLine.value("-ln:")) learn = *ln;
  const std::string logFile = get("LogFile", settings::defaultLogFile(m_programFolder.string()));
  m_bot.botWindowLoaded(get("Warn", "1"), learn, ChatLog::logPath(logFile, get("UseLog", "False")));
}

void BotApp::showOptions(QWidget* parent) {
  frmOpt dialog(*this, parent);
  // When the bot window is not loaded, nothing is read here, because loading it reads these
  // settings itself.
  if (dialog.exec() == QDialog::Accepted && m_buddyList) readBotWindowSettings();
}

void BotApp::showAbout(QWidget* parent) {
  makeAbout(parent)->exec();
}

std::unique_ptr<gui::frmAbout> BotApp::makeAbout(QWidget* parent) {
  gui::ProgramAboutInfo info;
  info.caption = std::string("About ") + kProgramTitle;
  info.title = kProgramTitle;
  info.major = 2;
  info.minor = 2;
  info.description =
      "Welcome to the Brivo Vel AIM Bot. With an account of the AIM service the bot runs on your screen name: "
      "people who write to that screen name talk with the bot. To sign on, enter the screen name and its "
      "password, choose a bot from the list and press Sign On.";
  info.note =
      "The program needs the assistant program: it finds the brain plug-ins the assistant installed and lets you "
      "choose one. Brain plug-ins are made and edited with the brain editor that comes with the assistant.";
  info.icon = botIcon().pixmap(64, 64);
  info.extraCaption = "&Visit Tormelin";
  // The action captures this, so the about box must not outlive the application object.
  info.extraAction = [this] { m_launcher.openWithDefault(kMakerAddress); };
  return std::make_unique<gui::frmAbout>(m_ui, m_launcher, win::RegistryStore::forUser(), info, parent);
}

void BotApp::signOn(const std::string& screenName, const std::string& password) {
  const settings::Server server = settings::server();
  m_bot.session().setAuthorizer(server.authHost, server.authPort);
  auto* random = QRandomGenerator::global();
  // bounded excludes its upper limit, so start is 1 to 65535 and digit is 1 to 9.
  const auto start = static_cast<int32_t>(random->bounded(1, 65536));
  const int digit = static_cast<int>(random->bounded(1, 10));
  m_bot.signOn(screenName, password, server.tocHost, server.tocPort, start, digit);
}

bool BotApp::botWindowVisible() {
  return m_buddyList && m_buddyList->isVisible();
}

void BotApp::loadBotWindow() {
  if (m_buddyList) return;
  m_buddyList = new frmBuddyList(*this);
  m_buddyList->setWindowIcon(botIcon());
}

void BotApp::showBotWindow() {
  loadBotWindow();
  m_buddyList->show();
  if (m_signOn) m_signOn->hide();
}

void BotApp::unloadBotWindow() {
  if (m_buddyList) {
    // The pointer is cleared before unload runs, so during the unload buddyList() is null and
    // botWindowVisible is false. deleteLater lets a call that came from the window's own handlers
    // return first.
    frmBuddyList* window = m_buddyList;
    m_buddyList = nullptr;
    window->unload();
    window->deleteLater();
  } else {
    // With no window, the bot is still told that it closed, and the sign-on window shows.
    buddyListClosed();
  }
}

void BotApp::buddyListClosed() {
  m_bot.botWindowClosed();
  m_buddyList = nullptr;
  if (m_signOn) m_signOn->show();
}

void BotApp::endSession() {
  // Repeated calls do nothing, which also keeps the timer's connection below from being made
  // twice.
  if (m_ending) return;
  m_ending = true;
  // A question of the desktop's password store still open (or asked by the end's own save) does
  // not keep the program: the password is then not kept, and the log says so.
  m_passwords.giveUpAfter(core::Passwords::kEndGrace);
  // Boxes still to come (while the sign-on window loads) close as they open.
  m_modalCloser.setInterval(50);
  QObject::connect(&m_modalCloser, &QTimer::timeout, [] { gui::closeModalWindows(); });
  m_modalCloser.start();
  gui::closeModalWindows();
  // From the event loop, once a box that was open has closed (see gui/NestedWait.h for a wait
  // still open below).
  QTimer::singleShot(0, [this] { finishEnd(); });
}

void BotApp::finishEnd() {
  if (m_loadingSignOn) return;  // the load's end comes back here
  // signOnWindow builds the window if it was never loaded, so its unload can save its settings
  // before the quit.
  signOnWindow()->Form_Unload();
  QApplication::quit();
}

void BotApp::countdownStarted() {
  if (m_signOn) m_signOn->showCountdown();
}

void BotApp::activity(Entry kind, const std::string& header, const std::string& text) {
  // An entry that arrives with no bot window loads one first, so no entry is dropped.
  loadBotWindow();
  m_buddyList->addEntry(kind, header, text);
}

}  // namespace aimbot
