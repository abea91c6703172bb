// What the first-run wizard does without its window: the registry values of a fresh installation,
// the speech-recognition notes, and Finish, which writes a complete set of settings.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace core {
class App;
struct Options;
}  // namespace core

namespace setup {

// The wizard's answers as its controls hold them.
struct FirstSetupAnswers {
  std::string Text1;    // the user's name
  std::string Text2;    // the assistant's name
  std::string Text3;    // the greeting
  std::string webUser;  // online account
  std::string WebPass;
  int Check7 = 0;     // vulgar filter: 1 when ticked
  std::string voice;  // the engine the text-to-speech control uses now
};

inline constexpr const char* kDefaultGreeting = "Hello <username>! I am <velname>.";
inline constexpr const char* kShortGreeting = "Hello! I am Brivo Vel Assistant!";
inline constexpr const char* kNewAccountPath = "/mywebvel/newaccount.html?FirstRun=True";

// The page of speech-recognition notes: the introduction and the notes below it, which name the
// assistant as the user calls it (Windows-1252; an empty name is the assistant's first name, Vel).
extern const char* const kRecognitionIntro;
std::string recognitionNotes(const std::string& assistantName);

// The registry values of a fresh installation: the online plug-in's last download forgotten and
// the character window placed at the top left. And, once the voices are listed, start with the
// desktop session switched on.
void writeFreshRegistryValues();
void writeStartWithSession();

// The 28 settings keys of a first run, in the order they are written. The password is not among
// the values: its key is written empty, the password goes to the secret store.
std::vector<std::pair<const char*, std::string>> firstSetupKeys(const FirstSetupAnswers& answers,
                                                                const core::Options& options);

// The user's name as written: trimmed, "User" when that leaves nothing.
std::string gatheredUserName(const std::string& text);

// Finish: writes the keys to "VelAsst.ini" and then to the user's own ".vla" file (each in one
// save) and keeps the account password in the secret store. A file that cannot be written is
// reported to the user; then false is returned and the wizard stays open with its answers.
bool writeFirstSetup(core::App& app, const FirstSetupAnswers& answers);

}  // namespace setup
