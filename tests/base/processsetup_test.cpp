// What a program's start does to the process locale: the Qt application object takes the whole
// locale from the environment, decimal commas included; setupProcessLocale keeps the rest of it
// and gives numbers back the point. And what it does to a file-size limit: a write past it fails.
#include "base/ProcessSetup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Numbers.h"
#include "base/Text.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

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

// Under a file-size limit (`ulimit -f`, a quota) a write takes what fits and the next one fails
// with EFBIG, instead of the signal ending the program; a program it starts gets the system's
// default again, as from a shell.
TEST(ProcessSetup, AWritePastAFileSizeLimitFailsAndProgramsStartedKeepTheDefault) {
  struct sigaction before {};
  ::sigaction(SIGXFSZ, nullptr, &before);
  vel::setupProcess();
  testing_support::TempDir dir;
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit capped = old;
  capped.rlim_cur = 1024;
  const int fd = ::open((dir / "ours").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string block(1000, 'x');
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &capped), 0);
  const ssize_t first = ::write(fd, block.data(), block.size());
  const ssize_t second = ::write(fd, block.data(), block.size());
  const ssize_t third = ::write(fd, block.data(), block.size());
  const int thirdError = errno;
  const pid_t child = testing_support::spawn({"head", "-c", "5000", "/dev/zero"}, dir / "theirs");
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::close(fd);
  const std::optional<int> status = testing_support::waitForChild(child);
  ::sigaction(SIGXFSZ, &before, nullptr);
  EXPECT_EQ(first, 1000);
  EXPECT_EQ(second, 24);
  EXPECT_EQ(third, -1);
  EXPECT_EQ(thirdError, EFBIG);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGXFSZ) << "wait status " << *status;
}

}  // namespace
