// The bot's settings: string values of its own registry key (application "Vel AIM Bot 2.0",
// section "Config"), read with the defaults a missing or empty value stands for. The password is
// kept in the desktop's secret store, never in the registry.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace core {
class Passwords;
}
namespace vel {
class Ui;
}

namespace aimbot {

inline constexpr const char* kBotApplication = "Vel AIM Bot 2.0";
inline constexpr const char* kBotSection = "Config";
// The program title: every message box's title and the about box's.
inline constexpr const char* kProgramTitle = "Brivo Vel AIM Bot";
// The maker's web address (profile, "<WEBADDRESS>", "Visit Tormelin").
inline constexpr const char* kMakerAddress = "https://velasst.org/";
// Where the TOC service listened; any TOC-speaking server can be named in the settings instead.
inline constexpr const char* kDefaultTocHost = "toc.oscar.aol.com";
inline constexpr const char* kDefaultTocPort = "5190";
inline constexpr const char* kDefaultAuthHost = "login.oscar.aol.com";
inline constexpr const char* kDefaultScript = "vel4.bvp";
// The brain the assistant installs: chosen when no brain has been chosen yet and it is there
// (the default above, an older brain's name, usually is not).
inline constexpr const char* kInstalledScript = "vel5.bvp";

namespace settings {

std::string get(std::string_view key, std::string_view defaultValue = {});
void save(std::string_view key, std::string_view value);

// The profile sent at sign-on when none is set.
std::string defaultProfile();
// "ChatLog.txt" in the folder.
std::string defaultLogFile(const std::string& currentFolder);

struct Server {
  std::string tocHost;
  int tocPort = 5190;
  std::string authHost;
  std::string authPort;  // empty: drawn for each sign-on
};
// `TocHost`, `TocPort`, `AuthHost`, `AuthPort`; a port that is not a number from 1 to 65535
// falls back to the default.
Server server();

// The four server values as the options dialog shows and takes them.
struct ServerText {
  std::string tocHost, tocPort, authHost, authPort;
};
// The saved values, the defaults for those not set (an empty authorizer port: drawn each time).
ServerText serverText();
// Why the values cannot be taken (a host name must be given without blanks, a port must be a
// number from 1 to 65535; the authorizer's port may be left empty); nothing when they can.
std::optional<std::string> checkServer(const ServerText& server);
// Saves the values, trimmed.
void saveServer(const ServerText& server);

// The remembered password: from the secret store; a plain `Password` value left in the registry
// by an older installation moves to the store and is blanked.
std::string recallPassword(core::Passwords& passwords, vel::Ui& ui);
// Keeps (or, when empty, forgets) the password in the secret store; the registry keeps none.
void rememberPassword(core::Passwords& passwords, vel::Ui& ui, const std::string& password);

}  // namespace settings
}  // namespace aimbot
