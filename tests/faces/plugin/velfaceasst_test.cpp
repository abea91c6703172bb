// The face library VelFaceAsst loaded from the plug-in folder and created by its ProgID, as the
// character window creates it; its frames and its widget.
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include "charwin/logic/FaceFactory.h"
#include "platform/com/Dispatch.h"

namespace {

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
  for (const char* progId : {"Scripting.Dictionary", "VelHaptek.HaptekFac", ""}) EXPECT_FALSE(factory.create(progId)) << progId;
}

TEST(VelFaceAsst, MembersByName) {
  com::Registry registry;
  charwin::FaceFactory factory(registry);
  factory.loadPlugins(VEL_PLUGIN_DIR);
  script::Ref<charwin::FaceObject> face = factory.create("VelFaceAsst.UVelFace");
  com::setProperty(*face, "faceexpression", script::Value::string("happytalk"));
  EXPECT_EQ(com::getProperty(*face, "FaceExpression").toString(), "happytalk");
  com::callByName(*face, "startanimation");
  com::callByName(*face, "StopAnimation");
  std::vector<script::Value> args{script::Value::string("hello")};
  com::callByName(*face, "Speak", args);
  std::vector<script::Value> engine{script::Value::string(""), script::Value::string("")};
  EXPECT_THROW(com::callByName(*face, "LoadEngine", engine), script::ScriptError);
  EXPECT_THROW(com::callByName(*face, "Dance"), script::ScriptError);
}

TEST(VelFaceAsst, EveryFrameIsDrawn) {
  com::Registry registry;
  charwin::FaceFactory factory(registry);
  factory.loadPlugins(VEL_PLUGIN_DIR);
  script::Ref<charwin::FaceObject> face = factory.create("VelFaceAsst.UVelFace");
  auto* widget = qobject_cast<QWidget*>(face->face().surface());
  ASSERT_TRUE(widget);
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
