// What the user interface needs of the debug window: a place to append trace text.
#pragma once

#include <string>

namespace gui {

class TraceWindow {
 public:
  virtual ~TraceWindow() = default;
  // Adds Windows-1252 text (CR LF line ends) at the end of the trace.
  virtual void appendTrace(const std::string& text) = 0;
};

}  // namespace gui
