// VelAsst's entry point.
#include <QCoreApplication>
#include <cstdio>

#include "base/ProcessSetup.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  vel::setupProcessLocale();
  QCoreApplication::setApplicationName("VelAsst");
  QCoreApplication::setApplicationVersion("5.0");
  std::puts("VelAsst 5.0: the conversation core, skills and text-matching library are built;");
  std::puts("the windows come next. Run scripts/test to exercise what exists.");
  return 0;
}
