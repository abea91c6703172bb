// The tray icon's animation run, the task-bar test and the compact menu window's visibility rule.
#include <gtest/gtest.h>

#include <stdexcept>

#include "controller/logic/MenuModeWindow.h"
#include "controller/logic/TrayAnimation.h"
#include "controller/logic/clsTaskBar.h"
#include "tests/controller/logic/TrayFixture.h"

namespace {

using controller::TrayAnimationStep;
using controller::TrayIconKind;

// One run is six ticks: side icons shown for 1000 each, alternating with the form icon for 500.
// Only the last step carries the true flag, and after it frame() is back at 0.
TEST(TrayAnimation, OneRunAndARestart) {
  const TrayIconKind L = TrayIconKind::Left, F = TrayIconKind::Form, R = TrayIconKind::Right;
  const std::vector<TrayAnimationStep> run = {
      {L, 1000, false}, {F, 500, false}, {R, 1000, false}, {F, 500, false}, {L, 1000, false}, {F, 500, true},
  };
  controller::TrayAnimation animation;
  animation.start();
  std::vector<TrayAnimationStep> seen;
  for (size_t i = 0; i < run.size(); ++i) seen.push_back(animation.tick());
  EXPECT_EQ(seen, run);
  EXPECT_EQ(animation.frame(), 0);

  // A restart in the middle of a run begins again at the first frame.
  animation.tick();
  animation.tick();
  // start() called mid-run discards the two frames already ticked.
  animation.start();
  EXPECT_EQ(animation.tick(), run[0]);
}

using tray_test::TrayTest;

TEST_F(TrayTest, TaskbarExists) {
  // A probe returning true gives 1. A false probe, or none at all, gives 0.
  EXPECT_EQ(clsTaskBar([] { return true; }).TaskbarExists(app), 1);
  EXPECT_EQ(clsTaskBar([] { return false; }).TaskbarExists(app), 0);
  EXPECT_EQ(clsTaskBar(nullptr).TaskbarExists(app), 0);
  ui->answers = {vel::MsgResult::Ignore};
  // A probe that throws raises the error box naming clsTaskBar.TaskbarExists. After the Ignore
  // answer the result is 0.
  EXPECT_EQ(clsTaskBar([]() -> bool { throw std::runtime_error("no display"); }).TaskbarExists(app), 0);
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find(": clsTaskBar.TaskbarExists"), std::string::npos);
}

// Taking the flags by position: Hide when the first is set and either the second is set or both
// the third and fourth are. Show when the first is clear and neither of those holds. Otherwise
// None.
TEST(MenuModeWindow, HidesWhileTheCharacterWindowOrOptionsAreShown) {
  using controller::MenuModeChange;
  struct Row {
    controller::MenuModeSight sight;
    MenuModeChange change;
  } rows[] = {
      {{false, false, false, false}, MenuModeChange::Show},
      {{true, false, false, false}, MenuModeChange::None},
      {{true, true, false, false}, MenuModeChange::Hide},
      {{true, false, true, true}, MenuModeChange::Hide},
      {{true, false, true, false}, MenuModeChange::None},  // loaded but hidden
      {{true, false, false, true}, MenuModeChange::None},  // shown flag without the loaded flag
      {{false, true, true, true}, MenuModeChange::None},
      {{false, false, true, false}, MenuModeChange::Show},
  };
  for (const Row& row : rows) EXPECT_EQ(controller::tmrCheckWindowsChange(row.sight), row.change);
}

}  // namespace
