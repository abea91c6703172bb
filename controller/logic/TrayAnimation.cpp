// The tray icon's animation frames.
#include "controller/logic/TrayAnimation.h"

#include <array>

namespace controller {

namespace {

// Five frames, 4000 ms from the first tick to the closing one; none has `last` set, so the run's
// end comes from the fallback below.
constexpr std::array<TrayAnimationStep, 5> kFrames{{
    {TrayIconKind::Left, 1000, false},
    {TrayIconKind::Form, 500, false},
    {TrayIconKind::Right, 1000, false},
    {TrayIconKind::Form, 500, false},
    {TrayIconKind::Left, 1000, false},
}};

}  // namespace

TrayAnimationStep TrayAnimation::tick() {
  if (m_frame >= 0 && m_frame < static_cast<int>(kFrames.size())) return kFrames[m_frame++];
  // Any frame outside 0 to 4, such as 5 after the fifth step, gives the closing Form step and
  // rewinds to 0, so the next run needs no start().
  m_frame = 0;
  return {TrayIconKind::Form, 500, true};
}

}  // namespace controller
