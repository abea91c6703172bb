// Skin pictures, hotspots and the level meter.
#include "charwin/forms/SkinWidgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace charwin {

// The lowest byte is red, the next green and the third blue: 0x0000FF gives pure red and
// 0x00FF0000 pure blue.
QColor windowsColour(int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  // With the high bit set only the lowest byte counts, as a system colour index: 0x80000005 takes
  // the palette's Base colour, and any unlisted index falls back to Window.
  if (bits & 0x80000000u) {
    const QPalette palette = QApplication::palette();
    switch (bits & 0xFF) {
      case 5:
        return palette.color(QPalette::Base);  // window background
      case 8:
        return palette.color(QPalette::Text);  // window text
      case 15:
        return palette.color(QPalette::Button);  // button face
      case 18:
        return palette.color(QPalette::ButtonText);  // button text
      default:
        return palette.color(QPalette::Window);
    }
  }
  return QColor(bits & 0xFF, (bits >> 8) & 0xFF, (bits >> 16) & 0xFF);
}

SkinPicture::SkinPicture(QWidget* parent) : QWidget(parent) {}

void SkinPicture::setPicture(const QPixmap& picture) {
  m_picture = picture;
  // Dropping the scaled copy makes the next paint rescale the new picture even when the widget's
  // size is unchanged.
  m_scaled = QPixmap();
  update();
}

void SkinPicture::paintEvent(QPaintEvent*) {
  if (m_picture.isNull() || width() <= 0 || height() <= 0) return;
  // The copy is rebuilt only when the size changes; a picture already at that size is used as it
  // is, otherwise it is stretched without keeping its aspect ratio.
  if (m_scaled.size() != size())
    m_scaled = m_picture.size() == size()
                   ? m_picture
                   : m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  QPainter(this).drawPixmap(0, 0, m_scaled);
}

void SkinPicture::mousePressEvent(QMouseEvent* event) {
  // With no handler set the press is ignored, so Qt passes it on to the parent widget.
  if (!onMouseDown && !onClick && !onMouseUp) return event->ignore();
  if (onMouseDown) onMouseDown();
}

void SkinPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (!onMouseDown && !onClick && !onMouseUp) return event->ignore();
  if (onMouseUp) onMouseUp();
  // The release arrives here even when the pointer has left the widget, so the click fires only
  // when the release point lies inside it.
  if (onClick && rect().contains(event->position().toPoint())) onClick();
}

LevelMeter::LevelMeter(QWidget* parent) : QWidget(parent) {
  // The palette's Window colour, which setColours sets, fills the background, so an empty box list
  // still shows it.
  setAutoFillBackground(true);
}

void LevelMeter::setColours(const QColor& background, const QColor& bar) {
  QPalette p = palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, bar);
  setPalette(p);
}

void LevelMeter::setBoxes(std::vector<MeterBox> boxes) {
  m_boxes = std::move(boxes);
  update();
}

// A filled box covers the pixels from its first corner to its second, both included.
void LevelMeter::paintEvent(QPaintEvent*) {
  if (m_boxes.empty()) return;
  QPainter painter(this);
  const auto pixel = [](double twips) { return int(std::floor(twips / kTwipsPerPixel)); };
  for (const MeterBox& b : m_boxes) {
    const QColor colour = b.paint == MeterBox::Background   ? palette().color(QPalette::Window)
                          : b.paint == MeterBox::Foreground ? palette().color(QPalette::WindowText)
                                                            : QColor(b.red, b.green, 0);
    // Taking min and max orders the corners, so a box given right to left or bottom to top draws
    // the same, and clipping to the widget keeps any part of a box outside it from being painted.
    const QRect box(QPoint(pixel(std::min(b.left, b.right)), pixel(std::min(b.top, b.bottom))),
                    QPoint(pixel(std::max(b.left, b.right)), pixel(std::max(b.top, b.bottom))));
    painter.fillRect(box.intersected(rect()), colour);
  }
}

}  // namespace charwin
