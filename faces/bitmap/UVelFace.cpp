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
    const qreal scale = std::min(width() / 125.0, height() / 115.0) * devicePixelRatioF();
    const bool large = scale > 1.2;
    if (state().StartFrame != m_clipStart || large != m_clipLarge) {
      m_clipPictures.assign(static_cast<size_t>(state().EndFrame - state().StartFrame + 1), QImage());
      m_clipStart = state().StartFrame;
      m_clipLarge = large;
    }
    const auto index = static_cast<size_t>(frame - m_clipStart);
    if (index >= m_clipPictures.size()) {
      m_picture = framePicture(frame, large);  // a frame outside the clip (never in practice)
    } else {
      if (m_clipPictures[index].isNull()) m_clipPictures[index] = framePicture(frame, large);
      m_picture = m_clipPictures[index];
    }
    update();
  } catch (const std::exception&) {
  }
}

void UVelFace::showOptions(const std::string& text) {
  QMessageBox::information(this, "VelFaceAsst", QString::fromLatin1(text.c_str()), QMessageBox::Ok);
}

void UVelFace::paintEvent(QPaintEvent*) {
  if (m_picture.isNull()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QSizeF size = QSizeF(125, 115).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
  const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
  p.drawImage(target, m_picture);
}

void UVelFace::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ReSizeFace();
}

}  // namespace faces
