// The 2-D face "VelFaceAsst.UVelFace": a widget that shows one of the 70 face pictures at a time,
// advanced by its animation timer.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <vector>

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
  // The picture on show, at the size it is drawn; a frame that looks like the one before is not
  // drawn again.
  const QImage& picture() const { return m_picture; }

 protected:
  void setTimerEnabled(bool on) override;
  void showOptions(const std::string& text) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onTick();
  // Where the picture goes: the largest 125 x 115 proportioned rectangle centred in the widget.
  QRectF target() const;
  // The picture of a frame of the clip in play, at the target's size in device pixels.
  QImage clipPicture(int frame, bool large, QSize size);

  QTimer m_timer;
  QImage m_picture;
  // The pictures of the clip in play (index: frame - first frame of the clip), decoded and scaled
  // once, so a looping clip is drawn without scaling; frames that look alike share one picture.
  // Emptied when the clip or the picture size changes.
  std::vector<QImage> m_clipPictures;
  int m_clipStart = 0;
  bool m_clipLarge = false;
  QSize m_clipSize;
};

}  // namespace faces
