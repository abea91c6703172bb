// The character window's shape on a real X server: the see-through rectangles of the skin let the
// desktop show through, the rest of the window is drawn.
#include <gtest/gtest.h>
#include <signal.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include "base/Encoding.h"
#include "charwin/forms/FrmAss.h"
#include "core/App.h"
#include "gui/LayeredWindows.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

TEST(FrmAssOnX11, TheTransparencyListCutsTheWindowOnTheScreen) {
  testing_support::TempDir program;
  core::App app(std::make_shared<testing_support::RecordingUi>());
  app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
  app.shared.SkinsFolder = app.shared.VelDir + "skins/";
  std::filesystem::create_directories(program.path() / "skins");
  QImage back(200, 100, QImage::Format_RGB32);
  back.fill(QColor(0, 200, 0));
  ASSERT_TRUE(back.save(QString::fromStdString((program.path() / "skins" / "back.png").string())));
  program.write("shape.bvp",
                "SkinPic=back.png\r\nSkinWidth=200\r\nSkinHeight=100\r\nSkinTalkX=10\r\nSkinTalkY=80\r\n"
                "SkinTalkWidth=20\r\nSkinTalkHeight=8\r\nTransparency=0,0,20,20,180,0,200,20\r\n");
  app.options.SkinINI = "shape.bvp";
  app.options.SkinSize = 2;
  skin::SkinData skin;
  FrmAss window(app, skin);
  window.Form_Load();
  window.move(100, 100);
  window.show();
  window.ReDrawSkin();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_EQ(window.size(), QSize(400, 200));
  QCoreApplication::processEvents();

  const QPoint origin = window.geometry().topLeft();
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  auto at = [&](int x, int y) { return screen.pixelColor(origin + QPoint(x, y)); };
  EXPECT_EQ(at(200, 100), QColor(0, 200, 0));  // the window's own picture
  EXPECT_EQ(at(41, 42), QColor(0, 200, 0));    // just outside the first cut-out
  EXPECT_NE(at(5, 5), QColor(0, 200, 0));      // the desktop shows through the cut-outs
  EXPECT_NE(at(39, 41), QColor(0, 200, 0));
  EXPECT_NE(at(395, 5), QColor(0, 200, 0));
}

// See-through windows are there exactly while a compositing manager runs on the display.
TEST(FrmAssOnX11, LayeredWindowsAreThereWhileACompositingManagerRuns) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  EXPECT_FALSE(gui::layeredWindowsAvailable());
  ASSERT_TRUE(testing_support::onPath("xcompmgr")) << "scripts/setup installs xcompmgr";
  testing_support::TempDir logs;
  const pid_t manager = testing_support::spawn({"xcompmgr"}, logs.path() / "xcompmgr.log");
  ASSERT_GT(manager, 0);
  EXPECT_TRUE(QTest::qWaitFor([] { return gui::layeredWindowsAvailable(); }, 10000))
      << testing_support::readFile(logs.path() / "xcompmgr.log");
  ::kill(manager, SIGTERM);
  testing_support::reap(manager);
  EXPECT_TRUE(QTest::qWaitFor([] { return !gui::layeredWindowsAvailable(); }, 10000));
}

}  // namespace
