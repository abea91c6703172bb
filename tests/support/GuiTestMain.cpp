// The main() of every window test suite: one application object set up as every program sets it
// up, with the pinned look, on Qt's offscreen platform (or on the X server of an x11 suite).
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gui/Application.h"

namespace {

bool onlyListing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Listing the tests needs no display.
  const bool listing = onlyListing(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  if (listing) return RUN_ALL_TESTS();
#ifdef VEL_X11_TESTS
  if (std::getenv("DISPLAY") == nullptr) {
    std::fputs("This suite needs an X server: run it through tests/support/x11-session.\n", stderr);
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
#else
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
  QApplication application(argc, argv);
  gui::setupApplication(application, gui::Look::Pinned);
  return RUN_ALL_TESTS();
}
