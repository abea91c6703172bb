// The start-up sequence of the hidden controller form, and the messages it shows.
#pragma once

#include <functional>
#include <string>

namespace core {
class CharacterWindow;
}

namespace controller {

class ControllerHost;
class CommandTags;

// The application key under which the run marks are kept, as releases before this one kept them.
inline constexpr const char* kRunMarkApplication = "Brivo Vel Assistant 4.0";
inline constexpr const char* kAppTitle = "Brivo Vel Assistant";

extern const char* const kMsgAlreadyRunning;  // M1
extern const char* const kMsgNotRestarted;    // M2
extern const char* const kTitleNotRestarted;
extern const char* const kMsgImproperShutdown;  // M3
extern const char* const kTitleImproperShutdown;
extern const char* const kMsgTutorial;       // M5
extern const char* const kMsgTutorialLater;  // M6

// True when the command line names the switch, anywhere and in any letter case.
bool hasSwitch(const std::string& commandLine, const char* name);

// The first run's tutorial: the reply box says that the introduction is starting, then the
// tutorial plays in the character window.
void startIntroduction(core::CharacterWindow& window);

enum class StartOutcome {
  Running,  // the program lives on its events
  Ended,    // the program ends at once, without the shutdown
};

class StartUp {
 public:
  // `handOver` asks a running instance to take the command line; true when one runs.
  StartUp(ControllerHost& host, CommandTags& commands, std::function<bool(const std::string&)> handOver)
      : m_host(host), m_commands(commands), m_handOver(std::move(handOver)) {}

  // Form_Load: the whole sequence. Every step from the instance check on skips a statement that
  // fails and goes on.
  StartOutcome Form_Load(const std::string& commandLine);

 private:
  void setFolders();
  void markTransparency();
  bool firstRunOrImproperShutdown();
  void writeRunMarks();
  void actOnSwitches();
  bool endsWithoutStartupAuto();
  void loadSettingsAndServices();
  void recordProgramFolder();
  void showSplash();
  void trayAndAppointments();
  void offerTutorial();

  ControllerHost& m_host;
  CommandTags& m_commands;
  std::function<bool(const std::string&)> m_handOver;
  std::string m_commandLine;
  bool m_firstRun = false;
};

}  // namespace controller
