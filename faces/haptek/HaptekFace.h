// The 3-D face "VelHaptek.HaptekFace": the player filling the surface, two arrows over its top left
// corner that step through the backgrounds, and the expression timer.
#pragma once

#include <QTimer>
#include <QWidget>

#include "faces/logic/HaptekFaceLogic.h"

namespace player {
class ActiveHaptekX;
}

namespace faces {

class HaptekFace : public QWidget, public HaptekFaceLogic {
 public:
  explicit HaptekFace(QWidget* parent = nullptr);
  ~HaptekFace() override;

  void Refresh() override { repaint(); }
  void ReSizeFace() override;
  QObject* surface() override { return this; }

  player::ActiveHaptekX* ActiveHaptekX1;
  QWidget* Picture1;  // next background
  QWidget* Picture2;  // previous background

 protected:
  player::PlayerControl* hostedPlayer() override;
  void setTimerEnabled(bool on) override;
  void intervalChanged(int ms) override { m_timer.setInterval(ms); }
  void showOptions(const std::string& text) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTimer m_timer;
};

}  // namespace faces
