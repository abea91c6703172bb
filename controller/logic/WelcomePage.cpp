// Opening the welcome page, and telling the user when the desktop cannot.
#include "controller/logic/WelcomePage.h"

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "core/App.h"
#include "platform/win/Launcher.h"

namespace controller {

// The page's address is turned from UTF-8 into the program's code page and put on a line of its
// own, after a CRLF.
std::string welcomePageNotOpened(const std::string& target) {
  return "The welcome page could not be opened: this desktop has no program that shows web pages. "
         "You can open it by hand in a web browser:\r\n" +
         vel::utf8ToCp1252(target);
}

void openWelcomePage(core::App& app) {
  core::App* shown = &app;
  // The watch is set up before the page is run, and its callback names the target that could not
  // be opened; a message box that fails is passed over.
  win::OpenFailureWatch watch([shown](const std::string& target) {
    vel::skipFailure([&] {
      shown->ui().messageBox(welcomePageNotOpened(target), shown->appTitle(), vel::MsgButtons::Ok,
                             vel::MsgIcon::Exclamation);
    });
  });
  app.skills().RunProgram("welcome.html");
}

}  // namespace controller
