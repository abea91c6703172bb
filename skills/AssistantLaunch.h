// Program launching of the Assistant module: the run-request skill, the one launcher of
// programs, pages and mail messages, and the command-line start with its fallbacks.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/win/Launcher.h"

namespace Assistant {

// What launching needs from the running program beside the application object.
class LaunchHost {
 public:
  virtual ~LaunchHost() = default;
  // Starts programs and opens addresses and documents.
  virtual win::Launcher& launcher() = 0;
  // Enables the character window's Unloader timer (loading the window hidden when needed); called
  // when the setting DisappearAfterRun is on.
  virtual void enableUnloader() = 0;
};

// The host of the running program: the desktop's launcher, and the character window's Unloader.
class DesktopLaunchHost : public LaunchHost {
 public:
  // The program's host: the Unloader of the application's character window (through its service).
  DesktopLaunchHost();
  // A host whose Unloader is the given call (none: starting a program leaves the window alone).
  explicit DesktopLaunchHost(std::function<void()> enableUnloader)
      : m_enableUnloader(std::move(enableUnloader)) {}
  win::Launcher& launcher() override { return m_launcher; }
  void enableUnloader() override {
    if (m_enableUnloader) m_enableUnloader();
  }

 private:
  win::SystemLauncher m_launcher;
  std::function<void()> m_enableUnloader;
};

// The run-request skill. When the sentence holds "run", "open" or "start" as a whole word (any
// case), it strips punctuation and filler words, leaves the cleaned text in `sentence` and returns
// RunProgram's reply for it; otherwise it returns the empty text and leaves `sentence` alone.
std::string RunCommand(LaunchHost& host, std::string& sentence);

// Looks `name` up in the shortcut list "shortcut.dat" of the program folder and starts what it
// names, or opens `name` when it is a web or mail address, or starts it from the program folder
// when a program or document of that name lies there. Nothing else is ever started. Offers help
// for programs listed in "helpdata.dat" and returns the sentence the assistant says about what it
// did, as the desktop reports it. Only a start that happened sets PendingHelpProgram and
// PendingHelpFile and, with DisappearAfterRun on, enables the host's Unloader.
std::string RunProgram(LaunchHost& host, std::string name);

// What is said when the desktop's opener would not open a page or mail address (or there is no
// opener): no program here handles it, which is the real cause, not a missing list entry.
std::string notOpened(const std::string& target);

// What is said when a start was refused because another program asked for it over the command
// channel and the user has not allowed that: the program's title (`listed`), or the mail or web
// address or file asked for.
std::string heldBack(const std::string& target, bool listed);

// Splits a command line into program and parameters and hands them to the shell, falling back to
// the shell's "Open" of the whole line and then to the run time's program start. On return
// `commandLine` holds the line without its enclosing quotes. Returns the shell's result code (32
// and more: started). Failures before the first shell call reach the caller.
int ShellRun(win::Launcher& launcher, std::string& commandLine, int& showMode,
             const std::optional<std::string>& startFolder = std::nullopt);

}  // namespace Assistant
