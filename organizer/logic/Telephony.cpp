// Placing a telephone call through the desktop or a modem.
#include "organizer/logic/Telephony.h"

#include <QLoggingCategory>

#include "base/Text.h"
#include "platform/win/Launcher.h"
#include "skills/AssistantPhone.h"

Q_LOGGING_CATEGORY(lcDial, "vel.organizer.dial")

namespace organizer {

namespace {

const char* const kNoHandler =
    "The call could not be placed: no program on this computer handles phone calls.";
const char* const kNoModemAnswer = "The call could not be placed: the modem did not answer.";
const char* const kModemBusy = "The call could not be placed: the modem is still busy with the last one.";

// Owns the telephony it wraps.
class OwningModem : public ModemTelephony {
 public:
  // fallback.get() is read in the base initializer, before fallback is moved into m_fallbackOwned.
  // The move leaves the pointee in place, so the base's pointer stays valid while this object
  // lives.
  OwningModem(std::string device, std::unique_ptr<Telephony> fallback)
      : ModemTelephony(std::move(device), fallback.get()), m_fallbackOwned(std::move(fallback)) {}

 private:
  std::unique_ptr<Telephony> m_fallbackOwned;
};

}  // namespace

std::string dialableNumber(const std::string& number) {
  std::string kept;
  // Keeps 0-9 + * # , in their order: "+44 (0)12-34" gives "+4401234".
  for (char c : number)
    if ((c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == ',') kept.push_back(c);
  return kept;
}

std::string noWayToCall(const std::string& number) {
  return "No program on this desktop places calls (tel: links), and no modem is set: dial " +
         Assistant::readableNumber(dialableNumber(number)) + " by hand.";
}

void DesktopTelephony::requestCall(const std::string& number, Done done) {
  const std::string digits = dialableNumber(number);
  // A number with nothing dialable ends at once, before this returns.
  if (digits.empty()) return done({false, "There is no number to dial."});
  // Either way the user learns the number to dial by hand.
  const std::string refusal =
      m_modemSet ? std::string(kNoHandler) + " Dial " + Assistant::readableNumber(digits) + " by hand."
                 : noWayToCall(digits);
  m_launcher.openAndWatch("tel:" + digits, [done = std::move(done), refusal](bool opened) {
    if (opened) return done({true, ""});
    qCInfo(lcDial) << "no handler took the tel: address";
    done({false, refusal});
  });
}

std::string ModemDialogue::dialCommand(const std::string& number) {
  return "ATDT" + dialableNumber(number) + ";\r";
}

std::optional<CallOutcome> ModemDialogue::take(const std::string& bytes) {
  m_pending += bytes;
  size_t end;
  // Each CR or LF ends a line. The blank line inside CR LF and the modem's echo of the command
  // match no reply and are passed over.
  while ((end = m_pending.find_first_of("\r\n")) != std::string::npos) {
    const std::string line = vel::toUpper(vel::trim(m_pending.substr(0, end)));
    m_pending.erase(0, end + 1);
    // Lines are compared trimmed and upper-cased, with CONNECT matched as a prefix so "connect
    // 9600" counts. The first final reply decides, and any later bytes stay pending.
    if (line == "OK" || line.rfind("CONNECT", 0) == 0) return CallOutcome{true, ""};
    for (const char* refusal : {"NO CARRIER", "BUSY", "NO DIALTONE", "NO DIAL TONE", "NO ANSWER", "ERROR"})
      if (line == refusal)
        return CallOutcome{false, "The call could not be placed: the modem said " + line + "."};
  }
  // Reached only once no line end is left, so only a partial line over 4096 bytes is dropped.
  if (m_pending.size() > 4096) m_pending.clear();  // noise without line ends
  return std::nullopt;
}

ModemTelephony::ModemTelephony(std::string device, Telephony* fallback, int answerTimeoutMs)
    : m_device(std::move(device)), m_fallback(fallback) {
  m_timeout.setSingleShot(true);
  m_timeout.setInterval(answerTimeoutMs);
  connect(&m_timeout, &QTimer::timeout, this, [this] { finish({false, kNoModemAnswer}); });
  m_port.received = [this](const QByteArray& bytes) {
    if (auto outcome = m_dialogue.take(bytes.toStdString())) finish(*outcome);
  };
}

void ModemTelephony::requestCall(const std::string& number, Done done) {
  const std::string digits = dialableNumber(number);
  if (digits.empty()) return done({false, "There is no number to dial."});
  // A pending callback means the last dial is still waiting for its reply.
  if (m_done) return done({false, kModemBusy});
  std::string error;
  if (!m_port.open(m_device, error)) {
    qCInfo(lcDial) << "modem device" << m_device.c_str() << "cannot be opened:" << error.c_str();
    // The fallback gets the filtered digits and the callback, and this modem sets no pending call.
    if (m_fallback) return m_fallback->requestCall(digits, std::move(done));
    return done({false, kNoModemAnswer});
  }
  // A fresh dialogue keeps bytes left from the last call from being read as this call's reply.
  // m_done is set before writing so that a reply finds a callback.
  m_dialogue = ModemDialogue();
  m_done = std::move(done);
  m_port.write(QByteArray::fromStdString(ModemDialogue::dialCommand(digits)));
  m_timeout.start();
}

void ModemTelephony::finish(const CallOutcome& outcome) {
  m_timeout.stop();
  m_port.close();
  // Clearing m_done before the callback runs means a timeout and a reply arriving together run it
  // only once. It also means a callback that dials again is not refused as busy.
  if (Done done = std::exchange(m_done, nullptr)) done(outcome);
}

std::string modemDevice(int16_t modemPort) {
  // Port 1 gives /dev/ttyS0 and port 3 gives /dev/ttyS2. Zero or less gives no device.
  if (modemPort < 1) return "";
  return "/dev/ttyS" + std::to_string(modemPort - 1);
}

std::unique_ptr<Telephony> makeTelephony(int16_t modemPort, win::Launcher& launcher) {
  const std::string device = modemDevice(modemPort);
  // The desktop handler is told a modem is set so its refusal fits, then becomes the modem's owned
  // fallback.
  auto desktop = std::make_unique<DesktopTelephony>(launcher, !device.empty());
  if (device.empty()) return desktop;
  return std::make_unique<OwningModem>(device, std::move(desktop));
}

}  // namespace organizer
