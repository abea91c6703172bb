// The 2-D face's widget: its timer, its pictures and its painting.
#include "faces/bitmap/UVelFace.h"

#include <QBackingStore>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <vector>

namespace faces {
namespace {

// What a rectangle of its own costs when a picture is sent in parts, in the pixels it could have
// sent instead.
constexpr long kRectangleCost = 64;

// The first and last position a line of pixels holds something at.
struct Extent {
  int first = INT_MAX;
  int last = INT_MIN;
  bool empty() const { return first > last; }
  void add(int from, int to) {
    first = std::min(first, from);
    last = std::max(last, to);
  }
};

// Where lines [0, n) are best cut in two, given each line's extent across: the cut and the area of
// the two parts' bounds together; cut 0 when no cut leaves something on both sides.
std::pair<int, long> bestCut(const std::vector<Extent>& lines) {
  const int n = static_cast<int>(lines.size());
  // before[i]: the area of the bounds of lines [0, i); after[i]: of lines [i, n).
  std::vector<long> before(n + 1, 0), after(n + 1, 0);
  Extent across;
  int first = -1, last = -1;
  for (int i = 0; i < n; ++i) {
    if (!lines[i].empty()) {
      across.add(lines[i].first, lines[i].last);
      if (first < 0) first = i;
      last = i;
    }
    before[i + 1] = first < 0 ? 0 : long{last - first + 1} * (across.last - across.first + 1);
  }
  across = {};
  first = last = -1;
  for (int i = n - 1; i >= 0; --i) {
    if (!lines[i].empty()) {
      across.add(lines[i].first, lines[i].last);
      if (last < 0) last = i;
      first = i;
    }
    after[i] = last < 0 ? 0 : long{last - first + 1} * (across.last - across.first + 1);
  }
  std::pair<int, long> best{0, LONG_MAX};
  for (int cut = 1; cut < n; ++cut)
    if (before[cut] && after[cut] && before[cut] + after[cut] < best.second)
      best = {cut, before[cut] + after[cut]};
  return best;
}

// The pixels where two pictures of one size differ.
class Differences {
 public:
  Differences(const QImage& from, const QImage& to)
      : m_width(to.width()), m_differs(static_cast<size_t>(to.width()) * static_cast<size_t>(to.height())) {
    for (int y = 0; y < to.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(from.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(to.constScanLine(y));
      for (int x = 0; x < to.width(); ++x) m_differs[index(x, y)] = a[x] != b[x];
    }
  }

  // Rectangles over every differing pixel in `box`: the bounds of those pixels, cut in two across
  // the rows or the columns where the parts' bounds together are smaller by more than a
  // rectangle's cost, each part covered alike.
  void cover(const QRect& box, QRegion& out) const {
    std::vector<Extent> rows(static_cast<size_t>(box.height())), columns(static_cast<size_t>(box.width()));
    Extent across, down;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (m_differs[index(x, y)]) {
          rows[y - box.top()].add(x, x);
          columns[x - box.left()].add(y, y);
          across.add(x, x);
          down.add(y, y);
        }
    if (across.empty()) return;
    const QRect bounds(QPoint(across.first, down.first), QPoint(across.last, down.last));
    // The lines within the bounds only.
    rows = {rows.begin() + (bounds.top() - box.top()), rows.begin() + (bounds.bottom() - box.top() + 1)};
    columns = {columns.begin() + (bounds.left() - box.left()),
               columns.begin() + (bounds.right() - box.left() + 1)};
    const auto [row, rowArea] = bestCut(rows);
    const auto [column, columnArea] = bestCut(columns);
    const long whole = long{bounds.width()} * bounds.height();
    if (std::min(rowArea, columnArea) >= whole - kRectangleCost) {
      out += bounds;
    } else if (rowArea <= columnArea) {
      cover(bounds.adjusted(0, 0, 0, row - bounds.height()), out);
      cover(bounds.adjusted(0, row, 0, 0), out);
    } else {
      cover(bounds.adjusted(0, 0, column - bounds.width(), 0), out);
      cover(bounds.adjusted(column, 0, 0, 0), out);
    }
  }

 private:
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x);
  }

  int m_width;
  std::vector<bool> m_differs;
};

}  // namespace

UVelFace::UVelFace(QWidget* parent) : QWidget(parent), m_timer(this) {
  setObjectName("Image1");
  m_timer.setObjectName("Timer1");
  m_timer.setSingleShot(true);
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, [this] { onTick(); });
  m_clock.start();
  scheduleNextTick();
}

void UVelFace::setTimerEnabled(bool on) {
  BitmapFace::setTimerEnabled(on);
  if (on && !m_timer.isActive()) {
    m_lastTick = m_clock.elapsed();
    scheduleNextTick();
  }
  if (!on) m_timer.stop();
}

// A new expression is noticed on the next tick of the animation, however long the timer meant
// to sleep.
void UVelFace::setFaceExpression(const std::string& value) {
  BitmapFace::setFaceExpression(value);
  if (!m_timer.isActive() || !expressionPending()) return;
  const qint64 now = m_clock.elapsed();
  const qint64 ticks = std::max<qint64>(0, now - m_lastTick) / interval() + 1;
  if (m_lastTick + ticks * interval() >= m_due) return;
  m_ticksDue = static_cast<int>(ticks);
  m_due = m_lastTick + ticks * interval();
  m_timer.start(static_cast<int>(m_due - now));
}

void UVelFace::scheduleNextTick() {
  int ticks = 1;
  if (!expressionPending()) {
    const int length = state().EndFrame - state().StartFrame + 1;
    while (ticks < length && pictureOf(frameAfter(ticks)).cacheKey() == m_picture.cacheKey()) ++ticks;
  }
  m_ticksDue = ticks;
  m_due = m_lastTick + qint64{ticks} * interval();
  m_timer.start(static_cast<int>(std::max<qint64>(0, m_due - m_clock.elapsed())));
}

QImage UVelFace::pictureOf(int16_t frame) {
  const qreal ratio = devicePixelRatioF();
  const qreal scale = std::min(width() / 125.0, height() / 115.0) * ratio;
  return clipPicture(frame, scale > 1.2, (target().size() * ratio).toSize());
}

QImage UVelFace::framePicture(int frame, bool large) {
  const QImage picture(
      QString(":/VelFaceAsst/%1%2.png").arg(kFirstResource - 1 + frame).arg(large ? "@2x" : ""));
  // Drawn as it is stored: no conversion on every paint.
  return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A failing tick is abandoned; the host goes on.
void UVelFace::onTick() {
  // The tick falls where it was due; one held up by more than a tick's length starts afresh.
  const qint64 now = m_clock.elapsed();
  m_lastTick = now - m_due < interval() ? m_due : now;
  try {
    skipTicks(m_ticksDue - 1);
    const QImage picture = pictureOf(tick());
    // The same picture as the one on show (a frame like the one before): nothing to draw.
    if (picture.cacheKey() != m_picture.cacheKey()) {
      // Only where the two pictures differ (the eyes, the mouth) is drawn and sent again.
      // Painted and sent in this wake-up: an update request would wake the loop once more.
      const QRegion changed = changedArea(m_picture, picture);
      m_picture = picture;
      if (changed.isEmpty()) {
        repaint();
      } else if (m_background.isNull()) {
        // The whole picture's place painted once gives the copy of what lies beneath it; where it
        // did not, the changes are painted over the window beneath as they come.
        repaint(m_noBackground ? changed
                               : QRegion(QRect(pictureOrigin(), picture.deviceIndependentSize().toSize())));
        m_noBackground = m_background.isNull();
      } else if (!showOnServer(onBackground(picture), changed)) {
        // The new picture over a copy of what lies beneath it covers all it changes: the window
        // beneath is not drawn again, and the picture is copied as it is.
        m_drawingPicture = true;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        repaint(changed);
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        m_drawingPicture = false;
      }
    }
  } catch (const std::exception&) {
  }
  scheduleNextTick();
}

// The widget area where two pictures of the same size differ, in a few rectangles that leave out
// most of what stays (a nod of the head changes only its outline); empty for pictures that cannot
// be compared (a size changed), which are drawn whole. Kept per pair of pictures of the clip.
QRegion UVelFace::changedArea(const QImage& from, const QImage& to) {
  if (from.isNull() || from.size() != to.size() || from.format() != to.format()) return {};
  if ((target().size() * devicePixelRatioF()).toSize() != to.size()) return {};
  const auto key = std::pair(from.cacheKey(), to.cacheKey());
  auto found = m_changedAreas.find(key);
  if (found == m_changedAreas.end()) {
    QRegion area;
    Differences(from, to).cover(to.rect(), area);
    found = m_changedAreas.emplace(key, area).first;
  }
  if (found->second.isEmpty()) return {};
  // Picture pixels to widget pixels.
  const QPoint origin = pictureOrigin();
  const qreal ratio = to.devicePixelRatio();
  if (ratio == 1) return found->second.translated(origin);
  QRegion area;
  for (const QRect& part : found->second)
    area += QRectF(QPointF(part.topLeft()) / ratio, QSizeF(part.size()) / ratio)
                .toAlignedRect()
                .translated(origin);
  return area;
}

QPoint UVelFace::pictureOrigin() const {
  return target().topLeft().toPoint();
}

QImage* UVelFace::windowImage(QPainter& painter) {
  QBackingStore* store = window()->backingStore();
  if (!store || !painter.paintEngine() || painter.paintEngine()->paintDevice() != store->paintDevice())
    return nullptr;
  QPaintDevice* device = store->paintDevice();
  return device && device->devType() == QInternal::Image ? static_cast<QImage*>(device) : nullptr;
}

void UVelFace::keepBackground(const QImage& window, const QRegion& painted) {
  const qreal ratio = m_picture.devicePixelRatio();
  const QPoint origin = pictureOrigin();
  const QRect picture(origin, m_picture.deviceIndependentSize().toSize());
  const QPoint corner = mapTo(this->window(), origin) * ratio;
  const QRect area(corner, m_picture.size());
  forgetPicturesOnBackground();
  if (!window.rect().contains(area)) {
    m_background = QImage();
    return;
  }
  if (m_background.size() != m_picture.size() || m_background.format() != window.format()) {
    // Only a paint of the whole picture's place gives the whole background.
    if (!painted.contains(picture)) {
      m_background = QImage();
      return;
    }
    m_background = window.copy(area);
    m_background.setDevicePixelRatio(ratio);
    m_noBackground = false;
    return;
  }
  QPainter p(&m_background);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (const QRect& part : painted& picture) {
    const QRect from =
        QRectF(QPointF(part.topLeft() - origin) * ratio, QSizeF(part.size()) * ratio).toAlignedRect();
    p.drawImage(QRectF(QPointF(from.topLeft()) / ratio, QSizeF(from.size()) / ratio), window,
                from.translated(corner));
  }
}

const QImage& UVelFace::onBackground(const QImage& picture) {
  QImage& drawn = m_onBackground[picture.cacheKey()];
  if (drawn.isNull()) {
    drawn = m_background.copy();
    QPainter(&drawn).drawImage(QPoint(), picture);
  }
  return drawn;
}

void UVelFace::forgetPicturesOnBackground() {
  m_onBackground.clear();
  if (m_server) m_server->clear();
}

// The changed area's bounds are copied whole: where the two pictures are alike the copy shows
// what the window already shows there.
bool UVelFace::showOnServer(const QImage& picture, const QRegion& changed) {
  QWidget* top = window();
  QBackingStore* store = top->backingStore();
  const QRect bounds = changed.boundingRect();
  if (picture.devicePixelRatio() != 1 || picture.depth() != 32 || !store || !visibleRegion().contains(bounds))
    return false;
  if (top != m_serverWindow || top->internalWinId() != m_serverWindowId) {
    m_server = ServerPictures::forWindow(*top);
    m_serverWindow = top;
    m_serverWindowId = top->internalWinId();
  }
  if (!m_server) return false;
  const QRect inPicture = bounds.translated(-pictureOrigin());
  const QRect inWindow = bounds.translated(mapTo(top, QPoint()));
  store->beginPaint(inWindow);
  QPaintDevice* device = store->paintDevice();
  if (device && device->devType() == QInternal::Image) {
    auto* image = static_cast<QImage*>(device);
    if (image->format() == picture.format() && image->rect().contains(inWindow)) {
      // The same pixels: the rows are copied as they are.
      const auto bytes = static_cast<size_t>(inWindow.width()) * 4;
      for (int row = 0; row < inWindow.height(); ++row)
        std::memcpy(image->scanLine(inWindow.y() + row) + static_cast<ptrdiff_t>(inWindow.x()) * 4,
                    picture.constScanLine(inPicture.y() + row) + static_cast<ptrdiff_t>(inPicture.x()) * 4,
                    bytes);
    } else {
      QPainter p(image);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(inWindow.topLeft(), picture, inPicture);
    }
  }
  store->endPaint();
  m_server->show(picture, inPicture, inWindow.topLeft());
  return true;
}

QRectF UVelFace::target() const {
  const QSizeF size = QSizeF(125, 115).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
  return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QImage UVelFace::clipPicture(int frame, bool large, QSize size) {
  const auto scaled = [&](int n) {
    QImage picture = framePicture(n, large);
    if (!size.isEmpty() && picture.size() != size)
      picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(devicePixelRatioF());
    return picture;
  };
  if (state().StartFrame != m_clipStart || large != m_clipLarge || size != m_clipSize) {
    m_clipPictures.assign(static_cast<size_t>(state().EndFrame - state().StartFrame + 1), QImage());
    m_changedAreas.clear();
    forgetPicturesOnBackground();
    m_clipStart = state().StartFrame;
    m_clipLarge = large;
    m_clipSize = size;
  }
  const auto index = static_cast<size_t>(frame - m_clipStart);
  if (index >= m_clipPictures.size()) return scaled(frame);  // a frame outside the clip (never in practice)
  QImage& picture = m_clipPictures[index];
  if (!picture.isNull()) return picture;
  picture = scaled(frame);
  for (const QImage& other : m_clipPictures)
    if (&other != &picture && !other.isNull() && other == picture) picture = other;
  return picture;
}

void UVelFace::showOptions(const std::string& text) {
  QMessageBox::information(this, "VelFaceAsst", QString::fromLatin1(text.c_str()), QMessageBox::Ok);
}

void UVelFace::paintEvent(QPaintEvent* event) {
  if (m_picture.isNull()) return;
  QPainter p(this);
  const QRectF rect = target();
  // Scaled as it was made when it fits the target; after a resize until the next frame, drawn scaled.
  if ((rect.size() * devicePixelRatioF()).toSize() == m_picture.size()) {
    // Painted on the window beneath the picture just now: what it shows there is the background
    // the next pictures are drawn over.
    if (!m_drawingPicture)
      if (const QImage* window = windowImage(p)) keepBackground(*window, event->region());
    const QImage& picture = m_drawingPicture ? onBackground(m_picture) : m_picture;
    // One rectangle at a time: within a clip of one rectangle the painter copies the rows as they
    // are, without splitting the work over other threads.
    for (const QRect& part : event->region()) {
      p.setClipRect(part);
      p.drawImage(pictureOrigin(), picture);
    }
    return;
  }
  if (!m_drawingPicture) m_background = QImage();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect, m_picture);
}

void UVelFace::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  m_noBackground = false;
  ReSizeFace();
}

}  // namespace faces
