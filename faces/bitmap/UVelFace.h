// The 2-D face "VelFaceAsst.UVelFace": a widget that shows one of the 70 face pictures at a time,
// advanced by its animation timer.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "faces/logic/BitmapFace.h"

namespace faces {

class UVelFace : public QWidget, public BitmapFace {
 public:
  explicit UVelFace(QWidget* parent = nullptr);

  void Refresh() override { repaint(); }
  // Image1 fills the surface; the picture keeps its proportions inside it.
  void ReSizeFace() override { update(); }
  QObject* surface() override { return this; }

  // The picture of frame n (1 to 70); `large` picks the one drawn at twice the size.
  static QImage framePicture(int frame, bool large);
  // The picture on show.
  const QImage& picture() const { return m_picture; }

 protected:
  void setTimerEnabled(bool on) override;
  void showOptions(const std::string& text) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onTick();

  QTimer m_timer;
  QImage m_picture;
};

}  // namespace faces
