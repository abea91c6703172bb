// The main() of the test programs. The process locale comes from the environment, as creating a
// Qt application object sets it, and numbers keep it too (LC_NUMERIC is not set back to "C"): a run
// with LC_ALL=de_DE.UTF-8 shows whether any number below the windows follows the desktop's locale.
#include <clocale>

#include <gtest/gtest.h>

// Read by LeakSanitizer at exit in the sanitizer build. glibc's resolver keeps a copy of the name
// servers' addresses in each thread's state and frees it as the thread ends; a name look-up thread
// that is still ending as the program exits shows it as a leak now and then.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:__res_context_send\n";
}

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
