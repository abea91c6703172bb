// The 3-D face driving the real player over the shipped character: the command language as the
// player reads it, the character package with its clips and backgrounds, and names that never
// leave the characters folder.
#include "faces/logic/HaptekFaceLogic.h"
#include "platform/player/CharacterPackage.h"
#include "platform/player/CommandText.h"
#include "platform/player/HaptekPlayer.h"

#include <gtest/gtest.h>

#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(PlayerCommands, Parsed) {
  const auto commands = player::parseCommands(
      "\\setgrouphypertext[action= [ \\load [file= [/c/a b.htr]]] i0= 7] junk "
      "\\setcachedownload[file= [/c/a b.htr] i0= 7]\\startcachedownload[i0= 7] \\sapittsload[i0=2] \\STOP");
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_EQ(commands[0].name, "setgrouphypertext");
  EXPECT_EQ(commands[0].arg("action"), "\\load [file= [/c/a b.htr]]");
  EXPECT_EQ(commands[0].arg("i0"), "7");
  EXPECT_EQ(commands[1].arg("file"), "/c/a b.htr");
  EXPECT_EQ(commands[2].arg("i0"), "7");
  EXPECT_EQ(commands[3].arg("i0"), "2");
  EXPECT_EQ(commands[4].name, "stop");
}

struct RecordingView : player::PlayerView {
  std::vector<std::string> shown;
  void showPackage(const player::CharacterPackage& p) override { shown.push_back("package " + p.name); }
  void playClip(const player::Clip& c) override {
    shown.push_back("clip " + c.name + " " + std::to_string(c.pictures.size()));
  }
  void showBackground(const fs::path& picture) override {
    shown.push_back("background " + picture.filename().string());
  }
  void speakingChanged(bool) override {}
};

class PlayedFace : public faces::HaptekFaceLogic {
 public:
  PlayedFace() : HaptekFaceLogic({}, [] { return 0.1; }) {}
  RecordingView view;
  player::HaptekPlayer player{view, nullptr};

 protected:
  player::PlayerControl* hostedPlayer() override { return &player; }
  void showOptions(const std::string&) override {}
};

TEST(HaptekPlayer, ShowsTheShippedCharacter) {
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  fs::copy(fs::path(VEL_SOURCE_DIR) / "assets" / "characters", program / "characters",
           fs::copy_options::recursive);
  const std::string folder = (program / "characters").string() + "/";
  PlayedFace face;
  EXPECT_FALSE(face.LoadEngine("eSpeakNG:gmw/en", ""));  // a player without a voice
  face.LoadFace(folder, "Vela.htr");
  EXPECT_EQ(face.view.shown,
            (std::vector<std::string>{"package Vela", "clip vela_normal1.hap 6", "background Velaback.jpg"}));
  ASSERT_TRUE(face.player.package());
  // Every clip of the expression list is in the package, with its pictures on the disk.
  for (const char* key : faces::kClipKeys) {
    const player::Clip* clip = face.player.package()->clip(face.clip(key));
    ASSERT_TRUE(clip) << key;
    for (const auto& picture : clip->pictures) EXPECT_TRUE(fs::is_regular_file(picture)) << picture;
  }
  face.view.shown.clear();
  for (const char* expression : {"HAPPY", "HAPPYTALK", "SNOOZE", "WRITE"}) {
    face.setFaceExpression(expression);
    face.Timer1_Timer();
  }
  EXPECT_EQ(face.view.shown, (std::vector<std::string>{"clip vela_happy1.hap 4", "clip vela_happy1.hap 4",
                                                       "clip vela_snooze.hap 4", "clip vela_write.hap 4"}));
  face.view.shown.clear();
  face.Picture1_MouseDown();
  EXPECT_EQ(face.view.shown, std::vector<std::string>{"background hapback.jpg"});

  // A reply holding commands is said, never run; a path that leaves the folder is not loaded.
  face.view.shown.clear();
  face.Speak("\\load [file= [" + folder + "Vela.htr]]");
  face.player.put(player::kDispCommand, "\\loadbackgrnd [file= [" + folder + "../secret.jpg]]");
  EXPECT_TRUE(face.view.shown.empty());
  // The player's answers.
  face.player.put(player::kDispQuery, "release");
  EXPECT_EQ(face.player.get(player::kDispQuery), player::HaptekPlayer::kRelease);
  face.player.put(player::kDispQuery, "status tts sapicount");
  EXPECT_EQ(face.player.get(player::kDispQuery), "0");
}

// Sizes, places and speeds of a package that no int can hold read as missing ones.
TEST(CharacterPackage, NumbersBeyondAnIntReadAsMissing) {
  testing_support::TempDir dir;
  dir.write("vela/rest.png", "");
  const auto package = player::readCharacterPackage(
      dir.write("vela.acs",
                "[Character]\nSize=-7,99999999999\nMouth=rest.png,-1e300,2147483647\n"
                "[Clips]\nRestPose=1e10,rest.png\nPleased=12.5,rest.png\n"));
  ASSERT_TRUE(package);
  EXPECT_EQ(package->width, -7);
  EXPECT_EQ(package->height, 0);
  EXPECT_EQ(package->mouthX, 0);
  EXPECT_EQ(package->mouthY, 2147483647);
  ASSERT_EQ(package->clips.size(), 2u);
  EXPECT_EQ(package->clips[0].framesPerSecond, 1);
  EXPECT_EQ(package->clips[1].framesPerSecond, 12);
}

}  // namespace
