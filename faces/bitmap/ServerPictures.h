// Pictures kept on the X server for one window: each is sent to the server once, as a pixmap, and
// shown on the window by a copy the server makes, so showing it again sends no pixels.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <map>
#include <memory>

class QWidget;
struct xcb_connection_t;

namespace faces {

class ServerPictures {
 public:
  // Pictures for the top-level widget `window`, in its native window's depth; null on another
  // platform than X11, or for a window whose pixels are not 32-bit words in the server's order.
  static std::unique_ptr<ServerPictures> forWindow(QWidget& window);
  ~ServerPictures();
  ServerPictures(const ServerPictures&) = delete;
  ServerPictures& operator=(const ServerPictures&) = delete;

  // Copies the part `area` of `picture` (in picture pixels; a 32-bit opaque or premultiplied
  // image) to the window at `to` (window pixels); the picture is sent first when the server does
  // not hold it yet.
  void show(const QImage& picture, const QRect& area, QPoint to);
  // Lets go of the pictures held on the server.
  void clear();

 private:
  ServerPictures(xcb_connection_t* connection, uint32_t window, uint8_t depth);
  uint32_t pixmapOf(const QImage& picture);

  xcb_connection_t* m_connection;
  uint32_t m_window;
  uint8_t m_depth;
  uint32_t m_gc;
  std::map<qint64, uint32_t> m_pixmaps;  // per picture's cache key
};

}  // namespace faces
