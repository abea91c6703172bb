// What the end-to-end tests of the real program share: the assets folder, waiting for a condition
// while events run, whether a part of the screen is drawn, and the test's own Qt application.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <filesystem>
#include <functional>
#include <vector>

#include "tests/support/PulseAudioServer.h"

namespace e2e {

inline const std::filesystem::path kAssets = std::filesystem::path(VEL_SOURCE_DIR) / "assets";

// Waits, running events, until the condition holds; false when it never does within a generous
// bound (a hang is a failure, not a speed measurement).
inline bool eventually(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > 30000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(20);
  }
  return true;
}

// Whether speech is heard on the private sound server's sink, listening from `recording` on
// (started before the words were asked for) until it is, within the bound of eventually().
inline bool speechHeard(testing_support::PulseAudioServer& sound,
                        std::unique_ptr<testing_support::PulseAudioServer::Recording> recording) {
  std::vector<int16_t> heard;
  return eventually([&] {
    QThread::msleep(200);
    auto more = recording->stop();
    heard.insert(heard.end(), more.begin(), more.end());
    recording = sound.record();
    return testing_support::loudSamples(heard) > 1000;
  });
}

// How many pixels of a picture of the screen are not black: a window the program has not drawn
// shows as black on a desktop without a compositing manager.
inline int drawnPixels(const QImage& picture) {
  int drawn = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) drawn += (picture.pixel(x, y) & 0xFFFFFF) != 0;
  return drawn;
}

inline void ensureApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "controller_e2e_tests";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

}  // namespace e2e
