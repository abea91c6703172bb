// The settings record: the values of "VelAsst.ini", section "Brivo Vel Assistant", and three
// machine-level switches of the registry.
#pragma once

#include <cstdint>
#include <string>

namespace core {

// Every text starts empty, every switch false, every number 0; the loader overwrites each field
// it reads.
struct Options {
  std::string UsersName;       // the user's name; names the per-user settings file
  std::string VelsName;        // the assistant's name
  std::string FaceClass;       // face plug-in, agent character or 3-D character file
  std::string IntroBMP;        // start-up picture of the character
  std::string FacePrvw;        // preview picture of the character
  std::string BGColor;         // nine digits, three per colour
  int16_t ModemPort = 0;       // serial port of the modem
  std::string ScriptName;      // display name of the brain
  std::string ScriptFile;      // file name of the brain script
  std::string ScriptLanguage;  // language of the brain script
  bool UpdateDB = false;       // refresh shortcuts and help data at start-up
  bool SayGreeting = false;
  std::string TheGreeting;
  bool SayDate = false;
  bool SayTime = false;
  bool MSVoice = false;    // text-to-speech output is on
  bool AgentChar = false;  // the face is an agent character
  int16_t LearnLevel = 0;  // 0 turns learning off
  float SkinSize = 0;      // scale factor of the character window
  bool SREnabled = false;  // speech recognition is on
  bool AlwaysOnTop = false;
  bool VulgarFilter = false;
  bool DisappearAfterRun = false;
  std::string SkinINI;       // skin description file
  std::string myWebVelUser;  // online plug-in account
  std::string myWebVelPass;
  std::string PopUser;  // POP3 mailbox
  std::string PopServer;
  std::string PopPass;
  bool PopEnabled = false;     // the new-mail check runs
  bool PopPlainLogin = false;  // the mailbox may be logged into without encryption
  bool myWebVelEnabled = false;

  // From the registry, section "Config".
  bool StartupAuto = false;    // start with the desktop session, live in the notification area
  bool ReadClipboard = false;  // read new clipboard text aloud
  bool ReadDialog = false;     // read newly shown dialog boxes aloud
};

}  // namespace core
