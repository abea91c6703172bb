// The main() of the test programs. The process locale comes from the environment, as creating a
// Qt application object sets it, and numbers keep it too (LC_NUMERIC is not set back to "C"): a run
// with LC_ALL=de_DE.UTF-8 shows whether any number below the windows follows the desktop's locale.
#include <clocale>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
