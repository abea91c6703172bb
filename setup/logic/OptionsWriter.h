// The options dialog's writer: copies the dialog's values into the settings record and writes the
// settings to "VelAsst.ini" and to the user's own ".vla" file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace core {

class App;

// The values of the options dialog's controls that the writer reads. A check box holds 0 (clear),
// 1 (ticked) or 2 (greyed); only 1 counts as on.
struct OptionsControls {
  std::string Text1;  // the user's name
  std::string Text2;  // the assistant's name (the writer may set it to the new character's name)
  std::string Text3;  // greeting
  std::string Text4;  // modem port, as typed
  std::string Text5;  // POP3 server
  std::string Text6;  // POP3 user name
  std::string Text7;  // POP3 password
  std::string WebUser;
  std::string WebPass;
  int Check9 = 0;         // mail notification
  int chkPlainLogin = 0;  // POP3 login without encryption allowed
  int chkInternet = 0;
  int DispRun = 0;
  int Check7 = 0;  // vulgar filter
  int SR = 0;
  int Check1 = 0;   // refresh at start-up
  int Check2 = 0;   // say the greeting
  int Check3 = 0;   // say the date
  int Check4 = 0;   // say the time
  int Check5 = 0;   // always on top
  int Slider2 = 0;  // learning level
};

// Values the options dialog keeps beside its controls.
struct OptionsDialogState {
  std::string OldFaceClass;   // the face when the dialog was opened or last written
  std::string CharacterName;  // display name of the character last chosen
};

// What became of the two files. When the settings file was not written the caller must not reload
// it: that would throw away the user's changes.
struct WriteResult {
  bool settingsWritten = false;
  bool userFileWritten = false;
};

// The settings keys and their texts, in the order they are written.
using SettingsKeys = std::vector<std::pair<const char*, std::string>>;

// Writes the keys into the section of the settings file `where` names, in one save. A file that
// cannot be written is reported to the user, left as it was, and false is returned.
bool writeSettingsKeys(App& app, const std::function<std::filesystem::path()>& where,
                       const SettingsKeys& values);

class OptionsWriter {
 public:
  explicit OptionsWriter(App& app) : m_app(app) {}

  // Offers to rename the assistant after a new character, copies the controls into the record,
  // keeps the passwords in the secret store, and writes the keys to both files (passwords empty).
  // A file that cannot be written is reported to the user and left as it was.
  WriteResult WriteData(OptionsControls& controls, OptionsDialogState& state);

 private:
  using KeyValues = SettingsKeys;

  void offerRename(OptionsControls& controls, OptionsDialogState& state);
  void copyControls(const OptionsControls& controls);
  KeyValues valuesToWrite(const OptionsControls& controls, const std::string& voice) const;
  void keepPasswords(const OptionsControls& controls);
  // Writes the keys into the file; reports and returns false when the file cannot be written.
  bool writeFile(const std::function<std::filesystem::path()>& where, const KeyValues& values);

  App& m_app;
};

}  // namespace core
