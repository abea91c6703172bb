// The 2-D face's widget: its timer, its pictures and its painting.
#include "faces/bitmap/UVelFace.h"

#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <exception>

namespace faces {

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
      const QRect changed = changedArea(m_picture, picture);
      m_picture = picture;
      if (changed.isNull())
        repaint();
      else
        repaint(changed);
    }
  } catch (const std::exception&) {
  }
  scheduleNextTick();
}

// The widget area where two pictures of the same size differ, a pixel wider on each side for the
// smoothing of a drawing not quite at the picture's size; null for pictures that cannot be
// compared (a size changed), which are drawn whole. Kept per pair of pictures of the clip.
QRect UVelFace::changedArea(const QImage& from, const QImage& to) {
  if (from.isNull() || from.size() != to.size() || from.format() != to.format()) return {};
  const auto key = std::pair(from.cacheKey(), to.cacheKey());
  auto found = m_changedAreas.find(key);
  if (found == m_changedAreas.end()) {
    QRect area;
    for (int y = 0; y < to.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(from.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(to.constScanLine(y));
      for (int x = 0; x < to.width(); ++x)
        if (a[x] != b[x]) area |= QRect(x, y, 1, 1);
    }
    found = m_changedAreas.emplace(key, area).first;
  }
  if (found->second.isEmpty()) return {};
  // Picture pixels to widget pixels.
  const QRectF rect = target();
  const qreal sx = rect.width() / to.width(), sy = rect.height() / to.height();
  const QRectF area(rect.x() + found->second.x() * sx, rect.y() + found->second.y() * sy,
                    found->second.width() * sx, found->second.height() * sy);
  return area.toAlignedRect().adjusted(-1, -1, 1, 1);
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

void UVelFace::paintEvent(QPaintEvent*) {
  if (m_picture.isNull()) return;
  QPainter p(this);
  const QRectF rect = target();
  // Scaled as it was made when it fits the target; after a resize until the next frame, drawn scaled.
  if ((rect.size() * devicePixelRatioF()).toSize() == m_picture.size()) {
    p.drawImage(rect.topLeft(), m_picture);
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(rect, m_picture);
}

void UVelFace::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ReSizeFace();
}

}  // namespace faces
