// What the core and the windows need from parts of the program that live elsewhere: the new-mail
// check, the text-to-speech control, the window-event loop and the program services of
// ProgramServices.h. The program plugs in the real ones; tests use their own.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/ProgramServices.h"

namespace core {

// The new-mail check: the timer of the hidden mail window.
class MailCheck {
 public:
  virtual ~MailCheck() = default;
  // Enables the check's timer, loading the mail window when it is not loaded.
  virtual void enableCheck() = 0;
  // Unloads the mail window, which stops the check.
  virtual void unloadCheck() = 0;
};

// Property number of the speech engine's name on the text-to-speech control.
inline constexpr int CSPEngine = 5;

// The controller's text-to-speech control, as far as the settings use it.
class SpeechControl {
 public:
  virtual ~SpeechControl() = default;
  virtual void SetStringProperty(int property, const std::string& value) = 0;
  virtual std::string GetStringProperty(int property) = 0;
};

// Lets pending window events (timers, local commands, window messages) run.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void doEvents() = 0;
};

// The services as the program has connected them; any may be missing, and a missing one is skipped.
struct Services {
  std::shared_ptr<MailCheck> mailCheck;
  std::shared_ptr<SpeechControl> speech;
  std::shared_ptr<EventPump> events;
  std::shared_ptr<Voice> voice;
  std::shared_ptr<Recognition> recognition;
  std::shared_ptr<ProgramMenus> menus;
  std::shared_ptr<CharacterWindow> charWindow;
  // How long the settings loader lets other handlers run before it reads the last key.
  std::chrono::milliseconds settingsSettleTime{300};
};

}  // namespace core
