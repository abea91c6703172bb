// The desktop launcher with a real opener process: a target the desktop cannot open is reported to
// the watch, once, with the target; an opened one is not.
#include "platform/win/Launcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/CoreApplication.h"
#include "tests/support/StandInOpener.h"

namespace {

using testing_support::StandInOpener;

class SystemLauncherTest : public testing::Test {
 protected:
  void SetUp() override { testing_support::coreApplication(); }
};

TEST_F(SystemLauncherTest, AWatchHearsWhenTheDesktopCannotOpenATarget) {
  const struct {
    int exitCode;
    bool reported;
  } cases[] = {{3, true}, {4, true}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitCode);
    StandInOpener opener(c.exitCode);
    win::SystemLauncher launcher;
    std::vector<std::string> reports;
    {
      win::OpenFailureWatch watch([&](const std::string& target) { reports.push_back(target); });
      ASSERT_TRUE(launcher.openWithDefault("/srv/pages/welcome page.html"));
    }
    ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return !opener.target().empty(); }))
        << "the opener never ran";
    EXPECT_EQ(opener.target(), "/srv/pages/welcome page.html");
    if (c.reported) {
      ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return !reports.empty(); })) << "no report";
    } else {
      // Ends are seen on the event loop in turn: the opener that ended first has been seen by the
      // time a later failing one is reported.
      StandInOpener failing(4);
      win::OpenFailureWatch watch([&](const std::string& target) { reports.push_back(target); });
      ASSERT_TRUE(launcher.openWithDefault("later"));
      ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return !reports.empty(); })) << "no report";
      EXPECT_EQ(reports, std::vector<std::string>{"later"});
      continue;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, std::vector<std::string>{"/srv/pages/welcome page.html"});
  }
}

// Without a watch the opener is started as before and nothing is reported.
TEST_F(SystemLauncherTest, WithoutAWatchAFailureIsNotReported) {
  StandInOpener opener(4);
  win::SystemLauncher launcher;
  EXPECT_TRUE(launcher.openWithDefault("file.txt"));
  ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return !opener.target().empty(); }))
      << "the opener never ran";
  EXPECT_EQ(opener.target(), "file.txt");
  EXPECT_FALSE(launcher.openWithDefault(""));
}

}  // namespace
