// Placing calls: the number filter, the desktop's call handler through a recording launcher, and
// the modem over a real pseudo-terminal whose other end answers as a modem would.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "organizer/logic/Telephony.h"
#include "platform/win/Launcher.h"
#include "skills/AssistantPhone.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/StandInOpener.h"

namespace {

using organizer::CallOutcome;

// From the cases: digits, "+", "*", "#" and "," are kept. Everything else is dropped, including
// spaces, letters, ";", CR, LF and bytes above 0x7F.
TEST(Telephony, OnlyDialableCharactersReachTheCall) {
  const struct {
    const char* number;
    const char* kept;
  } cases[] = {{"(555) 123-4567", "5551234567"},
               {"+49 30 1234,,99#", "+49301234,,99#"},
               {"*31#555;ATH\r\n", "*31#555"},
               {"call me", ""},
               {"0800\xb9\xb2", "0800"}};
  for (const auto& c : cases) EXPECT_EQ(organizer::dialableNumber(c.number), c.kept) << c.number;
  // The number is filtered before it is put into the command, so "555-12;ATZ" becomes "55512". The
  // only ";" is the command's own, before the closing CR.
  EXPECT_EQ(organizer::ModemDialogue::dialCommand("555-12;ATZ"), "ATDT55512;\r");
}

// For both launcher results, the outcome comes back before requestCall returns, since no event
// loop runs here. Placed follows the launcher, and the reason is empty exactly when the call was
// placed.
TEST(Telephony, TheDesktopHandlerGetsATelAddress) {
  for (bool handled : {true, false}) {
    testing_support::RecordingLauncher launcher;
    launcher.openSucceeds = handled;
    organizer::DesktopTelephony phone(launcher);
    std::optional<CallOutcome> outcome;
    phone.requestCall("555 1234;rm -rf", [&](const CallOutcome& o) { outcome = o; });
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->placed, handled);
    EXPECT_EQ(outcome->reason.empty(), handled);
    ASSERT_EQ(launcher.launches.size(), 1u);
    // One "open" launch whose argument is the filtered tel: address; the shell text after ";" is
    // gone.
    EXPECT_EQ(launcher.launches[0], (testing_support::Launch{"open", {"tel:5551234"}, ""}));
  }
}

// Ten digits read as 3-3-4, eleven digits starting with 1 get a leading "1-", and seven digits
// read as 3-4. Anything else is told unchanged: short codes, "+" numbers, and eleven digits
// starting with another digit.
TEST(Telephony, NumbersAreToldAsPeopleWriteThem) {
  const struct {
    const char* number;
    const char* told;
  } cases[] = {{"5558331019", "555-833-1019"}, {"15558331019", "1-555-833-1019"},
               {"5551234", "555-1234"},        {"911", "911"},
               {"+4930123456", "+4930123456"}, {"25558331019", "25558331019"}};
  for (const auto& c : cases) EXPECT_EQ(Assistant::readableNumber(c.number), c.told) << c.number;
}

// The real desktop opener path: the opener's end decides, and a refusal says how to call instead
// (naming the missing modem only when none is set).
TEST(Telephony, TheDesktopOpenersEndDecidesTheOutcome) {
  testing_support::coreApplication();
  const struct {
    int openerExit;
    bool modemSet;
    bool placed;
    const char* reason;
  } cases[] = {
      {0, false, true, ""},
      {3, false, false,
       "No program on this desktop places calls (tel: links), and no modem is set: dial 555-833-1019 by "
       "hand."},
      {4, true, false,
       "The call could not be placed: no program on this computer handles phone calls. Dial 555-833-1019 by "
       "hand."},
  };
  // Exit 0 from the opener places the call; any other exit refuses it. The reason then depends on
  // whether a modem is set, and gives the number in readable form.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.openerExit);
    testing_support::StandInOpener opener(c.openerExit);
    win::SystemLauncher launcher;
    organizer::DesktopTelephony phone(launcher, c.modemSet);
    std::optional<CallOutcome> outcome;
    phone.requestCall("(555) 833-1019", [&](const CallOutcome& o) { outcome = o; });
    // The outcome arrives through the event loop, so events are run until the callback has been
    // called.
    ASSERT_TRUE(testing_support::StandInOpener::runEventsUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(outcome->placed, c.placed);
    EXPECT_EQ(outcome->reason, c.reason);
    EXPECT_EQ(opener.target(), "tel:5558331019");
  }
}

// The far end of a pseudo-terminal, answering the first command line with a fixed reply.
class PtyModem {
 public:
  // If openpty fails, m_device stays empty, and the tests assert against that. The answering
  // thread starts at once, so bytes are read as the code under test writes them.
  explicit PtyModem(std::string reply) : m_reply(std::move(reply)) {
    char name[256] = {};
    if (::openpty(&m_master, &m_slave, name, nullptr, nullptr) == 0) m_device = name;
    m_thread = std::thread([this] { answer(); });
  }
  // m_stop ends the loop within one 20 ms poll. The join comes before closing the descriptors,
  // since the thread reads m_master.
  ~PtyModem() {
    m_stop = true;
    m_thread.join();
    ::close(m_master);
    ::close(m_slave);
  }
  const std::string& device() const { return m_device; }
  // Joining first ensures m_command is not read while the thread still writes it. The thread with
  // an empty body gives the destructor a joinable thread to join.
  std::string command() {
    m_thread.join();
    m_thread = std::thread([] {});
    return m_command;
  }

 private:
  // Ends on the first CR, when stopped, or after ten seconds without one, so nobody waits on it
  // for ever.
  void answer() {
    QElapsedTimer waited;
    waited.start();
    while (!m_stop && waited.elapsed() < 10000) {
      // The short poll keeps m_stop and the ten-second limit checked often.
      pollfd p{m_master, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char c;
      // Reading one byte at a time lets the loop stop exactly at the first CR.
      if (::read(m_master, &c, 1) != 1) continue;
      m_command.push_back(c);
      if (c == '\r') {
        // An empty reply writes nothing, so the caller sees a modem that never answers.
        if (!m_reply.empty() && ::write(m_master, m_reply.data(), m_reply.size()) < 0) return;
        return;
      }
    }
  }

  std::string m_reply;
  int m_master = -1, m_slave = -1;
  std::string m_device;
  std::string m_command;
  // Atomic because the destructor sets it from another thread while answer() reads it.
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

// Runs Qt events in 20 ms slices for up to ten seconds. It returns no outcome if the callback was
// not called by then.
std::optional<CallOutcome> dialAndWait(organizer::Telephony& phone, const std::string& number) {
  std::optional<CallOutcome> outcome;
  phone.requestCall(number, [&](const CallOutcome& o) { outcome = o; });
  QElapsedTimer waited;
  waited.start();
  while (!outcome && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return outcome;
}

// The NO CARRIER reply starts with an echo of the command, which must not be taken as the answer.
// An empty reply gives "did not answer".
TEST(Telephony, TheModemDialsAndReportsItsAnswer) {
  testing_support::coreApplication();
  const struct {
    const char* reply;
    bool placed;
    const char* reason;
  } cases[] = {
      {"\r\nOK\r\n", true, ""},
      {"ATDT5551234;\r\r\nNO CARRIER\r\n", false, "The call could not be placed: the modem said NO CARRIER."},
      {"\r\nBUSY\r\n", false, "The call could not be placed: the modem said BUSY."},
      {"", false, "The call could not be placed: the modem did not answer."}};
  for (const auto& c : cases) {
    PtyModem modem(c.reply);
    ASSERT_FALSE(modem.device().empty());
    // The second argument is the phone to hand the call to when the device cannot be used; nullptr
    // gives none.
    organizer::ModemTelephony phone(modem.device(), nullptr, 300);
    const std::optional<CallOutcome> outcome = dialAndWait(phone, "(555) 123-4");
    ASSERT_TRUE(outcome) << c.reply;
    EXPECT_EQ(outcome->placed, c.placed) << c.reply;
    EXPECT_EQ(outcome->reason, c.reason);
    // "(555) 123-4" is filtered to 5551234 before dialling.
    EXPECT_EQ(modem.command(), "ATDT5551234;\r");
  }
}

// A second call while the modem still dials the first is refused at once; the first still ends
// with the modem's answer.
TEST(Telephony, TheModemTakesOneCallAtATime) {
  testing_support::coreApplication();
  // An empty reply keeps the first call pending, so the second arrives while the modem is busy.
  PtyModem modem("");
  ASSERT_FALSE(modem.device().empty());
  organizer::ModemTelephony phone(modem.device(), nullptr, 300);
  std::optional<CallOutcome> first;
  phone.requestCall("5551234", [&](const CallOutcome& o) { first = o; });
  const std::optional<CallOutcome> second = dialAndWait(phone, "5559876");
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->placed);
  EXPECT_EQ(second->reason, "The call could not be placed: the modem is still busy with the last one.");
  // The refusal came without ending the first call.
  EXPECT_FALSE(first.has_value());
  QElapsedTimer waited;
  waited.start();
  while (!first && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->reason, "The call could not be placed: the modem did not answer.");
}

TEST(Telephony, WithoutTheModemDeviceTheDesktopHandlerIsAsked) {
  testing_support::coreApplication();
  testing_support::RecordingLauncher launcher;
  organizer::DesktopTelephony desktop(launcher);
  // The device path cannot be opened, so the call goes to the desktop phone given as the fallback.
  organizer::ModemTelephony phone("/nonexistent/ttyS9", &desktop);
  const std::optional<CallOutcome> outcome = dialAndWait(phone, "555");
  ASSERT_TRUE(outcome);
  EXPECT_TRUE(outcome->placed);
  ASSERT_EQ(launcher.launches.size(), 1u);
  EXPECT_EQ(launcher.launches[0].arguments[0], "tel:555");
  // The two values shown: 0 gives no device, and 2 gives /dev/ttyS1.
  EXPECT_EQ(organizer::modemDevice(0), "");
  EXPECT_EQ(organizer::modemDevice(2), "/dev/ttyS1");
}

}  // namespace
