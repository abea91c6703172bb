// The shutdown of the hidden controller form: the exit question, the query before unloading and
// the unload itself.
#pragma once

namespace controller {

class ControllerHost;
class CommandTags;

extern const char* const kMsgCloseAssistant;
extern const char* const kTitleCloseAssistant;

class Shutdown {
 public:
  Shutdown(ControllerHost& host, CommandTags& commands) : m_host(host), m_commands(commands) {}

  // The tray menu's exit command: asks first. True when the program is ending.
  bool mnuExit_Click();
  // Unloading the controller form: the query, then the unload. False when a window holding
  // unsaved work refused to close: then nothing has changed and the program runs on.
  bool unload();

  // Asks every window to close before anything is released, then removes the notification icon.
  bool Form_QueryUnload();
  // Records the end, runs the brain script's unload hook, stops speech, releases the brain and the
  // speech output and unloads every window. The clean-end mark is written last, once nothing is
  // left that could keep the program from ending.
  void Form_Unload();

  bool ended() const { return m_ended; }

 private:
  ControllerHost& m_host;
  CommandTags& m_commands;
  bool m_ended = false;
};

}  // namespace controller
