// The mouth of a speaking character: it opens and closes in an uneven beat while the voice is
// heard, and stays closed otherwise. `changed` runs on every step, for a repaint.
#pragma once

#include <QTimer>
#include <functional>

namespace player {

class MouthBeat {
 public:
  explicit MouthBeat(std::function<void()> changed);
  void setSpeaking(bool speaking);
  bool open() const { return m_open; }

 private:
  std::function<void()> m_changed;
  QTimer m_timer;
  unsigned m_step = 0;
  bool m_open = false;
};

}  // namespace player
