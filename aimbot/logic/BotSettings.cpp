// The bot's registry settings and the password in the secret store.
#include "aimbot/logic/BotSettings.h"

#include "base/Paths.h"
#include "base/Text.h"
#include "core/Passwords.h"
#include "platform/win/modRegistry.h"

namespace aimbot::settings {

namespace {
// The secret's user and key in the store.
constexpr const char* kSecretUser = "Vel AIM Bot 2.0";
constexpr const char* kSecretKey = "Password";

int portValue(const std::string& text, int fallback) {
  // Accepts one to five digits after trimming and nothing else, which keeps std::stoi within int.
  // For example, " 5190 " gives 5190, while "+80", "99999" and "" give the fallback.
  const std::string trimmed = vel::trim(text);
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string::npos || trimmed.size() > 5)
    return fallback;
  const int port = std::stoi(trimmed);
  return port >= 1 && port <= 65535 ? port : fallback;
}
}  // namespace

std::string get(std::string_view key, std::string_view defaultValue) {
  return modRegistry::GetRegSetting(kBotApplication, kBotSection, key, defaultValue);
}

void save(std::string_view key, std::string_view value) {
  modRegistry::SaveRegSetting(kBotApplication, kBotSection, key, value);
}

std::string defaultProfile() {
  return std::string(
             "I am an artificial intelligence chatter bot called Brivo Vel. I am a computer program, not a "
             "human being. Please chat with me. If you want a bot of your own please visit ") +
         kMakerAddress;
}

std::string defaultLogFile(const std::string& currentFolder) {
  return vel::withTrailingSeparator(currentFolder) + "ChatLog.txt";
}

Server server() {
  Server s;
  s.tocHost = vel::trim(get("TocHost", kDefaultTocHost));
  // A bad saved TocPort falls back to 5190 rather than failing.
  s.tocPort = portValue(get("TocPort", kDefaultTocPort), 5190);
  s.authHost = vel::trim(get("AuthHost", kDefaultAuthHost));
  const std::string authPort = get("AuthPort");
  // A fallback of 0 marks an invalid port, so an invalid or missing AuthPort becomes empty. Empty
  // means any port, drawn at sign-on.
  s.authPort = portValue(authPort, 0) ? vel::trim(authPort) : std::string();
  return s;
}

ServerText serverText() {
  // These values are trimmed but not checked, so the dialog shows saved values even when
  // checkServer would reject them.
  return {vel::trim(get("TocHost", kDefaultTocHost)), vel::trim(get("TocPort", kDefaultTocPort)),
          vel::trim(get("AuthHost", kDefaultAuthHost)), vel::trim(get("AuthPort"))};
}

std::optional<std::string> checkServer(const ServerText& server) {
  auto hostOk = [](const std::string& host) {
    const std::string trimmed = vel::trim(host);
    // Blanks are tested only after trimming, so surrounding spaces are allowed and inner ones are
    // not.
    return !trimmed.empty() && trimmed.find_first_of(" \t\r\n") == std::string::npos;
  };
  if (!hostOk(server.tocHost)) return "The TOC server must be a host name, without blanks.";
  // 0 can serve as the failure mark because a valid port starts at 1.
  if (portValue(server.tocPort, 0) == 0) return "The TOC server's port must be a number from 1 to 65535.";
  if (!hostOk(server.authHost)) return "The authorizer must be a host name, without blanks.";
  // An empty authorizer port passes the check, while a non-empty one must be valid.
  if (!vel::trim(server.authPort).empty() && portValue(server.authPort, 0) == 0)
    return "The authorizer's port must be a number from 1 to 65535, or empty for any.";
  return std::nullopt;
}

void saveServer(const ServerText& server) {
  save("TocHost", vel::trim(server.tocHost));
  save("TocPort", vel::trim(server.tocPort));
  save("AuthHost", vel::trim(server.authHost));
  save("AuthPort", vel::trim(server.authPort));
}

std::string recallPassword(core::Passwords& passwords, vel::Ui& ui) {
  // A plain password still in the registry takes precedence over the store and is returned even
  // when moving it fails.
  const std::string old = get("Password");
  if (!old.empty()) {
    // Blanked only once the store holds it; otherwise it stays where it was.
    if (passwords.remember(kSecretUser, kSecretKey, old, ui, kProgramTitle)) save("Password", "");
    return old;
  }
  // Without Remember Password the store holds nothing of ours: it is not read, so a locked
  // keyring does not ask the user to unlock it for nothing.
  if (get("Rem") != "True") return {};
  return passwords.recall(kSecretUser, kSecretKey);
}

void rememberPassword(core::Passwords& passwords, vel::Ui& ui, const std::string& password) {
  passwords.remember(kSecretUser, kSecretKey, password, ui, kProgramTitle);
  // The registry is written only when it still holds a value.
  if (!get("Password").empty()) save("Password", "");
}

}  // namespace aimbot::settings
