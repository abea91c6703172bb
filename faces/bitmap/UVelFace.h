// The 2-D face "VelFaceAsst.UVelFace": a widget that shows one of the 70 face pictures at a time,
// advanced by its animation timer. The timer wakes only for the ticks that change the picture:
// over frames that look like the one on show it sleeps, and makes the frames up when it wakes on
// the tick it would have reached; a new expression wakes it on the next tick as before. A new
// picture is drawn only where it differs from the one before, over a copy of what lies beneath it.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "faces/bitmap/ServerPictures.h"
#include "faces/logic/BitmapFace.h"

namespace faces {

class UVelFace : public QWidget, public BitmapFace {
 public:
  explicit UVelFace(QWidget* parent = nullptr);

  void Refresh() override { repaint(); }
  // Image1 fills the surface; the picture keeps its proportions inside it.
  void ReSizeFace() override { update(); }
  QObject* surface() override { return this; }
  void setFaceExpression(const std::string& value) override;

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
  // Sets the timer for the next tick that has work, counted from the last tick.
  void scheduleNextTick();
  // The picture a frame of the clip in play has at the widget's present size.
  QImage pictureOf(int16_t frame);
  // Where the picture goes: the largest 125 x 115 proportioned rectangle centred in the widget.
  QRectF target() const;
  // The picture of a frame of the clip in play, at the target's size in device pixels.
  QImage clipPicture(int frame, bool large, QSize size);
  // The widget area where two pictures of the clip differ; empty when the new one is drawn whole.
  QRegion changedArea(const QImage& from, const QImage& to);
  // Where the picture's top left corner goes, in whole widget pixels.
  QPoint pictureOrigin() const;
  // The image of the window this painter paints on, when it paints on the window.
  QImage* windowImage(QPainter& painter);
  // Keeps what the window shows beneath the picture where it was just painted.
  void keepBackground(const QImage& window, const QRegion& painted);
  // A picture of the clip drawn over the background, in the window's own format.
  const QImage& onBackground(const QImage& picture);
  void forgetPicturesOnBackground();
  // Shows a picture drawn over the background where it changed by a copy the X server makes of it,
  // and puts the same into the window's image; false where that cannot be done (another
  // platform, something over the picture).
  bool showOnServer(const QImage& picture, const QRegion& changed);

  QTimer m_timer;
  QElapsedTimer m_clock;
  qint64 m_lastTick = 0;  // when the last tick was due, on m_clock
  qint64 m_due = 0;       // when the timer's next tick is due
  int m_ticksDue = 1;     // the ticks of the animation that the next timeout stands for
  QImage m_picture;
  // The pictures of the clip in play (index: frame - first frame of the clip), decoded and scaled
  // once, so a looping clip is drawn without scaling; frames that look alike share one picture.
  // Emptied when the clip or the picture size changes.
  std::vector<QImage> m_clipPictures;
  int m_clipStart = 0;
  bool m_clipLarge = false;
  QSize m_clipSize;
  std::map<std::pair<qint64, qint64>, QRegion> m_changedAreas;  // in picture pixels, per pair shown
  // What the window shows beneath the picture, kept from the paints of the window there (null until
  // one has painted the picture's whole place); the pictures drawn over it are kept beside it.
  QImage m_background;
  std::map<qint64, QImage> m_onBackground;
  bool m_drawingPicture = false;  // painting a new picture over the one before
  bool m_noBackground = false;    // a paint of the picture's whole place kept no background
  // The pictures drawn over the background as the X server holds them, for the window they were
  // made for.
  std::unique_ptr<ServerPictures> m_server;
  QWidget* m_serverWindow = nullptr;
  WId m_serverWindowId = 0;
};

}  // namespace faces
