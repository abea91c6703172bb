// Skin pictures, hotspots and the level meter.
#include "charwin/forms/SkinWidgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

namespace charwin {

QColor windowsColour(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  if (bits & 0x80000000u) {
    const QPalette palette = QApplication::palette();
    switch (bits & 0xFF) {
      case 5: return palette.color(QPalette::Base);         // window background
      case 8: return palette.color(QPalette::Text);         // window text
      case 15: return palette.color(QPalette::Button);      // button face
      case 18: return palette.color(QPalette::ButtonText);  // button text
      default: return palette.color(QPalette::Window);
    }
  }
  return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

SkinPicture::SkinPicture(QWidget* parent) : QWidget(parent) {}

void SkinPicture::setPicture(const QPixmap& picture) {
  m_picture = picture;
  m_scaled = QPixmap();
  update();
}

void SkinPicture::paintEvent(QPaintEvent*) {
  if (m_picture.isNull() || width() <= 0 || height() <= 0) return;
  if (m_scaled.size() != size())
    m_scaled = m_picture.size() == size()
                   ? m_picture
                   : m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter(this).drawPixmap(0, 0, m_scaled);
}

void SkinPicture::mousePressEvent(QMouseEvent* event) {
  if (!onMouseDown && !onClick && !onMouseUp) return event->ignore();
  if (onMouseDown) onMouseDown();
}

void SkinPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (!onMouseDown && !onClick && !onMouseUp) return event->ignore();
  if (onMouseUp) onMouseUp();
  if (onClick && rect().contains(event->position().toPoint())) onClick();
}

LevelMeter::LevelMeter(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
}

void LevelMeter::setColours(const QColor& background, const QColor& bar) {
  QPalette p = palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, bar);
  setPalette(p);
}

void LevelMeter::setLevel(int level) {
  m_level = std::clamp(level, 0, 100);
  update();
}

void LevelMeter::paintEvent(QPaintEvent*) {
  if (m_level == 0) return;
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width() * m_level / 100, height()), palette().color(QPalette::WindowText));
}

}  // namespace charwin
