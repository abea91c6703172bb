// The dialer under a real window manager with the desktop's real opener path (a stand-in xdg-open
// on $PATH): a call no program takes is told in the window, the reply box and the voice; a call
// handed on closes the window, and no empty window stays mapped.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "gui/WindowDirectory.h"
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

// No opener at all on the desktop: the call ends refused at once; the window says how to call and
// lets the user dial again or quit, and the assistant says it too.
TEST_F(DialerOnX11, WithNoOpenerAtAllItSaysHowToCall) {
  const std::string told =
      "No program on this desktop places calls (tel: links), and no modem is set: dial 555-833-1019 by "
      "hand.";
  StandInOpener none(StandInOpener::None{});
  frmDialer form(app, organizer::makeTelephony(0, launcher));
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_TRUE(StandInOpener::runEventsUntil([&] { return form.Status->text().toStdString() == told; }))
      << "the dialer shows: " << form.Status->text().toStdString();
  EXPECT_TRUE(form.DialButton->isEnabled());
  EXPECT_TRUE(form.QuitButton->isEnabled());
  EXPECT_EQ(host.reply, told);
  EXPECT_EQ(host.spoken, std::vector<std::string>{"SpeakVel " + told});
  EXPECT_NE(app.shared.Transcript.find(told), std::string::npos) << app.shared.Transcript;
}

// The dial skill shows the dialer for each call; a dialer still on show from a refused call dials
// the new number, and says what became of it, not of the first.
TEST_F(DialerOnX11, EachCallDialsItsOwnNumberWhileTheWindowStaysOnShow) {
  gui::WindowDirectory directory;
  directory.add(vel::window::kFrmDialer, [this](const gui::WindowContext& context) {
    return std::make_unique<frmDialer>(context.app, organizer::makeTelephony(0, launcher));
  });
  gui::QtUi windows(std::move(directory));
  windows.attach(app);
  StandInOpener opener(3);
  windows.showWindow(vel::window::kFrmDialer);
  auto* form = static_cast<frmDialer*>(windows.window(vel::window::kFrmDialer));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
  ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return form->Status->text().contains("555-833-1019"); }));
  EXPECT_EQ(opener.target(), "tel:5558331019");

  app.shared.NumberToDial = "5553333333";
  app.shared.DialReply = " I’m calling Mom at 555-333-3333.";
  windows.showWindow(vel::window::kFrmDialer);
  const std::string told =
      "No program on this desktop places calls (tel: links), and no modem is set: dial 555-333-3333 by "
      "hand.";
  EXPECT_TRUE(StandInOpener::runEventsUntil([&] { return form->Status->text().toStdString() == told; }))
      << "the dialer shows: " << form->Status->text().toStdString();
  EXPECT_EQ(opener.target(), "tel:5553333333");
  EXPECT_EQ(host.reply, told);
  EXPECT_EQ(host.spoken.back(), "SpeakVel " + told);
  EXPECT_TRUE(form->DialButton->isEnabled());
  windows.unloadAll();
}

// A call asked for while an earlier one is still being handed on (an opener at work) is made at
// once: a refusal known at once is shown and told then, and the earlier call's refusal is told
// when it comes.
TEST_F(DialerOnX11, ACallWhileAnotherIsHandedOnIsMadeAtOnce) {
  gui::WindowDirectory directory;
  win::SystemLauncher quick(100);
  directory.add(vel::window::kFrmDialer, [&quick](const gui::WindowContext& context) {
    return std::make_unique<frmDialer>(context.app, organizer::makeTelephony(0, quick));
  });
  gui::QtUi windows(std::move(directory));
  windows.attach(app);
  StandInOpener opener(3, "sleep 3");
  windows.showWindow(vel::window::kFrmDialer);
  auto* form = static_cast<frmDialer*>(windows.window(vel::window::kFrmDialer));
  ASSERT_NE(form, nullptr);
  // Still being handed on.
  EXPECT_TRUE(form->Status->text().contains("calling Rob")) << form->Status->text().toStdString();
  EXPECT_FALSE(form->DialButton->isEnabled());

  app.shared.NumberToDial = "Enter their phone number here and click accept.";
  app.shared.DialReply = "I'm now dialing.";
  windows.showWindow(vel::window::kFrmDialer);
  EXPECT_EQ(form->Status->text().toStdString(), "There is no number to dial.");
  EXPECT_EQ(host.reply, "There is no number to dial.");
  EXPECT_TRUE(form->DialButton->isEnabled());

  const std::string told =
      "No program on this desktop places calls (tel: links), and no modem is set: dial 555-833-1019 by "
      "hand.";
  EXPECT_TRUE(StandInOpener::runEventsUntil([&] { return host.reply == told; })) << host.reply;
  EXPECT_EQ(form->Status->text().toStdString(), "There is no number to dial.");
  EXPECT_NE(app.shared.Transcript.find(told), std::string::npos) << app.shared.Transcript;
  windows.unloadAll();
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
