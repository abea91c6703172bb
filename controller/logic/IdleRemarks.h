// Idle remarks: while the idle timer runs, the assistant speaks up by itself once the user has
// been quiet for more than nine seconds; the brain says what.
#pragma once

#include <functional>
#include <string>

#include "controller/logic/ControllerHost.h"

namespace core {
class App;
}

namespace controller {

// The input the pipeline is asked with for a remark.
inline constexpr const char* kIdleInput = "AUTO-IDLE";
// A quiet spell must last longer than this before a remark is made.
inline constexpr double kQuietSeconds = 9.0;

// Seconds on a clock that only moves forward (not the wall clock, which jumps back at midnight
// and when the time is set).
double monotonicSeconds();

class IdleRemarks {
 public:
  using Responder = std::function<std::string(std::string& input)>;
  using Clock = std::function<double()>;

  // `respond` is the response pipeline; `clock` reads the monotonic clock in seconds.
  IdleRemarks(core::App& app, ControllerHost& host, Responder respond, Clock clock = monotonicSeconds);

  // The handler of the idle timer TimePassage.
  void TimePassage_Timer();
  // How many beats of `intervalMs` from now the next tick that has work is: with the quiet spell
  // started, the first one past the quiet span (the ticks before only find the spell running,
  // unless typing starts it afresh); otherwise the next one.
  int beatsToNextWork(int intervalMs) const;

 private:
  void speak(const std::string& reply);

  core::App& m_app;
  ControllerHost& m_host;
  Responder m_respond;
  Clock m_clock;
};

}  // namespace controller
