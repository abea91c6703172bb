// Pictures kept on the X server, over the connection Qt opened.
#include "faces/bitmap/ServerPictures.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

#ifdef VEL_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace faces {

#ifdef VEL_HAVE_XCB

namespace {

// The server stores pixels of `depth` as 32-bit words in the byte order of this processor's
// images (least significant byte first), as the 32-bit QImage formats hold them.
bool wordsLikeImages(xcb_connection_t* connection, uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32)) return false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
    if (formats.data->depth == depth)
      return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
  return false;
}

}  // namespace

std::unique_ptr<ServerPictures> ServerPictures::forWindow(QWidget& window) {
  if (QGuiApplication::platformName() != "xcb") return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  const auto id = static_cast<xcb_window_t>(window.internalWinId());
  if (!x11 || !x11->connection() || id == 0) return nullptr;
  xcb_connection_t* connection = x11->connection();
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr);
  if (!geometry) return nullptr;
  const uint8_t depth = geometry->depth;
  std::free(geometry);
  if (!wordsLikeImages(connection, depth)) return nullptr;
  return std::unique_ptr<ServerPictures>(new ServerPictures(connection, id, depth));
}

ServerPictures::ServerPictures(xcb_connection_t* connection, uint32_t window, uint8_t depth)
    : m_connection(connection), m_window(window), m_depth(depth), m_gc(xcb_generate_id(connection)) {
  // A copy from a pixmap has nothing hidden to report: no exposure events come back.
  const uint32_t noExposures = 0;
  xcb_create_gc(m_connection, m_gc, m_window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

// Without the application the connection is gone, and the server let go of all it held.
ServerPictures::~ServerPictures() {
  if (!qGuiApp) return;
  clear();
  xcb_free_gc(m_connection, m_gc);
  xcb_flush(m_connection);
}

void ServerPictures::clear() {
  for (const auto& [key, pixmap] : m_pixmaps) xcb_free_pixmap(m_connection, pixmap);
  m_pixmaps.clear();
}

uint32_t ServerPictures::pixmapOf(const QImage& picture) {
  const auto found = m_pixmaps.find(picture.cacheKey());
  if (found != m_pixmaps.end()) return found->second;
  const uint32_t pixmap = xcb_generate_id(m_connection);
  xcb_create_pixmap(m_connection, m_depth, pixmap, m_window, static_cast<uint16_t>(picture.width()),
                    static_cast<uint16_t>(picture.height()));
  // Sent in bands of rows that each fit one request.
  const auto stride = static_cast<uint32_t>(picture.bytesPerLine());
  const uint32_t largest = xcb_get_maximum_request_length(m_connection) * 4 - 64;
  const int rows = std::max(1, static_cast<int>(largest / stride));
  for (int y = 0; y < picture.height(); y += rows) {
    const int band = std::min(rows, picture.height() - y);
    xcb_put_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, m_gc,
                  static_cast<uint16_t>(picture.width()), static_cast<uint16_t>(band), 0,
                  static_cast<int16_t>(y), 0, m_depth, stride * static_cast<uint32_t>(band),
                  picture.constScanLine(y));
  }
  m_pixmaps.emplace(picture.cacheKey(), pixmap);
  return pixmap;
}

void ServerPictures::show(const QImage& picture, const QRect& area, QPoint to) {
  xcb_copy_area(m_connection, pixmapOf(picture), m_window, m_gc, static_cast<int16_t>(area.x()),
                static_cast<int16_t>(area.y()), static_cast<int16_t>(to.x()), static_cast<int16_t>(to.y()),
                static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()));
  xcb_flush(m_connection);
}

#else

std::unique_ptr<ServerPictures> ServerPictures::forWindow(QWidget&) {
  return nullptr;
}
ServerPictures::~ServerPictures() = default;
void ServerPictures::show(const QImage&, const QRect&, QPoint) {}
void ServerPictures::clear() {}

#endif

}  // namespace faces
