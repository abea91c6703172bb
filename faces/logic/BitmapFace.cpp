// The 2-D face's clips and the steps of its animation tick.
#include "faces/logic/BitmapFace.h"

#include <array>
#include <utility>

#include "base/Text.h"

namespace faces {
namespace {

// Tested in this order; the first exact match wins.
constexpr std::array<std::pair<std::string_view, Clip>, 14> kClips{{
    {"ANGRY", {43, 49}},
    {"RUNPROG", {50, 56}},
    {"SNOOZE", {57, 63}},
    {"WRITE", {64, 70}},
    {"LEARN", {29, 35}},
    {"HAPPY", {8, 14}},
    {"SAD", {43, 49}},
    {"SURPRISED", {8, 14}},
    {"NORMAL", {22, 28}},
    {"ANGRYTALK", {36, 42}},
    {"HAPPYTALK", {1, 7}},
    {"SADTALK", {36, 42}},
    {"SURPRISEDTALK", {1, 7}},
    {"NORMALTALK", {15, 21}},
}};
constexpr Clip kNormalClip{22, 28};

}  // namespace

Clip clipOf(std::string_view expression) {
  const std::string key = vel::toUpper(vel::trim(expression));
  for (const auto& [name, clip] : kClips)
    if (key == name) return clip;
  return kNormalClip;
}

// A new face's timer runs from the start.
BitmapFace::BitmapFace() {
  m_timerEnabled = true;
}

void BitmapFace::chooseClip() {
  const Clip clip = clipOf(m_lastApplied);
  m_state.StartFrame = m_state.CurrentStartFrame = clip.start;
  m_state.EndFrame = m_state.CurrentEndFrame = clip.end;
  m_state.CurrentFrame = m_state.StartFrame;
}

int16_t BitmapFace::tick() {
  // Advance first, so a new expression shows its first frame on the tick that notices it.
  m_state.CurrentFrame = static_cast<int16_t>(m_state.CurrentFrame + 1);
  if (m_state.CurrentFrame > m_state.EndFrame) m_state.CurrentFrame = m_state.StartFrame;
  if (m_faceExpression != m_lastApplied) {
    m_lastApplied = m_faceExpression;
    m_changed = true;
  }
  if (m_firstTick) {
    m_firstTick = false;
    chooseClip();
    m_changed = false;
  }
  if (m_changed) {
    m_changed = false;
    chooseClip();
  }
  m_interval = vel::containsNoCase(m_lastApplied, "talk") ? kTalkInterval : kIdleInterval;
  if (m_state.CurrentFrame > kFrameCount) m_state.CurrentFrame = kFrameCount;
  if (m_state.CurrentFrame < 1) m_state.CurrentFrame = 1;
  return m_state.CurrentFrame;
}

int16_t BitmapFace::frameAfter(int ticks) const {
  const int length = m_state.EndFrame - m_state.StartFrame + 1;
  if (length <= 0 || ticks <= 0) return m_state.CurrentFrame;
  const int offset = (m_state.CurrentFrame - m_state.StartFrame + ticks) % length;
  return static_cast<int16_t>(m_state.StartFrame + (offset < 0 ? offset + length : offset));
}

void BitmapFace::skipTicks(int ticks) {
  m_state.CurrentFrame = frameAfter(ticks);
}

}  // namespace faces
