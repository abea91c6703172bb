// The 3-D character player as the 3-D face drives it: a command text it executes (dispatch id 1),
// a query text whose answer it gives back (dispatch id 2), and speech. Speech has a way of its
// own, so that a text to be spoken is never read as commands.
#pragma once

#include <string>

namespace player {

inline constexpr int kDispCommand = 1;
inline constexpr int kDispQuery = 2;

class PlayerControl {
 public:
  virtual ~PlayerControl() = default;
  // Puts a text into the property of that dispatch id; failures are thrown (vel::VelError).
  virtual void put(int dispatchId, const std::string& text) = 0;
  // Gets the property of that dispatch id as text.
  virtual std::string get(int dispatchId) = 0;
  // Says the text with the voice chosen by the last voice command.
  virtual void say(const std::string& text) = 0;
};

}  // namespace player
