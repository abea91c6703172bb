// The dialer through its real widgets, with the call handed to a recording launcher.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/App.h"
#include "organizer/forms/frmDialer.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"

namespace {

// Holds the call back until the test answers, so the window can be seen while dialing.
class PendingTelephony : public organizer::Telephony {
 public:
  // Records every number asked for but keeps only the latest callback, so a new request replaces
  // one not yet answered.
  void requestCall(const std::string& number, Done done) override {
    numbers.push_back(number);
    pending = std::move(done);
  }
  std::vector<std::string> numbers;
  Done pending;
};

// The number and the reply text are in the shared state before any form is built, because showing
// the form dials at once.
class FrmDialerTest : public ::testing::Test {
 protected:
  FrmDialerTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    app.shared.NumberToDial = "555-1234";
    app.shared.DialReply = "I'm now dialing.";
  }
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
};

TEST_F(FrmDialerTest, ShowingDialsTheNumberAndClosesOncePlaced) {
  auto telephony = std::make_unique<PendingTelephony>();
  PendingTelephony& phone = *telephony;
  frmDialer form(app, std::move(telephony));
  EXPECT_EQ(form.windowTitle(), "Brivo Vel Dialer");
  EXPECT_EQ(form.Status->text(), "To dial the number, click the Dial button");
  // Showing the form alone requests the call; no button is clicked.
  form.show();
  EXPECT_EQ(phone.numbers, std::vector<std::string>{"555-1234"});
  EXPECT_EQ(form.Status->text(), "I'm now dialing.");
  // While the request is unanswered both buttons are disabled, so the user cannot dial twice or
  // quit mid-call.
  EXPECT_FALSE(form.DialButton->isEnabled());
  EXPECT_FALSE(form.QuitButton->isEnabled());
  // Answering with success makes the form hide itself; qWaitFor processes events until the form is
  // hidden or it times out, so a hide made through the event loop is also seen.
  phone.pending({true, ""});
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
  EXPECT_EQ(form.Status->text(), "To dial the number, click the Dial button");
}

TEST_F(FrmDialerTest, ARefusedCallIsReportedAndDialTriesAgain) {
  testing_support::RecordingLauncher launcher;
  // With the launcher refusing to open, the desktop telephony reports failure and the form shows
  // how to dial by hand.
  launcher.openSucceeds = false;
  frmDialer form(app, std::make_unique<organizer::DesktopTelephony>(launcher));
  form.show();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Status->text(),
            "No program on this desktop places calls (tel: links), and no modem is set: dial 555-1234 by "
            "hand.");
  EXPECT_TRUE(form.DialButton->isEnabled());
  EXPECT_TRUE(form.QuitButton->isEnabled());
  // Letting the launcher succeed now shows the Dial button retries through the same telephony
  // object.
  launcher.openSucceeds = true;
  form.DialButton->click();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
  // Two launches: the one from showing the form and the one from Dial; the tel: link keeps digits
  // only, so "555-1234" becomes "tel:5551234".
  ASSERT_EQ(launcher.launches.size(), 2u);
  EXPECT_EQ(launcher.launches[1], (testing_support::Launch{"open", {"tel:5551234"}, ""}));
}

TEST_F(FrmDialerTest, DialShowsTheNumberBeingDialed) {
  auto telephony = std::make_unique<PendingTelephony>();
  PendingTelephony& phone = *telephony;
  frmDialer form(app, std::move(telephony));
  form.show();
  // A failed answer re-enables Dial; dialing from the button shows "Dialing - " and the number
  // rather than the DialReply text used when the form was shown.
  phone.pending({false, "The call could not be placed: the modem said BUSY."});
  form.DialButton->click();
  EXPECT_EQ(form.Status->text(), "Dialing - 555-1234");
  EXPECT_EQ(phone.numbers.size(), 2u);
}

// With an empty number no call is requested, yet the buttons stay disabled and the status keeps
// its starting text.
TEST_F(FrmDialerTest, WithoutANumberNothingIsRequested) {
  app.shared.NumberToDial.clear();
  auto telephony = std::make_unique<PendingTelephony>();
  PendingTelephony& phone = *telephony;
  frmDialer form(app, std::move(telephony));
  form.show();
  EXPECT_TRUE(phone.numbers.empty());
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.DialButton->isEnabled());
  EXPECT_FALSE(form.QuitButton->isEnabled());
  EXPECT_EQ(form.Status->text(), "To dial the number, click the Dial button");
}

}  // namespace
