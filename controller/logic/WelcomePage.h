// The page a new user is shown first, "welcome.html" of the program folder.
#pragma once

#include <string>

namespace core {
class App;
}

namespace controller {

// What the user is told when the desktop cannot open the page at `target`.
std::string welcomePageNotOpened(const std::string& target);

// Opens the page through the skills, as the first run and the menu's Tutorial do. When the desktop
// cannot open it (no program for web pages), the user is told later, in a message that names the
// page's file so that it can be opened by hand.
void openWelcomePage(core::App& app);

}  // namespace controller
