// The 3-D face library VelHaptek from the plug-in folder, through its real widgets: the player it
// hosts, the shipped character loaded by member name, the background arrows and the expression
// timer.
#include <gtest/gtest.h>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <fstream>

#include "charwin/logic/FaceFactory.h"
#include "platform/com/Dispatch.h"
#include "platform/player/forms/ActiveHaptekX.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Whether the process has the library mapped.
bool mapped(const std::string& file) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(file) != std::string::npos) return true;
  return false;
}

TEST(VelHaptek, LoadsTheShippedCharacterAndStepsThroughBackgrounds) {
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  fs::copy(fs::path(VEL_SOURCE_DIR) / "assets" / "characters", program / "characters",
           fs::copy_options::recursive);
  com::Registry registry;
  charwin::FaceFactory factory(registry);
  factory.loadPlugins(VEL_PLUGIN_DIR);
  // Registered from its metadata: the library opens with its first face.
  EXPECT_FALSE(mapped("/VelHaptek.so"));
  script::Ref<charwin::FaceObject> face = factory.create("velhaptek.haptekface");
  ASSERT_TRUE(face);
  EXPECT_TRUE(mapped("/VelHaptek.so"));
  auto* widget = qobject_cast<QWidget*>(face->face().surface());
  ASSERT_TRUE(widget);
  widget->resize(200, 220);
  auto* player = widget->findChild<QWidget*>("ActiveHaptekX1");
  auto* next = widget->findChild<QWidget*>("Picture1");
  ASSERT_TRUE(player && next && widget->findChild<QWidget*>("Picture2"));
  EXPECT_EQ(next->size(), QSize(15, 15));

  std::vector<script::Value> engine{script::Value::string("no such voice"), script::Value::string("")};
  EXPECT_FALSE(com::callByName(*face, "LoadEngine", engine).toBool());
  EXPECT_EQ(player->geometry(), QRect(0, 0, 200, 220));  // the player fills the face
  std::vector<script::Value> load{script::Value::string((program / "characters").string() + "/"),
                                  script::Value::string("Vela.htr")};
  com::callByName(*face, "LoadFace", load);
  auto& haptek = dynamic_cast<player::ActiveHaptekX&>(*player).player();
  ASSERT_TRUE(haptek.package());
  EXPECT_EQ(haptek.package()->name, "Vela");
  EXPECT_EQ(haptek.background().filename(), "Velaback.jpg");
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(haptek.background().filename(), "hapback.jpg");

  // The expression timer plays the expression's clip.
  com::setProperty(*face, "FaceExpression", script::Value::string("SNOOZE"));
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return haptek.clip() && haptek.clip()->name == "vela_snooze.hap"; }, 5000));
}

}  // namespace
