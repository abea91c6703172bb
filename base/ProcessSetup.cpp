#include "base/ProcessSetup.h"

#include <signal.h>

#include <clocale>

namespace vel {

namespace {

// The kernel still sends its signal when a write would make a file too large; caught here, the
// write fails with EFBIG and the code that made it reports the failure. A caught signal (unlike
// an ignored one) goes back to its default in a program started with exec.
void fileTooLarge(int) {}

}  // namespace

void setupProcessLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

void setupProcess() {
  setupProcessLocale();
  struct sigaction action {};
  action.sa_handler = fileTooLarge;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace vel
