// The mouth of a speaking character.
#include "platform/player/MouthBeat.h"

#include <iterator>

namespace player {

MouthBeat::MouthBeat(std::function<void()> changed) : m_changed(std::move(changed)) {
  m_timer.setInterval(110);
  // Every 110 ms the mouth takes the next of the 11 steps of the pattern, wrapping around, and the
  // owner is told.
  QObject::connect(&m_timer, &QTimer::timeout, [this] {
    static constexpr bool kBeat[] = {true, true, false, true, false, true, true, false, false, true, false};
    m_open = kBeat[m_step++ % std::size(kBeat)];
    if (m_changed) m_changed();
  });
}

void MouthBeat::setSpeaking(bool speaking) {
  if (speaking) {
    // Each new speech starts the pattern from its beginning. Stopping closes the mouth, and either
    // way the owner is told at once.
    m_step = 0;
    m_timer.start();
  } else {
    m_timer.stop();
    m_open = false;
  }
  if (m_changed) m_changed();
}

}  // namespace player
