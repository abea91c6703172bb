// The dialer under a real window manager with the desktop's real opener path (a stand-in xdg-open
// on $PATH): a call no program takes is told in the window, the reply box and the voice; a call
// handed on closes the window, and no empty window stays mapped.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/App.h"
#include "organizer/forms/frmDialer.h"
#include "organizer/logic/Telephony.h"
#include "platform/win/Launcher.h"
#include "tests/organizer/logic/OrganizerFixture.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/StandInOpener.h"

namespace {

using testing_support::StandInOpener;

// Whether the X server shows the window (mapped and viewable).
bool mappedOnScreen(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window.winId())), nullptr);
  const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  free(attributes);
  return viewable;
}

class DialerOnX11 : public organizer_test::OrganizerFixture {
 protected:
  DialerOnX11() {
    app.shared.NumberToDial = "5558331019";
    app.shared.DialReply = " I’m calling Rob at 5558331019.";
  }
  organizer_test::RecordingHost host;
  win::SystemLauncher launcher;
};

TEST_F(DialerOnX11, WithNoProgramForCallsAndNoModemItSaysHowToCall) {
  const std::string told =
      "No program on this desktop places calls (tel: links), and no modem is set: dial 555-833-1019 by "
      "hand.";
  StandInOpener opener(3);  // xdg-open's "no method available" for the address
  frmDialer form(app, organizer::makeTelephony(0, launcher));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return form.Status->text().toStdString() == told; }))
      << "the dialer shows: " << form.Status->text().toStdString();
  EXPECT_EQ(opener.target(), "tel:5558331019");
  QTest::qWait(200);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(mappedOnScreen(form));
  EXPECT_TRUE(form.DialButton->isEnabled());
  EXPECT_TRUE(form.QuitButton->isEnabled());
  EXPECT_EQ(host.reply, told);
  EXPECT_EQ(host.spoken, std::vector<std::string>{"SpeakVel " + told});
}

TEST_F(DialerOnX11, ACallHandedToTheDesktopClosesTheWindowForGood) {
  StandInOpener opener(0);
  frmDialer form(app, organizer::makeTelephony(0, launcher));
  form.show();
  ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return !opener.target().empty(); }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible() && !mappedOnScreen(form); }, 10000))
      << "visible " << form.isVisible() << ", mapped " << mappedOnScreen(form);
  EXPECT_TRUE(host.spoken.empty());
}

// A refusal that comes while the window is being shown (no opener at all) leaves it on show and
// painted; a placed call that comes then still takes the window away.
TEST_F(DialerOnX11, AnOutcomeDuringTheShowNeverLeavesAnEmptyWindow) {
  for (bool placed : {false, true}) {
    SCOPED_TRACE(placed);
    testing_support::RecordingLauncher at;
    at.openSucceeds = placed;
    frmDialer form(app, organizer::makeTelephony(0, at));
    form.show();
    if (placed) {
      QTest::qWait(1000);  // time for the window manager to map what the show asked for
      EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible() && !mappedOnScreen(form); }, 10000))
          << "visible " << form.isVisible() << ", mapped " << mappedOnScreen(form);
    } else {
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
      EXPECT_TRUE(form.QuitButton->isEnabled());
      form.QuitButton->click();
      EXPECT_TRUE(QTest::qWaitFor([&] { return !mappedOnScreen(form); }, 10000));
    }
  }
}

}  // namespace
