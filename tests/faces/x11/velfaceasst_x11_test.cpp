// The 2-D face on a real X server: a new picture is shown by a copy the server makes of a picture
// it holds, and the window shows what a whole paint of it gives.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "charwin/logic/FaceFactory.h"
#include "platform/com/Dispatch.h"
#include "tests/faces/Backdrop.h"

namespace {

TEST(VelFaceAsstOnX11, NewPicturesOnTheScreenAreWhatAWholePaintGives) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  com::Registry registry;
  charwin::FaceFactory factory(registry);
  factory.loadPlugins(VEL_PLUGIN_DIR);
  script::Ref<charwin::FaceObject> face = factory.create("VelFaceAsst.UVelFace");
  ASSERT_TRUE(face);
  auto* widget = qobject_cast<QWidget*>(face->face().surface());
  ASSERT_TRUE(widget);
  faces_test::Backdrop window;
  window.resize(240, 220);
  window.move(50, 50);
  widget->setParent(&window);
  widget->setGeometry(11, 9, 197, 181);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Read at each new picture: the screen where the face is, and the window painted whole there.
  const auto compareAtNewPictures = [&](int pictures) {
    for (int shown = 0; shown < pictures; ++shown) {
      const QImage before = widget->grab().toImage();
      ASSERT_TRUE(QTest::qWaitFor([&] { return widget->grab().toImage() != before; }, 2000));
      const QRect area(widget->mapTo(&window, QPoint()), widget->size());
      // Read from the screen itself, as the server shows it.
      const QPoint onScreen = widget->mapToGlobal(QPoint());
      const QImage screen = window.screen()
                                ->grabWindow(0, onScreen.x(), onScreen.y(), area.width(), area.height())
                                .toImage()
                                .convertToFormat(QImage::Format_RGB32);
      EXPECT_EQ(screen, window.grab(area).toImage().convertToFormat(QImage::Format_RGB32))
          << "picture " << shown;
    }
  };
  compareAtNewPictures(9);  // past a turn of the clip: pictures the server already holds
  window.step = 3;
  window.update();
  compareAtNewPictures(3);
}

}  // namespace
