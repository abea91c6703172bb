// The Qt core application of a test process that has no windows, made on first use, so timers
// and queued events work.
#pragma once

#include <QCoreApplication>

namespace testing_support {

inline QCoreApplication& coreApplication() {
  static int argc = 1;
  static char name[] = "vel_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

}  // namespace testing_support
