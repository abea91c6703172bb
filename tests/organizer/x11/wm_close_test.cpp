// The organiser's windows under a real window manager: its close request (what the title bar's close
// button and the window menu send) closes each of them as their own Close button does.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

#include "core/App.h"
#include "organizer/forms/frmAddEntry.h"
#include "organizer/forms/frmEditPhone.h"
#include "organizer/forms/frmEvents.h"
#include "organizer/forms/frmVelCal.h"
#include "tests/organizer/logic/OrganizerFixture.h"

namespace {

// Asks the window manager to close the window, as a pager or taskbar does; the manager passes the
// request on to the window as its own close.
void requestClose(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* connection = x11->connection();
  const char name[] = "_NET_CLOSE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
  ASSERT_NE(atom, nullptr);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = atom->atom;
  message.data.data32[0] = XCB_CURRENT_TIME;
  message.data.data32[1] = 2;  // from a pager: the user asked for it
  free(atom);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

using OrganizerWindowsOnX11 = organizer_test::OrganizerFixture;

TEST_F(OrganizerWindowsOnX11, TheWindowManagersCloseClosesThem) {
  dir.write("apptmnts.dat",
            "dentist on Saturday, December 12, 2026 at 3:30 pm\r\n12/12/2026\r\n15:30:00\r\n");
  struct Case {
    const char* name;
    std::function<QWidget*()> open;
    bool deleted;  // the book goes with its close; the phone book editor is only hidden
  };
  const Case kCases[] = {
      {"appointment book", [&] { return new frmVelCal(app); }, true},
      {"appointment book with its events window",
       [&] {
         auto* book = new frmVelCal(app);
         book->show();
         book->Command7_Click();
         return book;
       },
       true},
      {"phone book", [&] { return new frmEditPhone(app); }, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QPointer<QWidget> window = c.open();
    std::unique_ptr<QWidget> owner(c.deleted ? nullptr : window.data());
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    requestClose(*window);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window == nullptr || !window->isVisible(); }, 5000));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window == nullptr, c.deleted);
  }
}

}  // namespace
