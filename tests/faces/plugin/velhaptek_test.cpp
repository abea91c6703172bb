// The 3-D face library VelHaptek from the plug-in folder, through its real widgets: the player it
// hosts, the shipped character loaded by member name, the background arrows and the expression
// timer; the face let go while its voice is starting, on a private sound server.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <fstream>

#include "charwin/logic/FaceFactory.h"
#include "platform/com/Dispatch.h"
#include "platform/player/forms/ActiveHaptekX.h"
#include "tests/support/AfterNextSpeechCall.h"
#include "tests/support/PulseAudioServer.h"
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

// A fresh configuration, a program folder holding the shipped characters, and the face plug-ins
// registered from the build.
struct PluginFolder {
  PluginFolder() {
    fs::copy(fs::path(VEL_SOURCE_DIR) / "assets" / "characters", program / "characters",
             fs::copy_options::recursive);
    factory.loadPlugins(VEL_PLUGIN_DIR);
  }
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  com::Registry registry;
  charwin::FaceFactory factory{registry};
};

TEST(VelHaptek, LoadsTheShippedCharacterAndStepsThroughBackgrounds) {
  PluginFolder plugins;
  testing_support::TempDir& program = plugins.program;
  charwin::FaceFactory& factory = plugins.factory;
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

// The window holding the face closes (the face is let go) in the moment its voice is first handed
// to the sound server: the news that it started speaking is still on its way. The face goes whole,
// and the program goes on.
TEST(VelHaptek, IsLetGoInTheMomentItsVoiceStarts) {
  testing_support::PulseAudioServer server;
  // The test's own process scribbles over the memory it frees, so that a use of a destroyed part
  // shows.
  const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
  qputenv("GLIBC_TUNABLES", "glibc.malloc.tcache_count=0:glibc.malloc.perturb=165");
  VEL_START_SOUND_SERVER(server);
  qputenv("GLIBC_TUNABLES", tunables);
  PluginFolder plugins;
  testing_support::TempDir& program = plugins.program;
  charwin::FaceFactory& factory = plugins.factory;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    script::Ref<charwin::FaceObject> face = factory.create("velhaptek.haptekface");
    ASSERT_TRUE(face);
    std::vector<script::Value> engine{script::Value::string(""), script::Value::string("")};
    com::callByName(*face, "LoadEngine", engine);
    std::vector<script::Value> load{script::Value::string((program / "characters").string() + "/"),
                                    script::Value::string("Vela.htr")};
    com::callByName(*face, "LoadFace", load);
    auto* widget = qobject_cast<QWidget*>(face->face().surface());
    ASSERT_TRUE(widget);
    widget->resize(200, 220);
    widget->show();
    testing_support::AfterNextSpeechCall whenItStarts([&] { face = {}; });
    std::vector<script::Value> text{script::Value::string("Here is your calendar.")};
    com::callByName(*face, "Speak", text);
    ASSERT_TRUE(QTest::qWaitFor([&] { return whenItStarts.done(); }, 10000)) << "the voice never started";
    QTest::qWait(300);  // what was under way settles
  }
}

}  // namespace
