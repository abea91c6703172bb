// Placing a telephone call: the number handed to the desktop's call handler ("tel:" address) or
// dialled by a modem on a serial line. Only the characters 0-9 + * # , ever reach either.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/win/SerialLine.h"

namespace win {
class Launcher;
}

namespace organizer {

// The characters of the number that a call may carry (0-9 + * # ,), in their order.
std::string dialableNumber(const std::string& number);

// What the assistant says when no program on the desktop took the call and no modem is set.
std::string noWayToCall(const std::string& number);

// How a call request ended: placed, or refused with a sentence for the user.
struct CallOutcome {
  bool placed = false;
  std::string reason;  // empty when placed
};

class Telephony {
 public:
  using Done = std::function<void(const CallOutcome&)>;
  virtual ~Telephony() = default;
  // Requests a call to the number; `done` runs once, maybe before this returns.
  virtual void requestCall(const std::string& number, Done done) = 0;
};

// The desktop's call handler (a softphone, a phone link) through a "tel:" address. The call is
// placed once the desktop's opener has handed the address on; it is refused when the opener finds
// no program for it. `modemSet`: a modem stands in front of this handler (the refusal then does not
// say that none is set).
class DesktopTelephony : public Telephony {
 public:
  explicit DesktopTelephony(win::Launcher& launcher, bool modemSet = false)
      : m_launcher(launcher), m_modemSet(modemSet) {}
  void requestCall(const std::string& number, Done done) override;

 private:
  win::Launcher& m_launcher;
  bool m_modemSet;
};

// The modem's side of a dial command: the reply lines it sends, read as they arrive.
class ModemDialogue {
 public:
  // The dial command for a voice call: the modem goes back to command mode and answers at once.
  static std::string dialCommand(const std::string& number);
  // Takes received bytes; returns the outcome once a final reply line has come ("OK" or
  // "CONNECT" place the call; "NO CARRIER", "BUSY", "NO DIALTONE", "NO ANSWER", "ERROR" refuse it).
  std::optional<CallOutcome> take(const std::string& bytes);

 private:
  std::string m_pending;
};

// AT dial commands over a serial device.
class ModemTelephony : public QObject, public Telephony {
 public:
  // `fallback` is asked when the device cannot be opened (no modem there).
  ModemTelephony(std::string device, Telephony* fallback, int answerTimeoutMs = 30000);
  void requestCall(const std::string& number, Done done) override;

 private:
  void finish(const CallOutcome& outcome);

  std::string m_device;
  Telephony* m_fallback;
  win::SerialLine m_port;
  QTimer m_timeout;
  ModemDialogue m_dialogue;
  Done m_done;
};

// The serial device of the modem port set in the options (1 is the first serial port); empty for 0.
std::string modemDevice(int16_t modemPort);

// The call service the options ask for: the modem on its port, falling back to the desktop's
// call handler when that device cannot be opened; the desktop's handler alone without a port.
std::unique_ptr<Telephony> makeTelephony(int16_t modemPort, win::Launcher& launcher);

}  // namespace organizer
