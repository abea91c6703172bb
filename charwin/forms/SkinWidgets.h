// The small widgets a skinned window is built from: a picture that stretches to its size and
// reports mouse presses (also used bare, as a hotspot over a painted button), and the level meter.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <vector>

#include <cstdint>
#include <functional>
#include "charwin/logic/LevelMeterBoxes.h"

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

// The recogniser's level meter: the boxes of the latest level, drawn in twips on its background.
class LevelMeter : public QWidget {
 public:
  explicit LevelMeter(QWidget* parent = nullptr);
  void setColours(const QColor& background, const QColor& bar);
  // The boxes to draw; they stay until the next ones.
  void setBoxes(std::vector<MeterBox> boxes);
  const std::vector<MeterBox>& boxes() const { return m_boxes; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<MeterBox> m_boxes;
};

}  // namespace charwin
