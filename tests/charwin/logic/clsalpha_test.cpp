// Whole-window opacity and the rule that allows it.
#include <gtest/gtest.h>

#include "charwin/logic/clsAlpha.h"

namespace {

// Each override appends one readable entry to calls, so a test can compare the exact order of
// style, opacity and redraw requests; opacities are logged as decimal numbers.
struct RecordingWindow : charwin::LayeredWindow {
  void setLayered(bool on) override { calls.push_back(on ? "layered" : "plain"); }
  void setOpacity(uint8_t opacity) override { calls.push_back("opacity " + std::to_string(opacity)); }
  void redrawAll() override { calls.push_back("redraw"); }
  std::vector<std::string> calls;
};

// Turning transparency off ignores the level it is given: the 40 never appears, and it logs the
// same plain-then-redraw pair as ClearTransparency.
TEST(clsAlpha, SwitchesTheLayeredStyleAndTheOpacity) {
  RecordingWindow window;
  charwin::clsAlpha alpha;
  alpha.SetTransparency(window, true, 120);
  alpha.SetTransparency(window, false, 40);
  alpha.ClearTransparency(window);
  EXPECT_EQ(window.calls,
            (std::vector<std::string>{"layered", "opacity 120", "plain", "redraw", "plain", "redraw"}));
}

// Only the first row is allowed. The last three rows spell the face class in three different
// cases, and each one is refused even with layered windows and a 2-D face.
TEST(TransparencyAllowed, OnlyFor2DFacesOnSystemsWithLayeredWindows) {
  struct Case {
    const char* faceClass;
    bool layered, face3D, allowed;
  };
  const Case cases[] = {
      {"VelFaceAsst.UVelFace", true, false, true}, {"VelFaceAsst.UVelFace", false, false, false},
      {"VelFaceAsst.UVelFace", true, true, false}, {"My.DirectX.Face", true, false, false},
      {"my.directx.face", true, false, false},     {"DIRECTXFACE", true, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(charwin::transparencyAllowed(c.faceClass, c.layered, c.face3D), c.allowed) << c.faceClass;
}

// Levels outside 0 to 255 clamp to the nearer end: -5 gives 0, while 256 and 100000 give 255.
TEST(OpacityFromLevel, ClampsToAByte) {
  const std::pair<long, int> cases[] = {{120, 120}, {255, 255}, {0, 0}, {-5, 0}, {256, 255}, {100000, 255}};
  for (const auto& [level, opacity] : cases) EXPECT_EQ(charwin::opacityFromLevel(level), opacity) << level;
}

}  // namespace
