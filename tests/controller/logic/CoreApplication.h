// The one Qt application object of the headless controller tests, made on first use.
#pragma once

#include <QCoreApplication>

namespace controller_test {

inline QCoreApplication& coreApplication() {
  if (QCoreApplication* existing = QCoreApplication::instance()) return *existing;
  static int argc = 1;
  static char name[] = "controller_logic_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

}  // namespace controller_test
