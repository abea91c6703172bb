// The skin layout: fitting, every part's rectangle, font sizes and the see-through rectangles.
#include <gtest/gtest.h>

#include "base/VelError.h"
#include "charwin/logic/SkinLayout.h"

namespace {

using skin::SkinData;

// One row of expected results per scale: each part's rectangle, plus picSize and Command1 as
// points.
struct LayoutCase {
  float scale;
  QRect menu, mic, close, minimize, vel, user, talk, meter, face;
  QPoint picSize, command1;
};

// At every scale the back covers the whole scaled window, and VelFace is the face area's size
// placed at the origin. Command1 equals the top-left of the Vel box, and picSize is the face
// area's corner plus 2. Sizes grow with the scale: the menu is 62x18 at 1 and 124x36 at 2.
TEST(LayoutSkin, PlacesEveryPartOfTheBuiltInSkin) {
  const LayoutCase cases[] = {
      {0.75f,
       {7, 6, 47, 14},
       {332, 272, 78, 28},
       {408, 6, 32, 14},
       {371, 6, 32, 14},
       {199, 86, 240, 101},
       {199, 43, 239, 35},
       {23, 191, 373, 23},
       {19, 248, 225, 19},
       {25, 42, 146, 145},
       {27, 44},
       {199, 86}},
      {1.0f,
       {9, 8, 62, 18},
       {443, 363, 104, 37},
       {544, 8, 43, 18},
       {495, 8, 43, 18},
       {265, 115, 320, 134},
       {265, 57, 319, 47},
       {30, 255, 498, 30},
       {25, 330, 300, 25},
       {33, 56, 195, 193},
       {35, 58},
       {265, 115}},
      {1.5f,
       {14, 12, 93, 27},
       {665, 545, 156, 56},
       {816, 12, 65, 27},
       {743, 12, 65, 27},
       {397, 173, 481, 201},
       {397, 85, 480, 72},
       {44, 383, 748, 45},
       {38, 495, 450, 38},
       {50, 84, 293, 290},
       {52, 86},
       {397, 173}},
      {2.0f,
       {18, 16, 124, 36},
       {886, 726, 208, 74},
       {1088, 16, 86, 36},
       {990, 16, 86, 36},
       {528, 230, 642, 268},
       {528, 112, 640, 96},
       {58, 510, 998, 60},
       {50, 660, 600, 50},
       {66, 112, 390, 386},
       {68, 114},
       {528, 230}},
  };
  for (const LayoutCase& c : cases) {
    const QSize window = charwin::scaledSkinSize(skin::SkinData(), c.scale);
    const charwin::SkinRects r = charwin::layoutSkin(skin::SkinData(), c.scale, window);
    SCOPED_TRACE(c.scale);
    EXPECT_EQ(r.skinBack, QRect(QPoint(0, 0), window));
    EXPECT_EQ(r.skinMenu, c.menu);
    EXPECT_EQ(r.skinMic, c.mic);
    EXPECT_EQ(r.skinClose, c.close);
    EXPECT_EQ(r.skinMinimize, c.minimize);
    EXPECT_EQ(r.skinVel, c.vel);
    EXPECT_EQ(r.skinUser, c.user);
    EXPECT_EQ(r.skinTalk, c.talk);
    EXPECT_EQ(r.ProgressBar1, c.meter);
    EXPECT_EQ(r.skinFace, c.face);
    EXPECT_EQ(r.VelFace, QRect(QPoint(0, 0), c.face.size()));
    EXPECT_EQ(r.picSize, c.picSize);
    EXPECT_EQ(r.Command1, c.command1);
  }
}

// A meter width or height of zero or less gets no rectangle of its own. The meter then sits at
// 30,285, directly under the 30-pixel talk box, with the same left edge, the same 498 width and a
// height of 10. The talk box does not move.
TEST(LayoutSkin, AMeterWithoutItsOwnRectangleTakesTheStatusLinesBottomQuarter) {
  for (auto [width, height] : {std::pair{0, 25}, std::pair{300, 0}, std::pair{-1, -1}}) {
    skin::SkinData skin;
    skin.SkinVolWidth = static_cast<int16_t>(width);
    skin.SkinVolHeight = static_cast<int16_t>(height);
    const charwin::SkinRects r = charwin::layoutSkin(skin, 1, QSize(600, 400));
    EXPECT_EQ(r.ProgressBar1, QRect(30, 285, 498, 10));
    EXPECT_EQ(r.skinTalk, QRect(30, 255, 498, 30));
  }
}

// Scale 2 is too wide for a 1024 screen, so it is lowered to 1024 / 600, moved to 0,0 and fitted
// in two passes. A window off the right or bottom edge keeps its scale and moves to 0,0. A window
// off the left edge is left where it is.
TEST(FitSkin, LowersTheScaleAndMovesTheWindowWhereNeeded) {
  struct Case {
    const char* why;
    float scale;
    QSize screen;
    QPoint position;
    float fitted;
    QPoint at;
    bool moved, maxSize, failed;
    int passes;
  };
  const Case cases[] = {
      {"fits", 1, {1024, 768}, {100, 50}, 1, {100, 50}, false, false, false, 1},
      {"too large", 2, {1024, 768}, {100, 50}, 1024.0f / 600, {0, 0}, true, true, false, 2},
      {"off the right edge", 1, {1024, 768}, {1024, 10}, 1, {0, 0}, true, false, false, 2},
      {"off the bottom edge", 1, {1024, 768}, {5, 900}, 1, {0, 0}, true, false, false, 2},
      {"left of the screen stays", 1, {1024, 768}, {-300, 10}, 1, {-300, 10}, false, false, false, 1},
  };
  for (const Case& c : cases) {
    const charwin::SkinFit fit = charwin::fitSkin(skin::SkinData(), c.scale, c.screen, c.position);
    SCOPED_TRACE(c.why);
    EXPECT_FLOAT_EQ(fit.scale, c.fitted);
    EXPECT_EQ(fit.position, c.at);
    EXPECT_EQ(fit.moved, c.moved);
    EXPECT_EQ(fit.maxSizeChecked, c.maxSize);
    EXPECT_EQ(fit.failed, c.failed);
    EXPECT_EQ(fit.passes, c.passes);
  }
}

// The fitted scale of about 1.707 gives a 1024x683 window. That scale lies between the 1.6 and
// 1.75 thresholds, so a 12-point box font becomes 16.
TEST(FitSkin, BuiltInSkinAtScaleTwoOnA1024By768Screen) {
  const charwin::SkinFit fit = charwin::fitSkin(skin::SkinData(), 2, {1024, 768}, {300, 200});
  EXPECT_EQ(charwin::scaledSkinSize(skin::SkinData(), fit.scale), QSize(1024, 683));
  EXPECT_EQ(charwin::boxFontSize(12, fit.scale, 0), 16);
}

// For a 12-point font, scale 0.5 gives 8, 1 gives 12, 1.5 gives 15, 1.6 to 1.75 give 16, and 2 to
// 10 give 18. A 13-point font at 1.6 gives 18 instead. A scale past every threshold, such as 10.5,
// returns the third argument.
TEST(BoxFontSize, FollowsTheLastThresholdTheScaleDoesNotExceed) {
  struct Case {
    int f;
    float scale;
    int size;
  };
  const Case cases[] = {{12, 10, 18},    {12, 2, 18},    {12, 1.75f, 16}, {12, 1.6f, 16},
                        {13, 1.6f, 18},  {12, 1.5f, 15}, {12, 1.25f, 13}, {12, 1, 12},
                        {12, 0.75f, 10}, {12, 0.5f, 8},  {12, 10.5f, 99}};
  for (const Case& c : cases)
    EXPECT_EQ(charwin::boxFontSize(c.f, c.scale, 99), c.size) << c.f << " at " << c.scale;
}

// With a box font of 16, the talk font is 2 smaller (14), matching the skin's 12 and 10. With
// recognition on it is 2 smaller again (12).
TEST(TalkFontSize, FollowsTheBoxesAndShrinksWithRecognition) {
  skin::SkinData skin;
  skin.SkinFontSize = 12;
  skin.SkinTalkFontSize = 10;
  EXPECT_EQ(charwin::talkFontSize(skin, 16, false), 14);
  EXPECT_EQ(charwin::talkFontSize(skin, 16, true), 12);
}

// Cut-outs as left, top, right and bottom, right and bottom being the first column and row outside.
QRect edges(int left, int top, int right, int bottom) {
  // QRect's bottom-right corner is inclusive, so the outside column and row are taken back by one.
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Numbers come in groups of four: right is multiplied by the scale, and bottom has one added
// before scaling, so 10 at scale 2 becomes 22. A short last group is filled with zeros. A group
// starting at -700 ends the list. Tokens are read by their leading digits, so "10x" is 10 and
// "junk" is 0.
TEST(SkinCutOuts, CutsTheTransparencyListAtTheScale) {
  struct Case {
    const char* list;
    float scale;
    std::vector<QRect> cuts;
  };
  const Case cases[] = {
      {"FALSE", 1, {}},
      {"0,0,9,9", 1, {}},
      {"0,0,10,10,590,0,600,10", 1, {edges(0, 0, 10, 11), edges(590, 0, 600, 11)}},
      {"0,0,10,10,590,0,600,10", 2, {edges(0, 0, 20, 22), edges(1180, 0, 1200, 22)}},
      {"1,1,3,3,5,6,7,8", 0.75f, {edges(0, 0, 3, 3), edges(3, 4, 6, 7)}},
      {"0,0,10,10,-1000", 0.5f, {edges(0, 0, 5, 6), edges(-500, 0, 0, 1)}},
      {"0,0,10,10,20,30", 1, {edges(0, 0, 10, 11), edges(20, 30, 0, 1)}},
      {"0,0,10,10,-700,0,5,5,20,20,30,30", 1, {edges(0, 0, 10, 11)}},
      {"0,0,10x,10 ,junk,0,8,8", 1, {edges(0, 0, 10, 11), edges(0, 0, 8, 9)}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(charwin::skinCutOuts(c.list, c.scale), c.cuts) << c.list << " at " << c.scale;
}

// Scaled edges must fit 16 bits: 40000 is too large, and so is 20000 doubled.
TEST(SkinCutOuts, AnEdgeBeyond16BitsOverflows) {
  EXPECT_THROW(charwin::skinCutOuts("0,0,40000,10", 1), vel::VelError);
  EXPECT_THROW(charwin::skinCutOuts("0,0,20000,10", 2), vel::VelError);
}

}  // namespace
