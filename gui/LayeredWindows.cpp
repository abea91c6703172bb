// Whether this desktop can show see-through windows.
#include "gui/LayeredWindows.h"

#include <QGuiApplication>
#include <QString>

#ifdef VEL_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace gui {

#ifdef VEL_HAVE_XCB
namespace {

// The owner of an X selection, 0 when it has none or the atom cannot be had.
xcb_window_t selectionOwner(xcb_connection_t* connection, const QByteArray& name) {
  // Interned with only_if_exists set (the 1), so an atom nobody has created comes back as
  // XCB_ATOM_NONE instead of being made; a selection that was never named then has no owner.
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, name.size(), name.constData()), nullptr);
  if (!atom) return 0;
  xcb_window_t owner = 0;
  if (atom->atom != XCB_ATOM_NONE) {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    if (reply) owner = reply->owner;
    // free of a null reply does nothing, so a failed query needs no branch of its own.
    std::free(reply);
  }
  std::free(atom);
  return owner;
}

}  // namespace
#endif

bool layeredWindowsAvailable() {
#ifdef VEL_HAVE_XCB
  // Only the X11 platform plug-in has the connection asked below; on any other platform the answer
  // is false.
  if (QGuiApplication::platformName() != "xcb") return false;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return false;
  int screen = 0;
  // The screen is the number after the last dot that follows the colon: ":0.1" gives 1, while ":0"
  // and "a.b:0" keep 0, because the only dot in "a.b:0" comes before the colon.
  if (const char* display = std::getenv("DISPLAY")) {
    const QString text = QString::fromLocal8Bit(display);
    const int dot = text.lastIndexOf('.');
    if (dot > text.lastIndexOf(':')) screen = text.mid(dot + 1).toInt();
  }
  return selectionOwner(x11->connection(), "_NET_WM_CM_S" + QByteArray::number(screen)) != 0;
#else
  return false;
#endif
}

}  // namespace gui
