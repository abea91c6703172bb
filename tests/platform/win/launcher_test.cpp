// The desktop launcher with a real opener process: opening gives the opener's verdict (a target the
// desktop cannot open, or no opener at all, is not opened); a watch hears each target the desktop
// could not open, once; an opener still at work after the wait counts as opening, and its later
// failure reaches the watch.
#include "platform/win/Launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/CoreApplication.h"
#include "tests/support/StandInOpener.h"

namespace {

using testing_support::StandInOpener;

class SystemLauncherTest : public testing::Test {
 protected:
  void SetUp() override { testing_support::coreApplication(); }
};

TEST_F(SystemLauncherTest, OpeningGivesTheOpenersVerdict) {
  const struct {
    int exitCode;
    bool opened;
  } cases[] = {{3, false}, {4, false}, {1, false}, {0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitCode);
    StandInOpener opener(c.exitCode);
    win::SystemLauncher launcher;
    std::vector<std::string> reports;
    {
      win::OpenFailureWatch watch([&](const std::string& target) { reports.push_back(target); });
      EXPECT_EQ(launcher.openWithDefault("/srv/pages/welcome page.html"), c.opened);
      // Tried again in the same watch: still told once.
      EXPECT_EQ(launcher.openWithDefault("/srv/pages/welcome page.html"), c.opened);
    }
    EXPECT_EQ(opener.target(), "/srv/pages/welcome page.html");
    QCoreApplication::processEvents();
    EXPECT_EQ(reports, c.opened ? std::vector<std::string>{}
                                : std::vector<std::string>{"/srv/pages/welcome page.html"});
    std::optional<bool> watched;
    launcher.openAndWatch("tel:5551234", [&](bool opened) { watched = opened; });
    EXPECT_EQ(watched, c.opened);
  }
}

TEST_F(SystemLauncherTest, WithNoOpenerNothingOpens) {
  StandInOpener none(StandInOpener::None{});
  win::SystemLauncher launcher;
  std::vector<std::string> reports;
  {
    win::OpenFailureWatch watch([&](const std::string& target) { reports.push_back(target); });
    EXPECT_FALSE(launcher.openWithDefault("mailto:mike@example.com"));
  }
  EXPECT_EQ(reports, std::vector<std::string>{"mailto:mike@example.com"});
  std::optional<bool> watched;
  launcher.openAndWatch("tel:5551234", [&](bool opened) { watched = opened; });
  EXPECT_EQ(watched, false);
  EXPECT_FALSE(launcher.openWithDefault(""));
}

// An opener that is still at work when the wait ends has found a program for the target (xdg-open
// waits for some programs to end): the target counts as opened, and nothing waits for it further.
// When it fails after all, the watch hears it then, and a watched call ends with it.
TEST_F(SystemLauncherTest, AnOpenerStillAtWorkCountsAsOpeningAndItsLaterFailureIsHeard) {
  StandInOpener opener(3, "sleep 3");
  win::SystemLauncher launcher(100);
  std::vector<std::string> reports;
  {
    win::OpenFailureWatch watch([&](const std::string& target) { reports.push_back(target); });
    EXPECT_TRUE(launcher.openWithDefault("http://example.org/"));
  }
  EXPECT_TRUE(reports.empty());
  std::optional<bool> watched;
  launcher.openAndWatch("tel:5551234", [&](bool opened) { watched = opened; });
  EXPECT_FALSE(watched.has_value());
  ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return !reports.empty() && watched.has_value(); }));
  EXPECT_EQ(reports, std::vector<std::string>{"http://example.org/"});
  EXPECT_EQ(watched, false);
}

// With a waiter set, the opener's verdict is waited for through it, checked often, and the verdict
// is the opener's; the wait still ends at the bound for an opener that takes longer.
TEST_F(SystemLauncherTest, TheVerdictIsWaitedForThroughTheWaiter) {
  int checks = 0;
  win::setVerdictWaiter([&](const std::function<bool()>& done) {
    while (!done()) {
      ++checks;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  });
  {
    StandInOpener opener(4, "sleep 0.5");
    win::SystemLauncher launcher;
    EXPECT_FALSE(launcher.openWithDefault("https://example.org/"));
    EXPECT_GT(checks, 5);
  }
  {
    StandInOpener opener(0, "sleep 0.3");
    win::SystemLauncher launcher;
    EXPECT_TRUE(launcher.openWithDefault("https://example.org/"));
  }
  {
    StandInOpener opener(4, "sleep 1");
    std::vector<std::string> reports;
    win::OpenFailureWatch watch([&](const std::string& target) { reports.push_back(target); });
    win::SystemLauncher launcher(300);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_TRUE(launcher.openWithDefault("https://example.org/"));  // still at work: counts as opening
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    // Its refusal is heard when it ends, and the watch on it is gone then.
    ASSERT_TRUE(StandInOpener::runEventsUntil([&] { return !reports.empty(); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  win::setVerdictWaiter(nullptr);
}

}  // namespace
