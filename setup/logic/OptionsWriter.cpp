// The options dialog's writer.
#include "setup/logic/OptionsWriter.h"

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/UserText.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/SettingValues.h"
#include "core/SettingsFiles.h"
#include "platform/win/IniFile.h"
#include "setup/logic/ChoiceRules.h"

namespace core {

namespace {

// Only a check box value of 1 counts as ticked; every other value counts as not ticked.
bool ticked(int checkBox) {
  return checkBox == 1;
}

// Gives the text up to the first blank, trimmed. A name without blanks is returned whole, trimmed.
std::string firstWord(const std::string& name) {
  size_t blank = name.find(' ');
  return vel::trim(blank == std::string::npos ? name : name.substr(0, blank));
}

}  // namespace

WriteResult OptionsWriter::WriteData(OptionsControls& controls, OptionsDialogState& state) {
  // This runs first so that an accepted name reaches copyControls through controls.Text2. Any
  // failure in it is passed over so the save still goes on.
  vel::skipFailure([&] { offerRename(controls, state); });
  std::string voice;
  // voice stays empty when there is no speech service or the read fails, and the empty text is
  // then written as VoiceName.
  vel::skipFailure([&] {
    if (m_app.services.speech) voice = m_app.services.speech->GetStringProperty(CSPEngine);
  });
  // This must come before valuesToWrite, which reads the options back, and before keepPasswords,
  // which files the passwords under the new UsersName.
  copyControls(controls);
  KeyValues values = valuesToWrite(controls, voice);
  keepPasswords(controls);
  WriteResult result;
  // Both files are attempted independently: a failure of the first does not stop the second.
  result.settingsWritten = writeFile([] { return settingsFilePath(); }, values);
  result.userFileWritten =
      writeFile([&] { return userSettingsPath(m_app, m_app.options.UsersName); }, values);
  return result;
}

// Offers the new character's first name as the assistant's name when the face has changed.
void OptionsWriter::offerRename(OptionsControls& controls, OptionsDialogState& state) {
  const std::string word = firstWord(state.CharacterName);
  const std::string& face = m_app.options.FaceClass;
  // Nothing is asked when the face is unchanged, ignoring case and surrounding blanks.
  if (vel::toUpper(vel::trim(state.OldFaceClass)) == vel::toUpper(vel::trim(face))) return;
  // This returns before OldFaceClass is updated, so the comparison is made again on the next save.
  if (vel::toUpper(vel::trim(controls.Text2)) == vel::toUpper(word)) return;
  std::string upper = vel::toUpper(word);
  // The first words "HAPTEK" and "DIRECTX" are never offered as names, but the new face is still
  // recorded below.
  if (upper != "HAPTEK" && upper != "DIRECTX") {
    std::string question = "Would you like to change the character's name from " + vel::trim(controls.Text2) +
                           " to " + word + " to match your new character?";
    if (m_app.ui().messageBox(question, m_app.appTitle(), vel::MsgButtons::YesNo, vel::MsgIcon::Question) ==
        vel::MsgResult::Yes)
      controls.Text2 = word;
  }
  // Recording the face means the question comes once for each change of face, whether the answer
  // was yes or no.
  state.OldFaceClass = face;
}

// Each statement on its own; the modem port is the number its box accepts, 0 for any other text.
void OptionsWriter::copyControls(const OptionsControls& c) {
  Options& o = m_app.options;
  o.myWebVelUser = c.WebUser;
  o.myWebVelPass = c.WebPass;
  // The names are echoed in replies: as text only, never as a tag.
  o.UsersName = vel::neutralizeUserText(c.Text1);
  o.VelsName = vel::neutralizeUserText(c.Text2);
  // Text outside 1 to 8 becomes 0 here, while valuesToWrite writes the box's text as typed.
  o.ModemPort = static_cast<int16_t>(setup::modemPortNumber(c.Text4));
  o.TheGreeting = c.Text3;
  o.myWebVelEnabled = ticked(c.chkInternet);
  o.DisappearAfterRun = ticked(c.DispRun);
  o.VulgarFilter = ticked(c.Check7);
  o.SREnabled = ticked(c.SR);
  o.UpdateDB = ticked(c.Check1);
  o.SayGreeting = ticked(c.Check2);
  o.SayDate = ticked(c.Check3);
  o.SayTime = ticked(c.Check4);
  o.AlwaysOnTop = ticked(c.Check5);
  // When toInteger16 cannot convert the slider value, the failure is passed over and LearnLevel
  // keeps its old value.
  vel::skipFailure([&] { o.LearnLevel = toInteger16(c.Slider2); });
}

// The keys and their texts, in the order they are written. Passwords are never written.
OptionsWriter::KeyValues OptionsWriter::valuesToWrite(const OptionsControls& c,
                                                      const std::string& voice) const {
  const Options& o = m_app.options;
  // Flags are written in the text form that boolText gives.
  auto b = [](bool value) { return std::string(vel::boolText(value)); };
  // Both password keys are written empty. The POP values come straight from the controls, not from
  // the options.
  return {{"UsersName", o.UsersName},
          {"VelsName", o.VelsName},
          {"ModemPort", c.Text4},  // the box's text as typed
          {"UpdateDB", b(o.UpdateDB)},
          {"SayGreeting", b(o.SayGreeting)},
          {"TheGreeting", o.TheGreeting},
          {"SayDate", b(o.SayDate)},
          {"SayTime", b(o.SayTime)},
          {"MSVoice", b(o.MSVoice)},
          {"LearnLevel", std::to_string(o.LearnLevel)},
          {"SREnabled", b(o.SREnabled)},
          {"AlwaysOnTop", b(o.AlwaysOnTop)},
          {"FaceClass", o.FaceClass},
          {"IntroBMP", o.IntroBMP},
          {"FacePrvw", o.FacePrvw},
          {"BGColor", o.BGColor},
          {"VulgarFilter", b(o.VulgarFilter)},
          {"ScriptName", o.ScriptName},
          {"ScriptFile", o.ScriptFile},
          {"ScriptLanguage", o.ScriptLanguage},
          {"DisappearAfterRun", b(o.DisappearAfterRun)},
          {"SkinINI", o.SkinINI},
          {"SkinSize", singleText(o.SkinSize)},
          {"AgentChar", b(o.AgentChar)},
          {"myWebVelUser", o.myWebVelUser},
          {"myWebVelPass", ""},
          {"myWebVelEnabled", b(o.myWebVelEnabled)},
          {"PopUser", c.Text6},
          {"PopServer", c.Text5},
          {"PopPass", ""},
          {"PopEnabled", b(ticked(c.Check9))},
          {"PopPlainLogin", b(ticked(c.chkPlainLogin))},
          {"VoiceName", voice}};
}

// The two passwords go to the secret store, under the (new) user's name.
void OptionsWriter::keepPasswords(const OptionsControls& c) {
  // This is read after copyControls, so a renamed user's passwords are stored under the new name.
  const std::string& user = m_app.options.UsersName;
  m_app.passwords.remember(user, "myWebVelPass", c.WebPass, m_app.ui(), m_app.appTitle());
  m_app.passwords.remember(user, "PopPass", c.Text7, m_app.ui(), m_app.appTitle());
}

bool OptionsWriter::writeFile(const std::function<std::filesystem::path()>& where, const KeyValues& values) {
  // The same writer that the first-run wizard uses.
  return writeSettingsKeys(m_app, where, values);
}

bool writeSettingsKeys(App& app, const std::function<std::filesystem::path()>& where,
                       const SettingsKeys& values) {
  std::filesystem::path file;
  try {
    // where() is called inside the try, so a failing path lookup is reported too. In that case
    // file is still empty in the message.
    file = where();
    // All keys go into the settings section in a single update of the file.
    win::IniFile::update(file, [&](win::IniFile& ini) {
      for (const auto& [key, value] : values) ini.setValue(kSettingsSection, key, value);
      return true;
    });
    return true;
  } catch (const std::exception& e) {
    // The path is converted to Windows-1252 for the message box.
    std::string name = vel::utf8ToCp1252(file.string());
    app.ui().messageBox("Your settings could not be saved to " + name + ":\r\n" + e.what() +
                            "\r\nThe file has been left as it was.",
                        app.appTitle(), vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    // The error is already shown to the user here, so callers only see false.
    return false;
  }
}

}  // namespace core
