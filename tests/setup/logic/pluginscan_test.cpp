// The catalogue of characters, skins and brains read from a program folder of real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/App.h"
#include "setup/logic/PluginScan.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

using setup::AgentCharRule;
using setup::PluginCatalogue;

// Checks setup::scanPlugins against a temporary program folder filled by each test with
// description files (".bvp", matched whatever their case) and files under "characters". The
// results are read back from the catalogue's Faces, Skins and Brains lists. The scan helper passes
// the folder, its "characters" subfolder and an AgentChar rule, which defaults to ContainsTrue.
// Members are built in declaration order, so app exists before the temporary folder is made and
// outlives its removal.
class PluginScanTest : public ::testing::Test {
 protected:
  PluginCatalogue scan(AgentCharRule rule = AgentCharRule::ContainsTrue) const {
    return setup::scanPlugins(program.path(), program / "characters", rule);
  }
  // The file's name alone is what the character test checks; its text is the same for every
  // character.
  void character(const std::string& name) const { program.write("characters/" + name, "3d"); }
  core::App app{std::make_shared<testing_support::RecordingUi>()};  // the key look-up's error trap
  testing_support::TempDir program;
};

TEST_F(PluginScanTest, AnEmptyFolderListsNothing) {
  const PluginCatalogue found = scan();
  EXPECT_TRUE(found.Faces.empty());
  EXPECT_TRUE(found.Skins.empty());
  EXPECT_TRUE(found.Brains.empty());
}

TEST_F(PluginScanTest, ReadsEachKindOfDescription) {
  // The key here is written "type", yet the face is listed, so keys match whatever their case; the
  // AgentChar value is padded with spaces.
  program.write("face.bvp",
                "type=Face\r\nName=Lucy MSAgent Character\r\nPreview=lucy.png\r\nObject=Lucy\r\n"
                "Startup=lucystart.png\r\nBGColor=010020030\r\nAgentChar= true \r\n");
  program.write("Night.BVP", "Type=Skin\r\nName=Night\r\nAbout=Dark\r\nAuthor=Ann\r\nSkinPic=night.png\r\n");
  // Brain headers are read from lines that begin with an apostrophe; the "Function x" line adds
  // nothing to the entry.
  program.write("vel5.bvp", "'Type=Brain\r\n'Name=Default Brain\r\n'Language=VBScript\r\nFunction x\r\n");
  // Valid description text in a file without the ".bvp" extension lists nothing.
  program.write("notes.txt", "Type=Skin\r\nName=Not a description\r\n");
  const PluginCatalogue found = scan();
  ASSERT_EQ(found.Faces.size(), 1u);
  const setup::FaceEntry& face = found.Faces[0];
  EXPECT_EQ(face.Name, "Lucy MSAgent Character");
  EXPECT_EQ(face.Preview, "lucy.png");
  EXPECT_EQ(face.Object, "Lucy");
  EXPECT_EQ(face.Startup, "lucystart.png");
  EXPECT_EQ(face.BGColor, "010020030");
  EXPECT_TRUE(face.AgentChar);
  // Faces read from descriptions are never marked 3D.
  EXPECT_FALSE(face.Is3D);
  ASSERT_EQ(found.Skins.size(), 1u);
  EXPECT_EQ(found.Skins[0].Name, "Night");
  EXPECT_EQ(found.Skins[0].About, "Dark");
  EXPECT_EQ(found.Skins[0].Author, "Ann");
  EXPECT_EQ(found.Skins[0].SkinPic, "night.png");
  // File keeps the name exactly as found on disk, upper-case extension included.
  EXPECT_EQ(found.Skins[0].File, "Night.BVP");
  ASSERT_EQ(found.Brains.size(), 1u);
  EXPECT_EQ(found.Brains[0].Name, "Default Brain");
  EXPECT_EQ(found.Brains[0].Language, "VBScript");
  EXPECT_EQ(found.Brains[0].File, "vel5.bvp");
}

// "Type=face" fails because the value's case differs, while "TYPE=Skin" passes because only the
// key differs. "d.bvp" has no type at all, so "Upper key" is the one entry left.
TEST_F(PluginScanTest, TypeValuesMatchExactlyAndHeadersOnlyInTheFirst4096Bytes) {
  program.write("a.bvp", "Type=face\r\nName=Lower\r\n");
  program.write("b.bvp", "TYPE=Skin\r\nName=Upper key\r\n");
  // The 4096 spaces fill bytes 0 to 4095, so the Type line starts at byte 4096, one past the part
  // that is read.
  program.write("c.bvp", std::string(4096, ' ') + "Type=Skin\r\nName=Too late\r\n");
  program.write("d.bvp", "Name=No type\r\n");
  const PluginCatalogue found = scan();
  EXPECT_TRUE(found.Faces.empty());
  ASSERT_EQ(found.Skins.size(), 1u);
  EXPECT_EQ(found.Skins[0].Name, "Upper key");
}

// Each value is read under both rules. "untrue" contains TRUE in some case, so ContainsTrue
// accepts it but IsTrue does not. " TRUE " passes IsTrue, so that rule ignores the surrounding
// spaces.
TEST_F(PluginScanTest, AgentCharRuleOfEachReader) {
  struct Case {
    const char* value;
    bool options;  // contains "TRUE"
    bool wizard;   // is "TRUE"
  };
  const Case cases[] = {{"true", true, true},
                        {" TRUE ", true, true},
                        {"yes", false, false},
                        {"untrue", true, false},
                        {"", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Each round overwrites the same file, so there is always exactly one face at index 0.
    program.write("f.bvp", std::string("Type=Face\r\nName=F\r\nAgentChar=") + c.value + "\r\n");
    EXPECT_EQ(scan(AgentCharRule::ContainsTrue).Faces.at(0).AgentChar, c.options);
    EXPECT_EQ(scan(AgentCharRule::IsTrue).Faces.at(0).AgentChar, c.wizard);
  }
}

// Only ".htr" files count, matched in any case. The name is the file's stem with a capital first
// letter and the rest lower-case, so "REX" becomes "Rex". The preview and startup pictures add
// ".jpg" and "start.jpg", Object keeps the file name unchanged, and the colour is all zeros. Rex
// comes before Vel by sort order.
TEST_F(PluginScanTest, CharacterFilesBecomeThreeDCharacters) {
  character("REX.HTR");
  character("vel.htr");
  character("readme.txt");
  const PluginCatalogue found = scan();
  ASSERT_EQ(found.Faces.size(), 2u);
  const setup::FaceEntry& rex = found.Faces[0];
  EXPECT_EQ(rex.Name, "Rex");
  EXPECT_EQ(rex.Preview, "Rex.jpg");
  EXPECT_EQ(rex.Startup, "Rexstart.jpg");
  EXPECT_EQ(rex.Object, "REX.HTR");
  EXPECT_EQ(rex.BGColor, "000000000");
  EXPECT_TRUE(rex.Is3D);
  EXPECT_FALSE(rex.AgentChar);
  EXPECT_EQ(found.Faces[1].Name, "Vel");
}

// Upper-case letters sort before lower-case ones, so "Cat", "Same" and "Zed" come before "amy".
// For the two "Same" faces the positions compare as text: "10" is less than "2", so Same/10 comes
// before Same/2.
TEST_F(PluginScanTest, SortsByCharacterCodeAndEqualNamesByPositionAsText) {
  // Files are taken in name order: f01..f12; the two "Same" faces sit at positions 2 and 10.
  const char* names[] = {"bob", "Same", "Zed", "amy", "Cat", "x", "y", "z", "w", "Same", "v", "u"};
  for (int i = 0; i < 12; ++i) {
    char file[16];
    // The zero padding makes file-name order match the numbering, from f01 to f12.
    std::snprintf(file, sizeof file, "f%02d.bvp", i + 1);
    program.write(
        file, std::string("Type=Face\r\nName=") + names[i] + "\r\nObject=" + std::to_string(i + 1) + "\r\n");
  }
  const PluginCatalogue found = scan();
  std::vector<std::string> order;
  for (const auto& face : found.Faces) order.push_back(face.Name + "/" + face.Object);
  EXPECT_EQ(order, (std::vector<std::string>{"Cat/5", "Same/10", "Same/2", "Zed/3", "amy/4", "bob/1", "u/12",
                                             "v/11", "w/9", "x/6", "y/7", "z/8"}));
}

// Files are taken in name order: skins, then brains, then faces. After the 129th face
// (f-face1129), the remaining face descriptions and g-skin are never read, so there are still 300
// skins. The face list ends at 256 entries, so only 127 of the 200 characters are added.
TEST_F(PluginScanTest, ListsIntoGrowableTablesAndStopsDescriptionsAfter129Faces) {
  for (int i = 1; i <= 300; ++i)
    program.write("a-skin" + std::to_string(1000 + i) + ".bvp", "Type=Skin\r\nName=S\r\n");
  for (int i = 1; i <= 150; ++i)
    program.write("b-brain" + std::to_string(1000 + i) + ".bvp", "'Type=Brain\r\n");
  for (int i = 1; i <= 140; ++i)
    program.write("f-face" + std::to_string(1000 + i) + ".bvp", "Type=Face\r\nName=F\r\n");
  // Listed after the 129th face: never read.
  program.write("g-skin.bvp", "Type=Skin\r\nName=Late\r\n");
  for (int i = 1; i <= 200; ++i) character("c" + std::to_string(1000 + i) + ".htr");
  const PluginCatalogue found = scan();
  EXPECT_EQ(found.Brains.size(), 150u);
  EXPECT_EQ(found.Skins.size(), 300u);
  EXPECT_EQ(found.Faces.size(), 256u);
  size_t threeD = 0;
  for (const auto& face : found.Faces) threeD += face.Is3D ? 1 : 0;
  EXPECT_EQ(threeD, 256u - 129u);
}

TEST_F(PluginScanTest, AnUnreadableDescriptionIsSkipped) {
  program.write("a.bvp", "Type=Skin\r\nName=First\r\n");
  // A link to a file that does not exist and a folder named like a description are both passed
  // over, and the scan goes on to "d.bvp".
  std::filesystem::create_symlink(program / "gone.txt", program / "b.bvp");
  std::filesystem::create_directory(program / "c.bvp");
  program.write("d.bvp", "Type=Skin\r\nName=Last\r\n");
  const PluginCatalogue found = scan();
  ASSERT_EQ(found.Skins.size(), 2u);
  EXPECT_EQ(found.Skins[1].Name, "Last");
}

}  // namespace
