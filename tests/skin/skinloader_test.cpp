// The skin description reader: its text functions, its key rules and its fallback to the built-in skin.
#include <gtest/gtest.h>

#include <optional>

#include "base/VelError.h"
#include "skin/SkinLoader.h"
#include "tests/support/TempDir.h"

namespace {

using skin::SkinData;

// Keys match regardless of case, and the first occurrence wins even on a line starting with an
// apostrophe. Values lose surrounding spaces and end at CR or CRLF. A key with nothing after it
// gives an empty string, while an absent key gives nullopt.
TEST(GetEntry, FindsTheFirstOccurrenceWithoutRegardToCase) {
  struct Case {
    const char* text;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"SKINVELWIDTH=5\r\n", "skinvelWidth=", "5"},
      {"'SkinFaceX=1 in a comment\r\nSkinFaceX=2\r\n", "SkinFaceX=", "1 in a comment"},
      {"SkinFaceX=   33   \r\nSkinFaceY=1", "SkinFaceX=", "33"},
      {"SkinFaceX=1\rSkinFaceY=  7", "SkinFaceY=", "7"},
      {"SkinMenuX=\r\nSkinMenuY=3", "SkinMenuX=", ""},
      {"SkinMenuY=3", "SkinMenuX=", std::nullopt},
      {"", "SkinPic=", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SkinLoader::GetEntry(c.text, c.key), c.value) << c.text;
}

// 32767 characters are read normally, while 32768 throws VelError with kErrOverflow.
TEST(GetEntry, TextBeyondThe16BitLimitOverflows) {
  EXPECT_EQ(SkinLoader::GetEntry(std::string(32767, 'x'), "A="), std::nullopt);
  try {
    SkinLoader::GetEntry(std::string(32768, 'x'), "A=");
    FAIL();
  } catch (const vel::VelError& e) {
    EXPECT_EQ(e.number(), vel::kErrOverflow);
  }
}

TEST(ParameterList, CountsAndPicksFields) {
  struct Case {
    const char* list;
    int count;
    int n;
    const char* field;
  };
  // Blank lists count 0, and a trailing comma adds no field. Fields are numbered from 1; number 0,
  // a number past the count or an empty field gives "". Spaces around the whole list go, but
  // spaces inside a field stay (" b ").
  const Case cases[] = {
      {"", 0, 1, ""},       {"   ", 0, 1, ""},        {"5", 1, 1, "5"},    {" 1,2,3 ", 3, 3, "3"},
      {"1,2,3,", 3, 4, ""}, {"12,34", 2, 2, "34"},    {"12,34", 2, 3, ""}, {"1,,3", 3, 2, ""},
      {"1,,3", 3, 3, "3"},  {"a, b ,c", 3, 2, " b "}, {"7", 1, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SkinLoader::ParameterCount(',', c.list), c.count) << c.list;
    EXPECT_EQ(SkinLoader::ParameterValue(',', c.list, c.n), c.field) << c.list << " field " << c.n;
  }
}

TEST(Ceiling, GivesTheSmallestWholeNumberNotBelow) {
  // Rounds up, so -1.5 gives -1. The result must fit 16 signed bits: 32766.5 gives 32767, while
  // 32767.5, -32769 and 1e9 throw.
  const std::pair<float, int> cases[] = {{2.0f, 2}, {2.1f, 3},   {-1.5f, -1},
                                         {0.0f, 0}, {-3.0f, -3}, {32766.5f, 32767}};
  for (const auto& [x, whole] : cases) EXPECT_EQ(SkinLoader::Ceiling(x), whole) << x;
  for (float x : {32767.5f, -32769.0f, 1e9f}) EXPECT_THROW(SkinLoader::Ceiling(x), vel::VelError) << x;
}

// A complete description of a small skin; tests change single lines of it.
std::string description(const std::string& extra = "", const std::string& talkX = "40") {
  // Extra lines come first so that they win over the same key later on, since the first occurrence
  // is read. The last line has no line end.
  return extra +
         "Type=Skin\r\nName=Small\r\nSkinPic=back.png\r\nSkinWidth=300\r\nSkinHeight=200\r\n"
         "SkinFontSize=10\r\nSkinFaceX=   33   \r\nSkinMenuX=4\r\nSkinTalkBGColor=255\r\n"
         "SkinTalkX=" +
         talkX + "\r\nSkinVolFGColor=65280\r\nSkinVolMode=2";
}

class LoadSkinData : public ::testing::Test {
 protected:
  skin::SkinData load(const std::string& text, const char* name = "skin.bvp") {
    folder.write(name, text);
    // The file is written as skin.bvp but requested as SKIN.bvp, so every load also checks that
    // the name's case does not matter.
    SkinLoader::LoadSkinData(data, size, folder.path(), "SKIN.bvp");
    return data;
  }
  testing_support::TempDir folder;
  skin::SkinData data;
  // The scale is passed by reference; a scale of 0 comes back as 1.
  float size = 1;
};

TEST_F(LoadSkinData, ReadsEveryKeyOfAUsableDescription) {
  const skin::SkinData d = load(description());
  EXPECT_EQ(d.SkinPic, "back.png");
  EXPECT_EQ(d.SkinWidth, 300);
  EXPECT_EQ(d.SkinFontSize, 10);
  // There is no box font key in the description, so the box font size comes from SkinFontSize.
  EXPECT_EQ(d.SkinBoxFontSize, 10);
  EXPECT_EQ(d.SkinFaceX, 33);
  EXPECT_EQ(d.SkinMenuX, 4);
  EXPECT_EQ(d.SkinMenuY, 0);       // absent number
  EXPECT_EQ(d.SkinMenuPic, "");    // absent text
  EXPECT_EQ(d.SkinVelBGColor, 0);  // absent colour
  EXPECT_EQ(d.SkinTalkBGColor, 255);
  EXPECT_EQ(d.SkinVolMode, 2);    // last line, no line end
  EXPECT_EQ(d.Transparency, "");  // absent key
}

TEST_F(LoadSkinData, UnusableDescriptionsGiveTheBuiltInSkin) {
  struct Case {
    const char* why;
    std::string text;
  };
  const Case cases[] = {
      {"status line at 0", description("", "0")},
      {"negative status line", description("", "-5")},
      {"key without value", description("SkinMenuY=\r\n")},
      {"not a number", description("SkinMenuY=ten\r\n")},
      {"beyond 16 bits", description("SkinMenuY=40000\r\n")},
      {"colour beyond 32 bits", description("SkinVelBGColor=4294967296\r\n")},
      {"longer than 32,767 characters", description() + "\r\n" + std::string(33000, ' ')},
      {"empty file", ""},
  };
  for (const Case& c : cases) {
    // A SkinWidth of 1 makes sure the result is overwritten and not the previous data.
    data = skin::SkinData();
    data.SkinWidth = 1;
    const skin::SkinData d = load(c.text);
    skin::SkinData builtIn;
    // The two colours are copied from the result because the built-in set does not assign them;
    // everything else must equal a default SkinData.
    builtIn.SkinTalkBGColor = d.SkinTalkBGColor;
    builtIn.SkinVolFGColor = d.SkinVolFGColor;
    EXPECT_EQ(d, builtIn) << c.why;
    EXPECT_EQ(d.Transparency, "FALSE") << c.why;
  }
}

TEST_F(LoadSkinData, TheBuiltInSetKeepsTheTwoColoursItLeavesOut) {
  data.SkinTalkBGColor = 7;
  data.SkinVolFGColor = 8;
  // Reading stops at the bad SkinFaceX, before any colour, so the values set beforehand survive.
  load("SkinFaceX=bad\r\nSkinTalkBGColor=1\r\n");  // stops before it reaches the two colours
  EXPECT_EQ(data.SkinTalkBGColor, 7);
  EXPECT_EQ(data.SkinVolFGColor, 8);
  load("SkinWidth=0");  // read to the end: the two absent colours read as 0
  EXPECT_EQ(data.SkinTalkBGColor, 0);
  // A status line at 0 is found only after the colours were read, so they keep the file's values
  // while the rest, SkinWidth 600, is built in.
  load(description("", "0"));  // read from this file before it turned out unusable
  EXPECT_EQ(data.SkinTalkBGColor, 255);
  EXPECT_EQ(data.SkinVolFGColor, 65280);
  EXPECT_EQ(data.SkinWidth, 600);
}

TEST_F(LoadSkinData, MissingFileAndEmptyNameGiveTheBuiltInSkin) {
  SkinLoader::LoadSkinData(data, size, folder.path(), "missing.bvp");
  EXPECT_EQ(data, skin::SkinData());
  SkinLoader::LoadSkinData(data, size, folder.path(), "");
  EXPECT_EQ(data, skin::SkinData());
}

// Signs are accepted, and fractions round half to even: 2.5 gives 2, 3.5 gives 4.
TEST_F(LoadSkinData, ScaleZeroBecomesOneAndNumbersMayBeSignedOrFractional) {
  size = 0;
  const skin::SkinData d =
      load(description("SkinMenuY=+7\r\nSkinFaceY=-3\r\nSkinCloseX=2.5\r\nSkinCloseY=3.5\r\n"));
  EXPECT_EQ(size, 1.0f);
  EXPECT_EQ(d.SkinMenuY, 7);
  EXPECT_EQ(d.SkinFaceY, -3);
  EXPECT_EQ(d.SkinCloseX, 2);  // halves to the even number
  EXPECT_EQ(d.SkinCloseY, 4);
}

TEST_F(LoadSkinData, ReadsTheTransparencyList) {
  EXPECT_EQ(load(description("Transparency= 0,0,10,10 \r\n")).Transparency, "0,0,10,10");
}

TEST(SkinPicturePath, TakesBareFileNamesOnly) {
  testing_support::TempDir skins;
  skins.write("Back.PNG", "x");
  // An existing file is matched regardless of case and returned with its real name; a new name is
  // joined as given.
  EXPECT_EQ(SkinLoader::skinPicturePath(skins.path(), "back.png"), skins.path() / "Back.PNG");
  EXPECT_EQ(SkinLoader::skinPicturePath(skins.path(), "new.png"), skins.path() / "new.png");
  // Empty names, parent references, either kind of separator, absolute paths and drive prefixes
  // are all refused.
  for (const char* refused :
       {"", "../back.png", "sub/back.png", "sub\\back.png", "/etc/passwd", "C:back.png", ".."})
    EXPECT_EQ(SkinLoader::skinPicturePath(skins.path(), refused), std::nullopt) << refused;
}

}  // namespace
