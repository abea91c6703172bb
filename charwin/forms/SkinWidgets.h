// The small widgets a skinned window is built from: a picture that stretches to its size and
// reports mouse presses (also used bare, as a hotspot over a painted button), and the level meter.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

class QColor;

namespace charwin {

// A Windows colour value (red in the lowest byte) as a colour. Values with the high bit set name a
// system colour and take the matching colour of the application's palette.
QColor windowsColour(int32_t value);

class SkinPicture : public QWidget {
 public:
  explicit SkinPicture(QWidget* parent = nullptr);

  void setPicture(const QPixmap& picture);
  const QPixmap& picture() const { return m_picture; }

  // Mouse handlers; a click is a release inside the control after a press on it.
  std::function<void()> onMouseDown, onMouseUp, onClick;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap m_picture;
  QPixmap m_scaled;  // the picture at the control's size, made when the size changes
};

// The recogniser's level meter: its background, and a bar for the level.
class LevelMeter : public QWidget {
 public:
  explicit LevelMeter(QWidget* parent = nullptr);
  void setColours(const QColor& background, const QColor& bar);
  // The level, 0 to 100.
  void setLevel(int level);
  int level() const { return m_level; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_level = 0;
};

}  // namespace charwin
