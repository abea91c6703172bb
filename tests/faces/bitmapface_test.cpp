// The 2-D face's clip table, the steps of its animation tick and the property bag it shares with
// every face.
#include "faces/logic/BitmapFace.h"

#include <gtest/gtest.h>

namespace {

// Overrides showOptions so that Options() appends its text to optionBoxes instead of showing a
// box; the property-bag test below reads it back from there.
class TestFace : public faces::BitmapFace {
 public:
  std::vector<std::string> optionBoxes;
  std::vector<std::string> changes;

 protected:
  void showOptions(const std::string& text) override { optionBoxes.push_back(text); }
};

// Keeps every name passed to PropertyChanged, in order, so a test can check which setters notify
// the site and in what sequence.
struct Site : faces::FaceSite {
  std::vector<std::string> names;
  void PropertyChanged(const std::string& name) override { names.push_back(name); }
};

// The frames and the intervals of `ticks` ticks.
std::pair<std::vector<int>, std::vector<int>> run(faces::BitmapFace& face, int ticks) {
  // Reads interval() after each tick(), so each interval is the one set by the tick just taken,
  // not the 200 a face reports before its first tick.
  std::vector<int> frames, intervals;
  for (int i = 0; i < ticks; ++i) {
    frames.push_back(face.tick());
    intervals.push_back(face.interval());
  }
  return {frames, intervals};
}

// clipOf gives an inclusive frame range. Case and surrounding blanks are ignored ("  happy " is
// 8..14), and an empty or unknown name falls back to NORMAL's 22..28. Some expressions share a
// range: SAD with ANGRY, SURPRISED with HAPPY, and WRITETALK with NORMAL.
TEST(BitmapFace, ClipTable) {
  struct Case {
    const char* expression;
    int start, end;
  } cases[] = {
      {"ANGRY", 43, 49},       {"RUNPROG", 50, 56},    {"SNOOZE", 57, 63},  {"WRITE", 64, 70},
      {"LEARN", 29, 35},       {"HAPPY", 8, 14},       {"SAD", 43, 49},     {"SURPRISED", 8, 14},
      {"NORMAL", 22, 28},      {"ANGRYTALK", 36, 42},  {"HAPPYTALK", 1, 7}, {"SADTALK", 36, 42},
      {"SURPRISEDTALK", 1, 7}, {"NORMALTALK", 15, 21}, {"  happy ", 8, 14}, {"", 22, 28},
      {"WRITETALK", 22, 28},   {"CONFUSED", 22, 28},
  };
  for (const Case& c : cases) {
    const faces::Clip clip = faces::clipOf(c.expression);
    EXPECT_EQ(clip.start, c.start) << c.expression;
    EXPECT_EQ(clip.end, c.end) << c.expression;
  }
}

// Each clip plays from start to end and wraps back to start. A TALK suffix, in any case, ticks at
// 95 ms and anything else at 190. A talking expression without a clip of its own (LEARNTALK,
// RUNPROGtalk) plays NORMAL's frames at the talking speed.
TEST(BitmapFace, FrameAndIntervalSequences) {
  using V = std::vector<int>;
  struct Case {
    const char* expression;
    V frames;
    int interval;
  } cases[] = {
      {"NORMAL", {22, 23, 24, 25, 26, 27, 28, 22, 23}, 190},
      {"HAPPYTALK", {1, 2, 3, 4, 5, 6, 7, 1}, 95},
      {"SADTALK", {36, 37, 38, 39, 40, 41, 42, 36}, 95},
      {"SURPRISED", {8, 9, 10, 11, 12, 13, 14, 8}, 190},
      {"LEARNTALK", {22, 23, 24, 25, 26, 27, 28, 22}, 95},
      {"RUNPROGtalk", {22, 23, 24}, 95},
      {"", {22, 23, 24, 25, 26, 27, 28, 22}, 190},
      {"happy", {8, 9, 10}, 190},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh face, so its first tick picks up the expression and begins at the
    // clip's start frame.
    TestFace face;
    face.setFaceExpression(c.expression);
    auto [frames, intervals] = run(face, static_cast<int>(c.frames.size()));
    EXPECT_EQ(frames, c.frames) << c.expression;
    EXPECT_EQ(intervals, V(c.frames.size(), c.interval)) << c.expression;
  }
}

// The first tick takes up the initial NORMAL clip, so the run starts at 22 rather than continuing
// from some earlier frame.
TEST(BitmapFace, NewExpressionRestartsItsClipOnTheTickThatNoticesIt) {
  TestFace face;
  EXPECT_EQ(face.interval(), 200);  // until the first tick
  EXPECT_EQ(run(face, 3).first, (std::vector<int>{22, 23, 24}));
  face.setFaceExpression("happy");
  EXPECT_EQ(run(face, 2).first, (std::vector<int>{8, 9}));
  face.setFaceExpression("HAPPY");  // the change test is exact: the clip starts again
  EXPECT_EQ(run(face, 2).first, (std::vector<int>{8, 9}));
  face.setFaceExpression("HAPPY");  // the same value again changes nothing
  EXPECT_EQ(run(face, 2).first, (std::vector<int>{10, 11}));
  face.setFaceExpression("NORMALTALK");
  EXPECT_EQ(run(face, 1).first, (std::vector<int>{15}));
  EXPECT_EQ(face.interval(), 95);
  const faces::VelFace& s = face.state();
  EXPECT_EQ(s.CurrentStartFrame, 15);
  EXPECT_EQ(s.CurrentEndFrame, 21);
}

// StopAnimation only turns the timer off. After three ticks the frame is 24, and once
// StartAnimation is called the next tick continues at 25 instead of restarting the clip.
TEST(BitmapFace, StopAndStartKeepTheClip) {
  TestFace face;
  EXPECT_TRUE(face.timerEnabled());
  run(face, 3);
  face.StopAnimation();
  EXPECT_FALSE(face.timerEnabled());
  face.StartAnimation();
  EXPECT_EQ(face.tick(), 25);
}

// Skipped ticks land on the frame the ticks themselves reach, from any frame of the clip and
// across its end.
TEST(BitmapFace, SkippedTicksLandWhereTheTicksWould) {
  // Covers every start offset within a seven-frame clip and skip counts of 0, 1, a whole clip (7)
  // and more than two clips (15), so wrapping past the end is exercised.
  for (const char* expression : {"NORMAL", "HAPPYTALK", "SNOOZE"}) {
    for (int start = 1; start <= 7; ++start) {
      for (int skipped : {0, 1, 2, 5, 6, 7, 15}) {
        TestFace ticked, skipping;
        for (TestFace* face : {&ticked, &skipping}) {
          face->setFaceExpression(expression);
          run(*face, start);
        }
        // Both faces have ticked at least once, so nothing is pending. The prediction therefore
        // comes from the current clip and not from a restart.
        EXPECT_FALSE(skipping.expressionPending());
        // Computed before either face moves on: skipping `skipped` ticks and then ticking once
        // should land where skipped + 1 plain ticks would.
        const int16_t expected = skipping.frameAfter(skipped + 1);
        run(ticked, skipped);
        skipping.skipTicks(skipped);
        EXPECT_EQ(ticked.tick(), expected) << expression << " " << start << " " << skipped;
        EXPECT_EQ(skipping.tick(), expected) << expression << " " << start << " " << skipped;
      }
    }
  }
  // An expression counts as pending from construction until the first tick, and again after every
  // setFaceExpression.
  TestFace face;
  EXPECT_TRUE(face.expressionPending());  // the first tick
  face.tick();
  EXPECT_FALSE(face.expressionPending());
  face.setFaceExpression("happy");
  EXPECT_TRUE(face.expressionPending());
}

// BackColor and Transparent still notify the site when set, yet read back as 0 and false.
TEST(FaceControl, MembersAndPropertyBag) {
  TestFace face;
  Site site;
  face.setSite(&site);
  face.setFaceExpression("happytalk");
  EXPECT_EQ(face.FaceExpression(), "happytalk");
  face.setBackColor(0x123456);
  face.setTransparent(true);
  EXPECT_EQ(face.BackColor(), 0u);
  EXPECT_FALSE(face.Transparent());
  face.Speak("hello");
  face.MouthPos("3");
  face.Options();
  EXPECT_EQ(face.optionBoxes, std::vector<std::string>{"This face has no advanced options."});
  EXPECT_EQ(site.names, (std::vector<std::string>{"FaceExpression", "BackColor", "Transparent"}));
  EXPECT_THROW(face.LoadEngine("", ""), vel::VelError);

  // Only values that differ from their defaults are written: here the expression and the scale
  // width, which makes two entries.
  faces::PropertyBag bag;
  face.setScaleWidth(1875);
  face.WriteProperties(bag);
  EXPECT_EQ(bag.size(), 2u);  // values at their defaults are not stored
  TestFace reloaded;
  reloaded.ReadProperties(bag);
  // The expression is upper-cased when it is read back from the bag.
  EXPECT_EQ(reloaded.FaceExpression(), "HAPPYTALK");
  EXPECT_EQ(reloaded.ScaleWidth(), 1875);

  // An empty bag leaves every default in place: a 4860 by 6465 scale, silver back colour and
  // NORMAL.
  TestFace empty;
  empty.ReadProperties(faces::PropertyBag());
  EXPECT_EQ(empty.ScaleWidth(), 4860);
  EXPECT_EQ(empty.ScaleHeight(), 6465);
  EXPECT_EQ(empty.surface().BackColor, 0xC0C0C0);
  EXPECT_EQ(empty.FaceExpression(), "NORMAL");
}

}  // namespace
