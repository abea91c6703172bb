// The character window's shell through its real widgets: skin pictures, colours and fonts, the
// layout and region, transparency, dragging and the skin buttons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "charwin/forms/CharWinWindows.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/SkinWidgets.h"
#include "charwin/logic/SkinLayout.h"
#include "core/App.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

// The program's menus and recognition as the window calls them.
class RecordingServices : public core::ProgramMenus, public core::Recognition {
 public:
  // Only the two pop-up calls add to `points`, so its entries line up with those calls alone, not
  // with every entry in `calls`.
  void popUpMainMenu(int x, int y) override { calls.push_back("main menu"), points.push_back(QPoint(x, y)); }
  void popUpAgentSizeMenu(int x, int y) override {
    calls.push_back("size menu"), points.push_back(QPoint(x, y));
  }
  void resetAgentSizeMenu() override { calls.push_back("reset size menu"); }
  // The boolean becomes one of two fixed strings, which the transparency cases compare exactly.
  void setTransparencyMenuVisible(bool visible) override {
    calls.push_back(visible ? "show transparency menu" : "hide transparency menu");
  }
  void checkMaxSizeMenu() override { calls.push_back("max size"); }
  void PauseRec() override { calls.push_back("pause"); }
  void ResumeRec() override { calls.push_back("resume"); }
  void SetupRec() override { calls.push_back("setup"); }
  // Dictation never starts here, so the microphone button's behaviour is tested without any
  // dictation path.
  bool beginDictation() override { return false; }
  void pauseDictation() override {}
  std::vector<std::string> calls;
  std::vector<QPoint> points;
};

class FrmAssTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, not in the order of this list, so `ui` being declared
  // before `app` is what lets `app` receive the recording UI that was already made.
  FrmAssTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    // The program folder path is handed over in the application's code page with a trailing slash,
    // and the skins folder is that path plus "skins/", so skin picture names are resolved inside
    // the temporary folder.
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.shared.SkinsFolder = app.shared.VelDir + "skins/";
    std::filesystem::create_directories(program.path() / "skins");
    app.options.SkinINI = "test.bvp";
    app.options.SkinSize = 1;
    // One object serves as both the menus and the recognition service, so `host.calls` records
    // menu pop-ups and microphone switches in the single order they happened.
    app.services.menus = services;
    app.services.recognition = services;
  }

  // A picture file of one colour in the skins folder.
  void picture(const std::string& name, QSize size, QColor colour) {
    // A single colour fills the whole image, so reading one pixel later is enough to tell which
    // file ended up on a widget.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString((program.path() / "skins" / name).string())));
  }
  // A small skin with its own pictures; `extra` lines come first and so win over the others.
  void writeSkin(const std::string& extra = "") {
    // The file is saved as "Back.png" while the description asks for "back.png", which lets a test
    // check that the picture lookup ignores letter case.
    picture("Back.png", {300, 200}, Qt::darkBlue);
    for (const char* name : {"menu.png", "mic.png", "min.png", "close.png"}) picture(name, {20, 10}, Qt::red);
    // Lines end in CR LF, and the talk alignment value has spaces around it; a later test expects
    // it to read as centred, so the padding must be tolerated. The tests expect colour 255 to give
    // red and 16711680 to give blue.
    program.write("test.bvp",
                  extra +
                      "Type=Skin\r\nSkinPic=back.png\r\nSkinMenuPic=menu.png\r\nSkinMicPic=mic.png\r\n"
                      "SkinMinimizePic=min.png\r\nSkinClosePic=close.png\r\nSkinWidth=300\r\n"
                      "SkinHeight=200\r\nSkinTalkX=10\r\nSkinTalkY=150\r\nSkinTalkWidth=200\r\n"
                      "SkinTalkHeight=20\r\nSkinVelBGColor=255\r\nSkinVelFGColor=16711680\r\n"
                      "SkinVelFontName=DejaVu Serif\r\nSkinTalkAlign=  center \r\n");
  }
  // Only Form_Load runs here and the window is not shown, so tests that need the scaled layout
  // must show it and call ReDrawSkin themselves.
  std::unique_ptr<FrmAss> loaded() {
    auto window = std::make_unique<FrmAss>(app, skin);
    window->Form_Load();
    return window;
  }
  static QColor pixel(const QPixmap& picture) { return picture.toImage().pixelColor(0, 0); }

  testing_support::TempDir program;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
  std::shared_ptr<RecordingServices> services = std::make_shared<RecordingServices>();
  // `host` is declared after `services`, so it binds to an object that already exists; the tests
  // read the recorded calls through it.
  RecordingServices& host = *services;
  // Every window holds this skin by reference, which is why a test can change `skin.Transparency`
  // after loading and see the redraw use the new value.
  skin::SkinData skin;
};

TEST_F(FrmAssTest, EveryControlCarriesItsName) {
  FrmAss window(app, skin);
  EXPECT_EQ(window.objectName(), "FrmAss");
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  for (const char* name :
       {"skinBack", "skinFace", "VelFace", "skinMenu", "skinMic", "skinMinimize", "skinClose", "Command1",
        "skinVel", "skinUser", "skinTalk", "ProgressBar1", "picSize", "imgSizeUp", "imgSizeDown",
        "skinMenuHotspot", "skinMicHotspot", "skinMinimizeHotspot", "skinCloseHotspot"})
    EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
  // The face is a child of the face frame rather than of the window itself.
  EXPECT_EQ(window.VelFace->parentWidget(), window.skinFace);
}

TEST_F(FrmAssTest, LoadsTheBuiltInSkinAtItsSizeAndPlacesItsParts) {
  // No file of this name is written, so loading falls back to the built-in skin, whose background
  // picture is 1200 by 800.
  app.options.SkinINI = "missing.bvp";
  auto window = loaded();
  EXPECT_EQ(window->size(), QSize(600, 400));  // not shown yet: the layout leaves the size alone
  EXPECT_EQ(window->skinVel->geometry(), QRect(265, 115, 320, 134));
  EXPECT_EQ(window->skinUser->geometry(), QRect(265, 57, 319, 47));
  EXPECT_EQ(window->skinTalk->geometry(), QRect(30, 255, 498, 30));
  EXPECT_EQ(window->ProgressBar1->geometry(), QRect(25, 330, 300, 25));
  EXPECT_EQ(window->skinMenuHotspot->geometry(), QRect(9, 8, 62, 18));
  EXPECT_EQ(window->skinBack->picture().size(), QSize(1200, 800));
  EXPECT_FALSE(window->skinMenu->picture().isNull());
  EXPECT_TRUE(window->skinMic->isHidden());
  EXPECT_TRUE(window->ProgressBar1->isHidden());
  EXPECT_EQ(window->skinVel->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(window->skinTalk->palette().color(QPalette::Window), QColor(Qt::black));  // 0 at the first load
  EXPECT_EQ(window->skinVel->font().pointSize(), 12);
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(FrmAssTest, DressesTheWindowWithADescriptionsPicturesColoursAndFonts) {
  writeSkin();
  auto window = loaded();
  EXPECT_EQ(window->size(), QSize(300, 200));
  EXPECT_EQ(pixel(window->skinBack->picture()), QColor(Qt::darkBlue));  // "back.png" found as "Back.png"
  EXPECT_EQ(pixel(window->skinClose->picture()), QColor(Qt::red));
  EXPECT_EQ(window->skinVel->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_EQ(window->skinVel->palette().color(QPalette::Text), QColor(Qt::blue));
  EXPECT_EQ(window->skinVel->font().family(), "DejaVu Serif");
  EXPECT_EQ(window->skinTalk->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(FrmAssTest, AnUnknownAlignmentLeavesTheStatusLineAsItWas) {
  // Because `extra` comes first, "Middle" is the value read, and since it is not a known alignment
  // the status line keeps its left alignment.
  writeSkin("SkinTalkAlign=Middle\r\n");
  auto window = loaded();
  EXPECT_EQ(window->skinTalk->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(FrmAssTest, DefaultInCapitalsUsesEveryBuiltInPictureAndReadsNoFile) {
  // Only the capitalised "DEFAULT" switches every picture to its built-in one, so the menu's
  // "nowhere.png" is never opened and no message box appears.
  writeSkin("SkinPic=DEFAULT\r\nSkinMenuPic=nowhere.png\r\n");
  auto window = loaded();
  EXPECT_EQ(window->skinBack->picture().size(), QSize(1200, 800));
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(FrmAssTest, AMissingPictureGoesThroughTheErrorTrap) {
  // The lowercase "default" is treated as a file name and reported as not found, and the text file
  // gives the invalid picture report. Answering Ignore to both lets loading continue.
  writeSkin("SkinPic=default\r\nSkinMicPic=notapicture.png\r\n");
  program.write("skins/notapicture.png", "plain text");
  ui->answers = {vel::MsgResult::Ignore, vel::MsgResult::Ignore};
  auto window = loaded();
  ASSERT_EQ(ui->boxes.size(), 2u);  // three silent retries, then the report, for each
  EXPECT_NE(ui->boxes[0].text.find("File not found"), std::string::npos);
  EXPECT_NE(ui->boxes[1].text.find("Invalid picture"), std::string::npos);
  EXPECT_NE(ui->boxes[0].text.find("SkinLoader.LoadSkinImages"), std::string::npos);
  EXPECT_EQ(pixel(window->skinClose->picture()), QColor(Qt::red));  // the steps after it ran
}

TEST_F(FrmAssTest, AbortLeavesTheRemainingPicturesAlone) {
  writeSkin("SkinPic=gone.png\r\n");
  // One box appears and loading stops at the first failed picture, so the close button's picture
  // is never set.
  auto window = loaded();  // the recording UI answers Abort
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_TRUE(window->skinClose->picture().isNull());
}

TEST_F(FrmAssTest, APictureNameOutsideTheSkinsFolderIsRefusedForTheBuiltInOne) {
  program.write("secret.png", "");
  // A name that climbs out of the skins folder and an absolute path both fall back to the built-in
  // picture without any box; 124 by 36 is the built-in menu picture's size.
  writeSkin("SkinPic=../secret.png\r\nSkinMenuPic=/etc/passwd\r\n");
  auto window = loaded();
  EXPECT_TRUE(ui->boxes.empty());
  EXPECT_EQ(window->skinBack->picture().size(), QSize(1200, 800));
  EXPECT_EQ(window->skinMenu->picture().size(), QSize(124, 36));
}

TEST_F(FrmAssTest, ShownWindowTakesTheScaledSizeAndFontsFitToTheScreen) {
  app.options.SkinINI = "missing.bvp";
  const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
  // A scale of 10 cannot fit on the screen, so fitSkin lowers it. The test expects the window to
  // write the fitted scale back into the options and to check the maximum size menu only in that
  // case.
  for (float scale : {0.75f, 1.0f, 1.25f, 10.0f}) {
    app.options.SkinSize = scale;
    auto window = loaded();
    window->show();
    window->ReDrawSkin();
    const charwin::SkinFit fit = charwin::fitSkin(skin, scale, screen, QPoint(0, 0));
    SCOPED_TRACE(scale);
    EXPECT_FLOAT_EQ(app.options.SkinSize, fit.scale);
    EXPECT_EQ(window->size(), charwin::scaledSkinSize(skin, fit.scale));
    EXPECT_EQ(window->skinVel->geometry(), charwin::layoutSkin(skin, fit.scale, window->size()).skinVel);
    EXPECT_EQ(window->skinVel->font().pointSize(), charwin::boxFontSize(12, fit.scale, 0));
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "max size"), scale == 10.0f ? 1 : 0);
    // Calls are cleared after each scale, so each count covers only that iteration.
    host.calls.clear();
  }
}

TEST_F(FrmAssTest, RecognitionShowsTheMeterAndShrinksTheStatusFont) {
  app.options.SkinINI = "missing.bvp";
  app.options.SREnabled = true;
  auto window = loaded();
  // With recognition on, the level meter is shown and the status font drops to 10 points.
  EXPECT_FALSE(window->ProgressBar1->isHidden());
  EXPECT_EQ(window->skinTalk->font().pointSize(), 10);
}

TEST_F(FrmAssTest, TheRegionCutsTheTransparencyListOncePerSize) {
  // Each four numbers mark one cut-out. For "0,0,10,10", column 10 is kept but row 10 is cut, so
  // the cut covers x 0 to 9 and y 0 to 10, as the points below check.
  writeSkin("Transparency=0,0,10,10,290,0,300,10\r\n");
  auto window = loaded();
  EXPECT_TRUE(app.shared.RegionMade);
  const QRegion mask = window->mask();
  for (QPoint cut : {QPoint(0, 0), QPoint(9, 10), QPoint(295, 5)})
    EXPECT_FALSE(mask.contains(cut)) << cut.x();
  for (QPoint kept : {QPoint(10, 0), QPoint(0, 11), QPoint(150, 100), QPoint(299, 199)})
    EXPECT_TRUE(mask.contains(kept)) << kept.x() << "," << kept.y();
  // RegionMade is still set, so this redraw keeps the old mask even though the transparency list
  // now says FALSE.
  skin.Transparency = "FALSE";
  window->ReDrawSkin();
  EXPECT_EQ(window->mask(), mask);  // made once until the size changes
  // Clearing the flag makes the next redraw build the region again, now with no cut-outs, so (0,0)
  // becomes part of the window.
  app.shared.RegionMade = false;
  window->ReDrawSkin();
  EXPECT_TRUE(window->mask().contains(QPoint(0, 0)));
}

// Each cut-out ends exactly at its edges: the outermost pixels inside it are cut, the first pixels
// beside it on every side are kept (right and bottom given as the first column and row outside,
// the bottom one row lower).
TEST_F(FrmAssTest, CutOutsEndExactlyAtTheirEdges) {
  writeSkin("Transparency=0,0,10,10,290,0,300,10,100,50,120,60\r\n");
  auto window = loaded();
  ASSERT_EQ(window->size(), QSize(300, 200));
  // QRect built from two corners includes both of them, so these rectangles are the exact pixels
  // expected to be cut: for example 100,50,120,60 becomes x 100 to 119 and y 50 to 60.
  const QRect cuts[] = {QRect(QPoint(0, 0), QPoint(9, 10)), QRect(QPoint(290, 0), QPoint(299, 10)),
                        QRect(QPoint(100, 50), QPoint(119, 60))};
  const QRegion mask = window->mask();
  QRegion expected(0, 0, 300, 200);
  for (const QRect& cut : cuts) {
    expected -= cut;
    for (QPoint inside : {cut.topLeft(), cut.topRight(), cut.bottomLeft(), cut.bottomRight()})
      EXPECT_FALSE(mask.contains(inside)) << inside.x() << "," << inside.y();
    for (QPoint beside : {cut.topLeft() - QPoint(1, 0), cut.topLeft() - QPoint(0, 1),
                          cut.topRight() + QPoint(1, 0), cut.bottomLeft() + QPoint(0, 1),
                          cut.bottomRight() + QPoint(1, 0), cut.bottomRight() + QPoint(0, 1)}) {
      // Neighbours that fall outside the 300 by 200 window, such as those left of x 0 or above y
      // 0, are skipped because no mask can contain them.
      if (window->rect().contains(beside)) {
        EXPECT_TRUE(mask.contains(beside)) << beside.x() << "," << beside.y();
      }
    }
  }
  // Beyond the corner checks, the whole mask must equal the full window minus exactly these
  // rectangles.
  EXPECT_EQ(mask, expected);
}

TEST_F(FrmAssTest, ARegionMadeBeforeShowingCoversTheScaledWindow) {
  writeSkin("Transparency=0,0,10,10,0,0,1,1\r\n");
  app.options.SkinSize = 1.5f;
  auto window = loaded();  // the region is made while the window still has its unscaled size
  window->show();
  window->ReDrawSkin();
  ASSERT_EQ(window->size(), QSize(450, 300));
  // The region was made at 300 by 200 but must reach the far corner of the 450 by 300 window, and
  // the first cut-out grows with the 1.5 scale so that (14,16) still lies inside it.
  EXPECT_TRUE(window->mask().contains(QPoint(449, 299)));
  EXPECT_FALSE(window->mask().contains(QPoint(14, 16)));
}

TEST_F(FrmAssTest, NoLayoutWhileRedrawingIsBlocked) {
  auto window = loaded();
  // While this flag is set, ReDrawSkin leaves the geometry set by hand untouched.
  app.shared.SkinRedrawBlocked = true;
  window->skinVel->setGeometry(1, 2, 3, 4);
  window->ReDrawSkin();
  EXPECT_EQ(window->skinVel->geometry(), QRect(1, 2, 3, 4));
}

TEST_F(FrmAssTest, SetTransAppliesTheLevelOnlyWhereTheFaceAllowsIt) {
  struct Case {
    const char* faceClass;
    bool layered, face3D;
    int level;
    double opacity;
    const char* menu;
  };
  // Each row gives the face class, the layered and 3D flags, the level asked for, the expected
  // opacity and the expected menu call. Level 120 gives 120/255, about 0.47; 400 is capped at 1.0
  // and -3 is raised to 0.0. The mixed-case DirectX class name, a missing layered capability and a
  // 3D face each leave the window opaque and hide the menu.
  const Case cases[] = {
      {"VelFaceAsst.UVelFace", true, false, 120, 120 / 255.0, "show transparency menu"},
      {"VelFaceAsst.UVelFace", true, false, 400, 1.0, "show transparency menu"},
      {"VelFaceAsst.UVelFace", true, false, -3, 0.0, "show transparency menu"},
      {"Some.DiReCtX.Face", true, false, 120, 1.0, "hide transparency menu"},
      {"VelFaceAsst.UVelFace", false, false, 120, 1.0, "hide transparency menu"},
      {"Vel.htr", true, true, 120, 1.0, "hide transparency menu"},
  };
  for (const Case& c : cases) {
    // A new window is made for each case, and the options are set before SetTrans runs.
    FrmAss window(app, skin);
    app.options.FaceClass = c.faceClass;
    app.shared.LayeredAvailable = c.layered;
    app.shared.Face3D = c.face3D;
    host.calls.clear();
    window.SetTrans(c.level);
    EXPECT_NEAR(window.windowOpacity(), c.opacity, 0.01) << c.faceClass << " " << c.level;
    EXPECT_EQ(host.calls, std::vector<std::string>{c.menu}) << c.faceClass;
  }
}

void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  // The global position is mapped from the target, so handlers that work in screen coordinates see
  // a point consistent with the local one; sendEvent delivers the event at once.
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

TEST_F(FrmAssTest, DraggingTheBackgroundMovesTheWindow) {
  auto window = loaded();
  window->move(100, 100);
  window->show();
  const QPoint start = window->pos();
  send(window->skinBack, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_TRUE(window->Dragging);
  send(window->skinBack, QEvent::MouseButtonRelease, {50, 50}, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(window->pos(), start);  // pressed and released without moving
  EXPECT_FALSE(window->Dragging);

  send(window->skinTalk, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  // The local position stays at (5,5) while the global one moves by (30,20), and the window moves
  // by exactly that amount, so the drag follows global positions.
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5),
                   QPointF(window->skinTalk->mapToGlobal(QPoint(5, 5)) + QPoint(30, 20)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->skinTalk, &move);
  EXPECT_EQ(window->pos(), start + QPoint(30, 20));
  send(window->skinTalk, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  EXPECT_TRUE(window->Dragging);  // only the background's release or a move without buttons ends it
  // A move with no buttons held, here over the face, ends the drag.
  send(window->VelFace, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
  EXPECT_FALSE(window->Dragging);
}

TEST_F(FrmAssTest, MenuAndSizeButtonsPopUpTheirMenusJustBelowThemAtAnyScale) {
  for (float scale : {1.0f, 0.75f}) {
    app.options.SkinSize = scale;
    // The flag is cleared so that each new window builds its region for its own scale.
    app.shared.RegionMade = false;
    auto window = loaded();
    window->show();
    window->ReDrawSkin();
    host.calls.clear();
    host.points.clear();
    QTest::mousePress(window->skinMenuHotspot, Qt::LeftButton);
    EXPECT_TRUE(window->skinMenu->isVisible());
    QTest::mouseRelease(window->skinMenuHotspot, Qt::LeftButton);
    EXPECT_FALSE(window->skinMenu->isVisible());
    window->picSize->show();
    QTest::mousePress(window->picSize, Qt::LeftButton);
    // Pictures are compared by cache key, so the button must show the very pixmap held by the down
    // image while pressed and by the up image after release.
    EXPECT_EQ(window->picSize->picture().cacheKey(), window->imgSizeDown->picture().cacheKey());
    QTest::mouseRelease(window->picSize, Qt::LeftButton);
    EXPECT_EQ(window->picSize->picture().cacheKey(), window->imgSizeUp->picture().cacheKey());
    const QRect menu = window->skinMenuHotspot->geometry(), size = window->picSize->geometry();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"main menu", "size menu"}));
    // Each menu is expected at the button's left edge, one pixel below its bottom, mapped to
    // screen coordinates, so it opens just under the button at either scale.
    EXPECT_EQ(host.points,
              (std::vector<QPoint>{window->mapToGlobal(QPoint(menu.left(), menu.bottom() + 1)),
                                   window->mapToGlobal(QPoint(size.left(), size.bottom() + 1))}));
  }
}

TEST_F(FrmAssTest, MinimizeAndCloseButtons) {
  auto window = loaded();
  window->show();
  QTest::mousePress(window->skinCloseHotspot, Qt::LeftButton);
  EXPECT_TRUE(window->skinClose->isVisible());
  // Releasing at (-5,-5), outside the hotspot, hides the pressed picture but does not close the
  // window.
  QTest::mouseRelease(window->skinCloseHotspot, Qt::LeftButton, {}, QPoint(-5, -5));  // released outside
  EXPECT_FALSE(window->skinClose->isVisible());
  EXPECT_TRUE(window->isVisible());
  QTest::mouseClick(window->skinMinimizeHotspot, Qt::LeftButton);
  EXPECT_TRUE(window->windowState() & Qt::WindowMinimized);
  QTest::mouseClick(window->skinCloseHotspot, Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(FrmAssTest, TheMicrophoneButtonSwitchesListeningWhenRecognitionIsOn) {
  app.options.SREnabled = true;
  auto window = loaded();
  window->show();
  // Each press clears dictation mode; the test sets it again before the second press to check that
  // too.
  app.shared.DictationMode = true;
  QTest::mousePress(window->skinMicHotspot, Qt::LeftButton);
  EXPECT_TRUE(window->skinMic->isVisible());
  EXPECT_EQ(window->skinTalk->text(), "Microphone is ON");
  EXPECT_FALSE(app.shared.DictationMode);
  QTest::mouseRelease(window->skinMicHotspot, Qt::LeftButton);
  app.shared.DictationMode = true;
  QTest::mousePress(window->skinMicHotspot, Qt::LeftButton);
  EXPECT_FALSE(window->skinMic->isVisible());
  EXPECT_EQ(window->skinTalk->text(), "Microphone is OFF");
  EXPECT_FALSE(app.shared.DictationMode);
  // The first press resumes recognition and the second pauses it.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"resume", "pause"}));
  window->skinMic->show();
  window->ReDrawSkin();
  EXPECT_TRUE(window->skinMic->isVisible());  // the layout keeps the marker as it was
  // Clicking the marker picture rather than its hotspot changes nothing.
  QTest::mouseClick(window->skinMic, Qt::LeftButton);
  EXPECT_TRUE(window->skinMic->isVisible());
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(FrmAssTest, WithoutRecognitionTheMicrophoneButtonOffersTheOptions) {
  auto window = loaded();
  window->show();
  // The first answer, No, leaves the options closed; the second, Yes, opens them on the speech
  // page.
  ui->answers = {vel::MsgResult::No, vel::MsgResult::Yes};
  QTest::mousePress(window->skinMicHotspot, Qt::LeftButton);
  EXPECT_FALSE(app.shared.OptionsOnSpeechPage);
  EXPECT_TRUE(ui->windows.empty());
  QTest::mousePress(window->skinMicHotspot, Qt::LeftButton);
  EXPECT_TRUE(app.shared.OptionsOnSpeechPage);
  EXPECT_EQ(ui->windows, std::vector<std::string>{vel::window::kFrmOptions1});
  ASSERT_EQ(ui->boxes.size(), 2u);
  EXPECT_EQ(ui->boxes[0].title, "Speech Recognition Setup");
  EXPECT_EQ(ui->boxes[0].buttons, vel::MsgButtons::YesNo);
  EXPECT_EQ(
      ui->boxes[0].text,
      "Before using this function, you must first activate speech recognition in Vel's general options. "
      "Would you like to go to the general options now?");
  EXPECT_FALSE(window->skinMic->isVisible());
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(FrmAssTest, EnterInTheInputBoxPressesTheTalkButton) {
  auto window = loaded();
  window->show();
  QSignalSpy clicked(window->Command1, &QPushButton::clicked);
  window->skinUser->setFocus();
  QTest::keyClicks(window->skinUser, "hello");
  QTest::keyClick(window->skinUser, Qt::Key_Return);
  EXPECT_EQ(clicked.count(), 1);
}

}  // namespace

namespace {

TEST(CharWinWindows, TheDirectoryMakesACharacterWindowDressedInTheSettingsSkin) {
  testing_support::TempDir program;
  core::App app(std::make_shared<testing_support::RecordingUi>());
  app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
  app.options.SkinINI = "default.bvp";
  gui::WindowDirectory directory;
  addCharWinWindows(directory);
  // Nothing is written to the program folder, so the window made from the directory carries the
  // built-in skin's 600 by 400 size.
  std::unique_ptr<QWidget> window = directory.create(vel::window::kFrmAss, {app});
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->objectName(), vel::window::kFrmAss);
  EXPECT_EQ(window->size(), QSize(600, 400));
  EXPECT_FALSE(static_cast<FrmAss*>(window.get())->skinBack->picture().isNull());
}

}  // namespace

// Making the window's kinds of controls ahead leaves no window behind.
TEST(FrmAssWarmUp, LeavesNoWindowBehind) {
  // The list of top-level windows is taken before and after, so any window the warm-up leaves
  // behind would show as a difference.
  const QWidgetList before = QApplication::topLevelWidgets();
  FrmAss::warmUpControls();
  EXPECT_EQ(QApplication::topLevelWidgets(), before);
}
