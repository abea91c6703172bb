// Built-ins that reach the host: MsgBox and InputBox through the UI seam, Rnd and Randomize on
// the engine's generator state, the locale, and the clock functions.
#include <gtest/gtest.h>

#include <cmath>

#include "LibHarness.h"
#include "script/ScriptControl.h"
#include "tests/support/RecordingUi.h"

using namespace script;
using libtest::call;

namespace {

// 3 + 32 + 256 sets the buttons and icon checked below. The recorded box must show the given text
// and title, and the queued No answer returns 7. A box given only text takes the Ok button, the
// title "VBScript" and no icon.
TEST(HostFunctions, MsgBoxGoesThroughTheUiSeam) {
  libtest::TestContext ctx;
  testing_support::RecordingUi ui;
  ctx.ui = &ui;
  ui.answers.push_back(vel::MsgResult::No);
  const Value r =
      call(ctx, "MsgBox", {Value::string("Save?"), Value::number(3 + 32 + 256), Value::string("Vel")});
  EXPECT_EQ(r.asInt(), 7);  // vbNo
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Save?");
  EXPECT_EQ(ui.boxes[0].title, "Vel");
  EXPECT_EQ(ui.boxes[0].buttons, vel::MsgButtons::YesNoCancel);
  EXPECT_EQ(ui.boxes[0].icon, vel::MsgIcon::Question);
  call(ctx, "MsgBox", {Value::string("Hi")});
  EXPECT_EQ(ui.boxes[1].buttons, vel::MsgButtons::Ok);
  EXPECT_EQ(ui.boxes[1].title, "VBScript");
  EXPECT_EQ(ui.boxes[1].icon, vel::MsgIcon::None);
}

// An empty place in an argument list, as in MsgBox "a", , "Vel", takes that argument's default,
// while the arguments given after it still count.
TEST(HostFunctions, OmittedArgumentsTakeTheirDefaults) {
  script::ScriptControl host;
  testing_support::RecordingUi ui;
  host.setUi(&ui);
  host.AddCode("MsgBox \"a\", , \"Vel\"\nr = MsgBox(\"b\", vbYesNo, )\nx = InputBox(\"c\", , \"d\")");
  EXPECT_EQ(host.Error().Number, 0) << host.Error().Description;
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].title, "Vel");
  EXPECT_EQ(ui.boxes[0].buttons, vel::MsgButtons::Ok);
  EXPECT_EQ(ui.boxes[1].title, "VBScript");
  EXPECT_EQ(ui.boxes[1].buttons, vel::MsgButtons::YesNo);
  ASSERT_EQ(ui.prompts.size(), 1u);
}

// InputBox returns the next queued answer and records its prompt. The title and default text
// passed here are not checked.
TEST(HostFunctions, InputBoxGoesThroughTheUiSeam) {
  libtest::TestContext ctx;
  testing_support::RecordingUi ui;
  ctx.ui = &ui;
  ui.inputs.push_back("Ann");
  EXPECT_EQ(
      call(ctx, "InputBox", {Value::string("Name?"), Value::string("Vel"), Value::string("x")}).asString(),
      "Ann");
  ASSERT_EQ(ui.prompts.size(), 1u);
  EXPECT_EQ(ui.prompts[0], "Name?");
}

// Rnd(0) repeats the last number. Calling Rnd(-1) before each Randomize 7 puts the generator in
// the same state, so the first number after each one matches.
TEST(HostFunctions, RndFollowsTheLanguagesSequenceAndRandomizeReseeds) {
  libtest::TestContext ctx;
  EXPECT_FLOAT_EQ(call(ctx, "Rnd", {}).asSingle(), 0.7055475f);
  EXPECT_FLOAT_EQ(call(ctx, "Rnd", {}).asSingle(), 0.533424f);
  EXPECT_FLOAT_EQ(call(ctx, "Rnd", {Value::number(0)}).asSingle(), 0.533424f);
  call(ctx, "Rnd", {Value::number(-1)});
  call(ctx, "Randomize", {Value::number(7)});
  const float a = call(ctx, "Rnd", {}).asSingle();
  call(ctx, "Rnd", {Value::number(-1)});
  call(ctx, "Randomize", {Value::number(7)});
  EXPECT_EQ(call(ctx, "Rnd", {}).asSingle(), a);
  call(ctx, "Randomize", {});  // from the clock: still within [0, 1)
  const float r = call(ctx, "Rnd", {}).asSingle();
  EXPECT_GE(r, 0.0f);
  EXPECT_LT(r, 1.0f);
}

// SetLocale returns the locale it replaces. Called with no argument it goes back to 1033 and
// returns the 2057 set before.
TEST(HostFunctions, LocaleIsKept) {
  libtest::TestContext ctx;
  EXPECT_EQ(call(ctx, "SetLocale", {Value::number(2057)}).asInt(), 1033);
  EXPECT_EQ(call(ctx, "GetLocale", {}).asInt(), 2057);
  EXPECT_EQ(call(ctx, "SetLocale", {}).asInt(), 2057);
  EXPECT_EQ(call(ctx, "GetLocale", {}).asInt(), 1033);
}

// Date is a whole day count, Now falls within that day, Time is a fraction of a day, and Timer is
// seconds since midnight. Timer therefore tracks Time times 86400 within two seconds.
TEST(HostFunctions, ClockFunctionsAgree) {
  libtest::TestContext ctx;
  const double date = call(ctx, "Date", {}).asDouble();
  const double now = call(ctx, "Now", {}).asDouble();
  const double time = call(ctx, "Time", {}).asDouble();
  const float timer = call(ctx, "Timer", {}).asSingle();
  EXPECT_EQ(date, std::floor(date));
  EXPECT_GE(now, date);
  EXPECT_LT(now, date + 1.0001);
  EXPECT_GE(time, 0.0);
  EXPECT_LT(time, 1.0);
  EXPECT_NEAR(timer, time * 86400.0, 2.0);
}

// Too few arguments to Left, or any argument to Now, raises a ScriptError.
TEST(HostFunctions, ArgumentCountsAreChecked) {
  libtest::TestContext ctx;
  EXPECT_THROW(call(ctx, "Left", {Value::string("a")}), ScriptError);
  EXPECT_THROW(call(ctx, "Now", {Value::number(1)}), ScriptError);
}

}  // namespace
