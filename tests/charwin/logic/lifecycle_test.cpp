// The character window's load, activation, close and unload, its saved placement and its small
// rules (keeping on the screen, the fade, the opacity, the face colour, the 3-D engine id).
#include "charwin/logic/VelPos.h"
#include "charwin/logic/WindowRules.h"
#include "platform/win/modRegistry.h"
#include "tests/charwin/logic/CharWindowFixture.h"

namespace {

using Lifecycle = CharWindowTest;

// Writes one raw value into the "VelPos" section, so a test can plant values that savePlacement
// would not produce, such as twips that are not whole pixels or a WindowState on its own.
void saveVelPos(const char* key, const char* value) {
  modRegistry::SaveRegSetting(core::kApplicationKey, "VelPos", key, value);
}

// The cases mark the edges on a 1280 x 1024 screen. On the right, 1271 px (19065 twips) is kept
// and 1272 px (19080 twips) is off, past 19200 - 128 = 19072. On the bottom, 1016 px (15240 twips)
// is off, past 15360 - 128. On the left, -480 is kept and -481 is off. At the top, -200 is kept
// and -201 is off.
TEST(WindowRules, OffScreen) {
  const QSize screen(1280, 1024);
  const std::pair<QRect, bool> cases[] = {
      {{0, 0, 600, 400}, false},    {{1271, 0, 600, 400}, false},  // 19065 twips, just inside 19200 - 128
      {{1272, 0, 600, 400}, true},  {{0, 1016, 600, 400}, true},
      {{-480, 0, 600, 400}, false},  // exactly 80 % off the left
      {{-481, 0, 600, 400}, true},  {{0, -201, 600, 400}, true},
      {{0, -200, 600, 400}, false},
  };
  for (const auto& [window, off] : cases)
    EXPECT_EQ(charwin::offScreen(window, screen), off) << window.x() << "," << window.y();
}

// Levels step down by 15 from the parsed start and stop before dropping under 15. From 255 that
// gives 17 levels, 255 down to 15. From 100 it stops at 25, because 10 would be too low. A start
// below 15, or text that parses as no number, gives no levels. Trailing letters are ignored, so
// "30xyz" gives 30 and 15.
TEST(WindowRules, FadeLevels) {
  EXPECT_EQ(charwin::fadeLevels("255").size(), 17u);
  EXPECT_EQ(charwin::fadeLevels("255").back(), 15);
  EXPECT_EQ(charwin::fadeLevels("100"), (std::vector<int>{100, 85, 70, 55, 40, 25}));
  for (const char* none : {"10", "abc", "", "-40"}) EXPECT_TRUE(charwin::fadeLevels(none).empty()) << none;
  EXPECT_EQ(charwin::fadeLevels("30xyz"), (std::vector<int>{30, 15}));
}

// Empty text means fully opaque (255) and surrounding spaces are allowed. Unlike fadeLevels,
// trailing letters make the value invalid, as does anything outside 0 to 255.
TEST(WindowRules, Opacity) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"255", 255},
      {"", 255},
      {"0", 0},
      {" 120 ", 120},
      {"256", std::nullopt},
      {"-1", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
  };
  for (const auto& [text, alpha] : cases) EXPECT_EQ(charwin::opacityOf(text), alpha) << text;
}

// Nine digits are read as three three-digit parts, each clamped to 255, so "999" becomes 255.
// Empty text gives black, and "12" gives 12, 0, 12.
TEST(WindowRules, BackgroundColour) {
  using charwin::Rgb;
  const std::pair<const char*, std::optional<Rgb>> cases[] = {
      {"048096255", Rgb{48, 96, 255}},
      {"999000128", Rgb{255, 0, 128}},
      {"", Rgb{0, 0, 0}},
      {"12", Rgb{12, 0, 12}},
  };
  for (const auto& [text, colour] : cases) EXPECT_EQ(charwin::backgroundOf(text), colour) << text;
}

// A braced id comes back without its braces. A HKEY_LOCAL_MACHINE path is looked up through
// clsidAt and the found id is returned without braces. A path that is not found, or empty input,
// gives an empty id.
TEST(WindowRules, FaceEngineId) {
  // Answers only the one token path, with a braced id; every other key gives an empty string.
  auto clsidAt = [](const std::string& key) -> std::string {
    return key == "SOFTWARE\\Voices\\Tokens\\Anna" ? "{1234-ABCD}" : "";
  };
  const std::pair<const char*, const char*> cases[] = {
      {"{5678-EF}", "5678-EF"},
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Voices\\Tokens\\Anna", "1234-ABCD"},
      {"hkey_local_machine\\SOFTWARE\\Missing", ""},
      {"", ""},
  };
  for (const auto& [id, expected] : cases) EXPECT_EQ(charwin::faceEngineId(id, clsidAt), expected) << id;
}

// Placement is kept in twips at 15 per pixel: 100 becomes 1500, 600 becomes 9000, and read()
// divides back. A stored 1507 is 100.47 px, which rounds to 100.
TEST_F(Lifecycle, PlacementIsStoredInTwips) {
  charwin::VelPos::savePlacement(QRect(100, 50, 600, 400), 1);
  for (auto [key, value] : {std::pair{"Left", "1500"},
                            {"Top", "750"},
                            {"Width", "9000"},
                            {"Height", "6000"},
                            {"WindowState", "1"}})
    EXPECT_EQ(modRegistry::GetRegSetting(core::kApplicationKey, "VelPos", key), value) << key;
  const charwin::SavedPlacement back = charwin::VelPos::read();
  EXPECT_EQ(back.rect, QRect(100, 50, 600, 400));
  EXPECT_EQ(back.windowState, 1);
  // Twips of an earlier installation that are no whole pixels round to the nearest one.
  saveVelPos("Left", "1507");
  EXPECT_EQ(charwin::VelPos::read().rect.left(), 100);
}

// While the wizard runs, loading asks only for an unload and never marks the window loaded.
TEST_F(Lifecycle, LoadWhileTheWizardRunsUnloadsAtOnce) {
  app.shared.WizardRunning = true;
  logic.Form_Load();
  EXPECT_EQ(log, charwin_fakes::Log{"unload"});
  EXPECT_FALSE(app.shared.CharWindowLoaded);
}

// Every load runs the three skin steps, then the placement, the background and the face. With
// nothing saved, the window moves to 0,0 and keeps its 600x400 size. State 1 sets the state and
// then moves to the saved rectangle. State 2 sets the state and skips the move.
TEST_F(Lifecycle, LoadStepsInOrder) {
  struct Case {
    const char* state;  // saved "WindowState"; null: nothing saved
    charwin_fakes::Log placement;
  } cases[] = {
      {nullptr, {"move 0,0 600x400"}},  // nothing saved: top-left corner, the size kept
      {"1", {"state 1", "move 100,50 600x400"}},
      {"2", {"state 2"}},
  };
  for (const Case& c : cases) {
    // Each case starts from empty settings, so a placement saved by an earlier case cannot leak
    // into the next one.
    testing_support::ScopedConfigHome fresh;
    if (c.state) {
      charwin::VelPos::savePlacement(QRect(100, 50, 600, 400), 0);
      saveVelPos("WindowState", c.state);
    }
    log.clear();
    logic.Form_Load();
    charwin_fakes::Log expected{"LoadSkinData", "LoadSkinImages", "ReDrawSkin"};
    expected.insert(expected.end(), c.placement.begin(), c.placement.end());
    expected.insert(expected.end(), {"background 48,96,255", "embed VelFaceAsst.UVelFace"});
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(app.shared.CharWindowLoaded);
  }
}

// A class the host cannot create is still embedded, but both face timers end up off. The agent
// option creates the agent instead of embedding. noFace creates nothing and stops both timers. A
// name ending in HTR, in either case, embeds the Haptek face, then loads the engine and then the
// face file from CharactersFolder. A failed engine load only sets FaceEngineFailed and shows no
// message box.
TEST_F(Lifecycle, WhichFaceIsCreated) {
  struct Case {
    const char* faceClass;
    bool agent, noFace, engineLoads;
    charwin_fakes::Log faceSteps;
    bool engineFailed;
    bool faceTimers = true;  // the expression and keep-animating timers run
  } cases[] = {
      {"VelFaceAsst.UVelFace", false, false, true, {"embed VelFaceAsst.UVelFace"}, false},
      {"Unknown.Face", false, false, true, {"embed Unknown.Face"}, false, false},
      {"VelFaceAsst.UVelFace", true, false, true, {"CreateAgent"}, false},
      {"VelFaceAsst.UVelFace", false, true, true, {}, false, false},
      {"Sara.HTR",
       false,
       false,
       true,
       {"embed VelHaptek.HaptekFace", "LoadEngine ABC-123|Mbrola Voice", "LoadFace /chars/Sara.HTR"},
       false},
      {"Sara.htr",
       false,
       false,
       false,
       {"embed VelHaptek.HaptekFace", "LoadEngine ABC-123|Mbrola Voice", "LoadFace /chars/Sara.htr"},
       true},
  };
  app.shared.CharactersFolder = "/chars/";
  // Makes "Unknown.Face" a class the host cannot create, for the second case.
  host.knownFaces.erase("Unknown.Face");
  for (const Case& c : cases) {
    app.options.FaceClass = c.faceClass;
    app.options.AgentChar = c.agent;
    // Reset on every pass, because only the case whose engine fails sets it.
    app.shared.FaceEngineFailed = false;
    logic.setNoFace(c.noFace);
    host.faceObject.reset();
    host.engineLoads = c.engineLoads;
    log.clear();
    // Both timers start on, so the check after the load shows whether Form_Load switched them off.
    for (charwin::Timer t : {charwin::Timer::Face, charwin::Timer::KeepAnimating}) host.timers[t] = true;
    logic.Form_Load();
    // After the skin (3 steps), the placement and the background.
    EXPECT_EQ(charwin_fakes::Log(log.begin() + 5, log.end()), c.faceSteps) << c.faceClass;
    EXPECT_EQ(app.shared.FaceEngineFailed, c.engineFailed) << c.faceClass;
    EXPECT_EQ(host.timerEnabled(charwin::Timer::Face), c.faceTimers) << c.faceClass;
    EXPECT_EQ(host.timerEnabled(charwin::Timer::KeepAnimating), c.faceTimers) << c.faceClass;
  }
  EXPECT_TRUE(ui->boxes.empty());
}

// Both activations log the same steps, so the help offer is spoken each time. The opacity comes
// from the saved "Transparency" because layered windows are available, and "topmost" comes from
// AlwaysOnTop. Activation also clears the idle ticks and the hourglass.
TEST_F(Lifecycle, ActivationStepsAndHelpOffer) {
  host.embedFace("VelFaceAsst.UVelFace");
  app.shared.LayeredAvailable = true;
  app.options.AlwaysOnTop = true;
  app.shared.PendingHelpProgram = "Notes";
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Transparency", "200");
  speechInput.IdleTicks = 30;
  for (int activation = 0; activation < 2; ++activation) {
    log.clear();
    logic.Form_Activate();
    const std::string offer =
        "Would you like help with the program Notes?  If so please enter your question.  If you don't want help "
        "please say \"NO\"";
    EXPECT_EQ(log,
              (charwin_fakes::Log{"opacity 200", "move 100,100 600x400", "StartAnimation",
                                  "background 48,96,255", "topmost", "ReDrawSkin", "SpeakVel " + offer}));
    EXPECT_EQ(host.vel, offer);
  }
  EXPECT_EQ(host.intervals[charwin::Timer::Timer1], 1556);
  EXPECT_EQ(host.caption, "Ann talking to Vel");
  EXPECT_EQ(speechInput.IdleTicks, 0);
  EXPECT_FALSE(host.hourglass);
}

// A window at x 1500 counts as off the screen here. Activation first moves it to 0,0 with its own
// 300x200 size, then makes the usual move to the 600x400 placement.
TEST_F(Lifecycle, ActivationMovesAWindowFarOffTheScreenHome) {
  host.geometry = QRect(1500, 300, 300, 200);
  logic.Form_Activate();
  EXPECT_EQ(logged("move"), (charwin_fakes::Log{"move 0,0 300x200", "move 0,0 600x400"}));
  // A bad "Transparency" value only skips the opacity step; nothing else fails.
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Transparency", "300");
  app.shared.LayeredAvailable = true;
  log.clear();
  logic.Form_Activate();
  // "300" is outside 0 to 255, so opacityOf gives nothing and no opacity is set.
  EXPECT_TRUE(logged("opacity").empty());
  EXPECT_TRUE(ui->boxes.empty());
}

// Closing stops the animation and removes the face and the agent size menu. It then fades from the
// saved 40 down in steps of 15 (40, 25) before unloading recognition and releasing. It clears the
// shared flags and saves the placement with state 1.
TEST_F(Lifecycle, CloseAndUnload) {
  host.embedFace("VelFaceAsst.UVelFace");
  app.shared.Speaking = true;
  app.shared.LayeredAvailable = true;
  app.shared.RegionMade = true;
  app.shared.CharWindowLoaded = true;
  host.geometry = QRect(10, 20, 600, 400);
  host.state = 1;
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Transparency", "40");
  log.clear();
  logic.Form_QueryUnload();
  logic.Form_Unload();
  EXPECT_EQ(log, (charwin_fakes::Log{"StopAnimation", "deleteFace", "resetAgentSizeMenu", "opacity 40",
                                     "opacity 25", "deleteFace (empty)", "unloadSR", "release"}));
  EXPECT_FALSE(app.shared.Speaking);
  EXPECT_FALSE(app.shared.RegionMade);
  EXPECT_FALSE(app.shared.CharWindowLoaded);
  EXPECT_FALSE(app.shared.SkinRedrawBlocked);
  EXPECT_EQ(charwin::VelPos::read().windowState, 1);
  EXPECT_EQ(charwin::VelPos::read().rect, QRect(10, 20, 600, 400));
}

// At 255 a fade would normally run, but a shaped skin (a transparency list) or a hidden window
// skips it.
TEST_F(Lifecycle, NoFadeForAShapedSkinOrAHiddenWindow) {
  modRegistry::SaveRegSetting(core::kApplicationKey, "Config", "Transparency", "255");
  app.shared.LayeredAvailable = true;
  host.transparencyList = "0,0,10,10;20,20,30,30";
  logic.Form_Unload();
  host.transparencyList.clear();
  host.visible = false;
  logic.Form_Unload();
  EXPECT_TRUE(logged("opacity").empty());
}

// Deactivation saves the current rectangle with window state 0.
TEST_F(Lifecycle, DeactivationSavesThePosition) {
  host.geometry = QRect(30, 40, 600, 400);
  logic.Form_Deactivate();
  EXPECT_EQ(charwin::VelPos::read().rect, QRect(30, 40, 600, 400));
  EXPECT_FALSE(charwin::VelPos::read().windowState);
}

// The timer switches itself off as it asks for the unload, so the unload is requested only once.
TEST_F(Lifecycle, UnloaderClosesTheWindowOnce) {
  host.timers[charwin::Timer::Unloader] = true;
  logic.Unloader_Timer();
  EXPECT_FALSE(host.timerEnabled(charwin::Timer::Unloader));
  EXPECT_EQ(log, charwin_fakes::Log{"unload"});
}

}  // namespace
