// The face library VelFaceAsst loaded from the plug-in folder and created by its ProgID, as the
// character window creates it; its frames and its widget.
#include <gtest/gtest.h>
#include <QBackingStore>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "charwin/logic/FaceFactory.h"
#include "platform/com/Dispatch.h"
#include "tests/faces/Backdrop.h"

namespace {

// Longer than the slowest tick of the face's animation timer.
constexpr int kSettle = 400;

// The 2-D face created from its plug-in by its ProgID, as the character window creates it.
struct Face2D {
  Face2D() {
    factory.loadPlugins(VEL_PLUGIN_DIR);
    face = factory.create("VelFaceAsst.UVelFace");
    if (face) widget = qobject_cast<QWidget*>(face->face().surface());
  }
  com::Registry registry;
  charwin::FaceFactory factory{registry};
  script::Ref<charwin::FaceObject> face;
  QWidget* widget = nullptr;
};

// Calls back on every paint event of the object it watches.
class PaintWatch : public QObject {
 public:
  // `counts`: which painted rectangles call back; every one unless given.
  explicit PaintWatch(std::function<void()> onPaint, std::function<bool(const QRect&)> counts = {})
      : m_onPaint(std::move(onPaint)), m_counts(std::move(counts)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && (!m_counts || m_counts(static_cast<QPaintEvent*>(event)->rect())))
      m_onPaint();
    return false;
  }

 private:
  std::function<void()> m_onPaint;
  std::function<bool(const QRect&)> m_counts;
};

// Shows the face in a window whose background differs from pixel to pixel, the picture's corner
// off the whole pixels; false when the window is not shown.
bool showOverBackdrop(QWidget* face, faces_test::Backdrop& window) {
  window.resize(240, 220);
  face->setParent(&window);
  face->setGeometry(11, 9, 197, 181);
  window.show();
  return QTest::qWaitForWindowExposed(&window);
}

TEST(VelFaceAsst, CreatedByItsProgIdOnly) {
  com::Registry registry;
  charwin::FaceFactory factory(registry);
  const QStringList progIds = factory.loadPlugins(VEL_PLUGIN_DIR);
  EXPECT_TRUE(progIds.contains("VelFaceAsst.UVelFace"));
  EXPECT_TRUE(progIds.contains("VelHaptek.HaptekFace"));
  for (const char* progId : {"VelFaceAsst.UVelFace", "velfaceasst.uvelface"}) {
    script::Ref<charwin::FaceObject> face = factory.create(progId);
    ASSERT_TRUE(face) << progId;
    EXPECT_TRUE(qobject_cast<QWidget*>(face->face().surface()));
  }
  // ProgIDs of the registry that are no face classes, and unknown ones, give no face.
  for (const char* progId : {"Scripting.Dictionary", "VelHaptek.HaptekFac", ""})
    EXPECT_FALSE(factory.create(progId)) << progId;
}

// Members called by name in any case reach the face: the expression is kept, the animation stops
// and starts again, and what a face does not have is a script error.
TEST(VelFaceAsst, MembersByName) {
  Face2D loaded;
  ASSERT_TRUE(loaded.widget);
  script::Ref<charwin::FaceObject>& face = loaded.face;
  QWidget* widget = loaded.widget;
  widget->resize(125, 115);
  widget->show();
  com::setProperty(*face, "faceexpression", script::Value::string("happytalk"));
  EXPECT_EQ(com::getProperty(*face, "FaceExpression").toString(), "happytalk");

  // Running: the talking clip moves the picture on.
  com::callByName(*face, "startanimation");
  QImage shown = widget->grab().toImage();
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->grab().toImage() != shown; }, 5000))
      << "the face never moves";
  shown = widget->grab().toImage();
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->grab().toImage() != shown; }, 5000))
      << "the face moves only once";

  // Stopped: the picture stays as it is, however long the face is left.
  com::callByName(*face, "StopAnimation");
  QTest::qWait(kSettle);
  shown = widget->grab().toImage();
  QTest::qWait(4 * kSettle);
  EXPECT_EQ(widget->grab().toImage(), shown) << "the face moves after StopAnimation";

  // Started again, it moves again.
  com::callByName(*face, "STARTANIMATION");
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->grab().toImage() != shown; }, 5000))
      << "the face stays stopped";

  // Speak takes its one argument (the 2-D face has no voice of its own).
  std::vector<script::Value> args{script::Value::string("hello")};
  EXPECT_NO_THROW(com::callByName(*face, "speak", args));
  EXPECT_THROW(com::callByName(*face, "Speak"), script::ScriptError);
  std::vector<script::Value> engine{script::Value::string(""), script::Value::string("")};
  EXPECT_THROW(com::callByName(*face, "LoadEngine", engine), script::ScriptError);
  EXPECT_THROW(com::callByName(*face, "Dance"), script::ScriptError);
}

// At rest the normal clip loops; a frame that looks like the one before it (the open eyes before
// and after a blink) is not drawn again, and the frames that differ still are.
TEST(VelFaceAsst, DrawsOnlyFramesThatChange) {
  Face2D loaded;
  ASSERT_TRUE(loaded.widget);
  QWidget* widget = loaded.widget;
  widget->resize(250, 230);
  widget->show();
  // What each paint put on the surface, read back once the paint is done.
  std::vector<QImage> drawn;
  bool reading = false;
  PaintWatch watch([&] {
    if (reading) return;
    QTimer::singleShot(0, widget, [&] {
      reading = true;
      drawn.push_back(widget->grab().toImage());
      reading = false;
    });
  });
  widget->installEventFilter(&watch);
  QTest::qWait(200 + 2 * 7 * 190 + 100);  // two turns of the seven-frame clip
  ASSERT_GE(drawn.size(), 4u);
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "paint " << i;
}

// Each new picture is drawn only where it differs, over a copy of the window beneath it: what the
// window holds is what a whole paint of it gives, over turns of the clip and after the window
// beneath has changed.
TEST(VelFaceAsst, NewPicturesLeaveTheWindowAsAWholePaint) {
  Face2D loaded;
  ASSERT_TRUE(loaded.widget);
  faces_test::Backdrop window;
  ASSERT_TRUE(showOverBackdrop(loaded.widget, window));
  // What the window holds where the face is, read once the paint of a new picture is done.
  QImage held;
  int paints = 0, readAt = 0;
  PaintWatch watch([&] {
    if (++paints != readAt) return;
    QTimer::singleShot(0, &window, [&] {
      const auto* store = static_cast<const QImage*>(window.backingStore()->paintDevice());
      held = store->copy(loaded.widget->geometry()).convertToFormat(QImage::Format_RGB32);
    });
  });
  loaded.widget->installEventFilter(&watch);
  const auto wholePaint = [&] {
    return window.grab(loaded.widget->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Two turns of the clip, read at a picture of the second.
  readAt = 9;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !held.isNull(); }, 5000));
  EXPECT_EQ(held, wholePaint());

  window.step = 3;
  window.update();
  held = QImage();
  readAt = paints + 4;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !held.isNull(); }, 5000));
  EXPECT_EQ(held, wholePaint()) << "drawn over what was beneath before";
}

// After a change of expression each new picture is drawn where it differs from the one on show,
// whichever picture came before it: the first picture of the new clip comes once after a picture
// of the old clip and then after the clip's own last one, and the window holds what a whole paint
// gives at every picture of two turns.
TEST(VelFaceAsst, ANewClipLeavesTheWindowAsAWholePaintAtEveryPicture) {
  Face2D loaded;
  ASSERT_TRUE(loaded.widget);
  faces_test::Backdrop window;
  ASSERT_TRUE(showOverBackdrop(loaded.widget, window));
  // At each paint of a new picture: what the window holds where the face is, and a whole paint.
  struct Seen {
    QImage held, whole;
  };
  std::vector<Seen> seen;
  bool reading = false;
  PaintWatch watch([&] {
    if (reading) return;
    QTimer::singleShot(0, &window, [&] {
      if (reading) return;
      reading = true;
      const QRect area = loaded.widget->geometry();
      const auto* store = static_cast<const QImage*>(window.backingStore()->paintDevice());
      seen.push_back({store->copy(area).convertToFormat(QImage::Format_RGB32),
                      window.grab(area).toImage().convertToFormat(QImage::Format_RGB32)});
      reading = false;
    });
  });
  loaded.widget->installEventFilter(&watch);
  struct Change {
    const char* expression;
    std::size_t paints;  // past two turns of its clip
  };
  for (const Change& change :
       {Change{"NORMAL", 10}, Change{"HAPPYTALK", 16}, Change{"ANGRY", 16}, Change{"NORMALTALK", 16}}) {
    SCOPED_TRACE(change.expression);
    com::setProperty(*loaded.face, "FaceExpression", script::Value::string(change.expression));
    seen.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= change.paints; }, 10000))
        << seen.size() << " paints";
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].held, seen[i].whole) << "paint " << i;
  }
}

// At rest the animation timer wakes only for the frames it draws, and sleeps over the ones that
// look like the picture on show; a new expression still shows on the next tick of the animation.
TEST(VelFaceAsst, TimerWakesOnlyForFramesThatChange) {
  Face2D loaded;
  ASSERT_TRUE(loaded.widget);
  QWidget* widget = loaded.widget;
  widget->resize(125, 115);
  widget->show();
  auto* timer = widget->findChild<QTimer*>("Timer1");
  ASSERT_TRUE(timer);
  int wakes = 0, paints = 0, partPaints = 0;
  QObject::connect(timer, &QTimer::timeout, [&] { ++wakes; });
  PaintWatch watch([&] { ++paints; });
  widget->installEventFilter(&watch);
  // The normal clip (22 to 28) shows 22, 23 and 28 alike: five pictures a turn of seven ticks.
  QTest::qWait(200 + 3 * 7 * 190);
  EXPECT_GE(paints, 12);
  EXPECT_LE(wakes, paints + 2);
  // Each new picture is drawn only where it differs from the one before.
  PaintWatch parts([&] { ++partPaints; }, [&](const QRect& rect) { return rect.size() != widget->size(); });
  widget->installEventFilter(&parts);
  QTest::qWait(2 * 7 * 190);
  EXPECT_GE(partPaints, 4);
  widget->removeEventFilter(&parts);

  // Asleep over alike frames, a new expression brings the next tick forward.
  ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() > 190; }, 3000));
  com::setProperty(*loaded.face, "FaceExpression", script::Value::string("HAPPYTALK"));
  EXPECT_LE(timer->remainingTime(), 190);
  const QImage shown = widget->grab().toImage();
  EXPECT_TRUE(QTest::qWaitFor([&] { return widget->grab().toImage() != shown; }, 1000));
}

TEST(VelFaceAsst, EveryFrameIsDrawn) {
  Face2D loaded;
  ASSERT_TRUE(loaded.widget);
  for (int frame = 1; frame <= 70; ++frame) {
    for (bool large : {false, true}) {
      const QImage picture(QString(":/VelFaceAsst/%1%2.png").arg(100 + frame).arg(large ? "@2x" : ""));
      ASSERT_FALSE(picture.isNull()) << frame;
      EXPECT_EQ(picture.size(), large ? QSize(250, 230) : QSize(125, 115)) << frame;
      // Drawn, not empty: the centre of the head is opaque.
      EXPECT_EQ(qAlpha(picture.pixel(picture.width() / 2, picture.height() / 2)), 255) << frame;
    }
  }
}

}  // namespace
