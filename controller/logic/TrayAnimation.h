// The tray icon's animation: a short run that turns the character's eyes left, back, right, back
// and left again, once a minute, and puts a lost icon back at its end. A pure state machine: the
// window layer's timer calls tick() and does what the step says.
#pragma once

namespace controller {

enum class TrayIconKind { Form, Left, Right };

struct TrayAnimationStep {
  TrayIconKind icon;   // the icon to show now
  int nextIntervalMs;  // the timer's interval until the next tick
  bool last;           // the run ends: re-add the icon when it was lost, then stop the timer
  bool operator==(const TrayAnimationStep&) const = default;
};

class TrayAnimation {
 public:
  // The interval of the timer before the first tick of a run.
  static constexpr int kFirstIntervalMs = 500;
  // The reminder timer's period, which starts each run.
  static constexpr int kRestartPeriodMs = 59005;

  // A new run starts at its first frame (also when one is under way).
  void start() { m_frame = 0; }
  // Acts on the current frame and moves to the next one; after the last step the frame is 0 again.
  TrayAnimationStep tick();
  int frame() const { return m_frame; }

 private:
  int m_frame = 0;
};

}  // namespace controller
