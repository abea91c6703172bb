// The 2-D face's widget: its timer, its pictures and its painting.
#include "faces/bitmap/UVelFace.h"

#include <QMessageBox>
#include <QPainter>
#include <QResizeEvent>
#include <exception>

namespace faces {

UVelFace::UVelFace(QWidget* parent) : QWidget(parent) {
  setObjectName("Image1");
  m_timer.setInterval(kFirstInterval);
  connect(&m_timer, &QTimer::timeout, this, [this] { onTick(); });
  m_timer.start();
}

void UVelFace::setTimerEnabled(bool on) {
  BitmapFace::setTimerEnabled(on);
  if (on && !m_timer.isActive()) m_timer.start();
  if (!on) m_timer.stop();
}

QImage UVelFace::framePicture(int frame, bool large) {
  const QImage picture(
      QString(":/VelFaceAsst/%1%2.png").arg(kFirstResource - 1 + frame).arg(large ? "@2x" : ""));
  // Drawn as it is stored: no conversion on every paint.
  return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A failing tick is abandoned; the host goes on.
void UVelFace::onTick() {
  try {
    const int16_t frame = tick();
    if (m_timer.interval() != interval()) m_timer.setInterval(interval());
    const qreal ratio = devicePixelRatioF();
    const qreal scale = std::min(width() / 125.0, height() / 115.0) * ratio;
    const QImage picture = clipPicture(frame, scale > 1.2, (target().size() * ratio).toSize());
    // The same picture as the one on show (a frame like the one before): nothing to draw.
    if (picture.cacheKey() == m_picture.cacheKey()) return;
    m_picture = picture;
    update();
  } catch (const std::exception&) {
  }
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
