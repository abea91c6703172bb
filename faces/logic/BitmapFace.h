// The 2-D face without its drawing: the clip table, the animation timer's rule and every step of
// its tick. The face's window (faces/bitmap/UVelFace) shows the frame each tick names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "faces/logic/FaceControl.h"

namespace faces {

// The animation state, in the order the face publishes it.
struct VelFace {
  int16_t CurrentStartFrame = 0;
  int16_t CurrentEndFrame = 0;
  int16_t StartFrame = 0;
  int16_t EndFrame = 0;
  int16_t CurrentFrame = 0;
};

// The first and last frame of an expression's clip.
struct Clip {
  int16_t start;
  int16_t end;
};

// The clip of an expression (trimmed and upper-cased for the lookup); the normal clip for any
// name without one of its own.
Clip clipOf(std::string_view expression);

constexpr int kFrameCount = 70;
constexpr int kFirstResource = 101;  // frame n is picture 100 + n
constexpr int kFirstInterval = 200;  // ms from creation to the first tick
constexpr int kTalkInterval = 95;
constexpr int kIdleInterval = 190;

class BitmapFace : public FaceControl {
 public:
  BitmapFace();

  // The 2-D face has no voice; the talking clips carry the mouth movement.
  void Speak(const std::string&) override {}
  void MouthPos(const std::string&) override {}

  // One tick of the animation timer: advances the frame, applies a new expression, sets the
  // next interval. Returns the frame to show.
  int16_t tick();

  // True when the next tick has more to do than step on to the next frame of the clip: the first
  // tick, or an expression it has not applied yet.
  bool expressionPending() const { return m_firstTick || m_faceExpression != m_lastApplied; }
  // The frame `ticks` ticks from now while the expression stays as it is.
  int16_t frameAfter(int ticks) const;
  // `ticks` ticks that only step on through the clip (no expression pending): a timer that sleeps
  // over frames that look alike makes up for them so.
  void skipTicks(int ticks);

  const VelFace& state() const { return m_state; }
  int interval() const { return m_interval; }

 private:
  void chooseClip();

  VelFace m_state;
  bool m_firstTick = true;
  bool m_changed = false;
  int m_interval = kFirstInterval;
};

}  // namespace faces
