/*
 * Tests ErrorTrap, which calls a statement again while it throws. Up to three failures are retried
 * silently, the next one asks through the Ui with Abort, Retry and Ignore, and Abort makes run
 * return false while Ignore makes it return true. skipFailure runs a callable and reports whether
 * it threw.
 */
#include "base/ErrorTrap.h"

#include <gtest/gtest.h>

#include "base/VelError.h"
#include "tests/support/RecordingUi.h"

using namespace vel;
using testing_support::RecordingUi;

namespace {
// A statement that fails `times` times, then succeeds.
struct Flaky {
  int times;
  int calls = 0;
  void operator()() {
    // With times 3, calls 0 to 2 throw and the fourth call succeeds, so calls ends at 4.
    if (calls++ < times) throw VelError(53, "File not found");
  }
};
}  // namespace

TEST(ErrorTrap, ThreeFailuresRetrySilently) {
  RecordingUi ui;
  ErrorTrap trap(ui, "VelAsst", ": BrivoVel.GetResponse");
  Flaky step{3};
  EXPECT_TRUE(trap.run(std::ref(step)));
  EXPECT_EQ(step.calls, 4);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(ErrorTrap, FourthFailureAsksWithTheFourLineMessage) {
  RecordingUi ui;
  ui.answers = {MsgResult::Ignore};
  ErrorTrap trap(ui, "VelAsst", ": BrivoVel.GetResponse");
  Flaky step{100};
  EXPECT_TRUE(trap.run(std::ref(step), 12));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "Error 53: \r\nFile not found\r\nOccurred at line 12\r\n in VelAsst: BrivoVel.GetResponse");
  EXPECT_EQ(ui.boxes[0].title, "VelAsst Error.");
  EXPECT_EQ(ui.boxes[0].buttons, MsgButtons::AbortRetryIgnore);
  EXPECT_EQ(ui.boxes[0].icon, MsgIcon::Exclamation);
}

// After Retry the next failure asks again at once, so calls reaches 5 and two boxes are shown.
TEST(ErrorTrap, RetryRepeatsAndAbortLeaves) {
  RecordingUi ui;
  ui.answers = {MsgResult::Retry, MsgResult::Abort};
  ErrorTrap trap(ui, "VelAsst", ": X.Y");
  Flaky step{100};
  EXPECT_FALSE(trap.run(std::ref(step)));
  EXPECT_EQ(step.calls, 5);
  EXPECT_EQ(ui.boxes.size(), 2u);
}

// The count lives in the trap rather than in one run: two failures of each statement make four, so
// the second run asks.
TEST(ErrorTrap, CountIsPerCallOfTheProcedure) {
  RecordingUi ui;
  ui.answers = {MsgResult::Ignore};
  ErrorTrap trap(ui, "VelAsst", ": X.Y");
  Flaky first{2}, second{2};
  EXPECT_TRUE(trap.run(std::ref(first)));
  EXPECT_TRUE(trap.run(std::ref(second)));  // the fourth failure of this call asks
  EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(ErrorTrap, SkipFailureSwallows) {
  EXPECT_FALSE(skipFailure([] { throw std::runtime_error("x"); }));
  EXPECT_TRUE(skipFailure([] {}));
}
