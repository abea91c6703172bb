// What a program's start does to the process locale: the Qt application object takes the whole
// locale from the environment, decimal commas included; setupProcessLocale keeps the rest of it
// and gives numbers back the point.
#include "base/ProcessSetup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Numbers.h"
#include "base/Text.h"

namespace {

std::string current(int category) {
  return std::setlocale(category, nullptr);
}

TEST(ProcessSetup, NumbersKeepThePointAfterTheApplicationObjectIsMade) {
  const std::string before = current(LC_ALL);
  const char* previousEnv = std::getenv("LC_ALL");
  const std::string savedEnv = previousEnv ? previousEnv : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  {
    int argc = 1;
    char name[] = "base_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    ASSERT_EQ(current(LC_NUMERIC), "de_DE.UTF-8") << "the de_DE.UTF-8 locale is missing: run scripts/setup";
    // What the program reads and writes does not wait for the set-up.
    EXPECT_EQ(vel::numberValue("1.5"), 1.5);
    EXPECT_EQ(vel::formatSignificant(1.5, 7), "1.5");

    vel::setupProcessLocale();
    EXPECT_EQ(current(LC_NUMERIC), "C");
    EXPECT_EQ(current(LC_TIME), "de_DE.UTF-8");
    EXPECT_EQ(current(LC_CTYPE), "de_DE.UTF-8");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    EXPECT_STREQ(printed, "1.5");  // the C library's own number texts too
  }
  if (previousEnv)
    setenv("LC_ALL", savedEnv.c_str(), 1);
  else
    unsetenv("LC_ALL");
  std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
