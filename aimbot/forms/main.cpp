// VelAimBot: signs a screen name on to a TOC instant-messaging server and answers whoever writes
// to it with a brain script.
#include <QApplication>
#include <filesystem>
#include <string>
#include <vector>

#include "aimbot/forms/BotApp.h"
#include "aimbot/forms/frmSignOn.h"
#include "aimbot/logic/CommandLine.h"
#include "base/Encoding.h"
#include "gui/Application.h"
#include "gui/QtUi.h"
#include "gui/SessionEnd.h"
#include "gui/WindowDirectory.h"
#include "platform/keyring/KeychainStore.h"
#include "platform/win/Launcher.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  gui::setupApplication(application);
  // The bot's own name: its windows' class for the window manager, and its name on the
  // accessibility bus.
  application.setApplicationName("VelAimBot");
  application.setQuitOnLastWindowClosed(false);
  application.setWindowIcon(aimbot::botIcon());
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(vel::utf8ToCp1252(argv[i]));
  gui::QtUi ui{gui::WindowDirectory()};
  win::SystemLauncher launcher;
  aimbot::BotApp app(ui, launcher, aimbot::CommandLine::fromArguments(arguments),
                     std::filesystem::current_path(),
                     std::make_shared<keyring::KeychainStore>("VelAimBot", std::chrono::seconds(10)));
  // Watched before the sign-on window loads: its load may wait on a message box.
  gui::watchEndSignals(application, [&app] { app.endSession(); });
  frmSignOn* signOn = app.signOnWindow();
  if (!app.ending()) signOn->show();
  return application.exec();
}
