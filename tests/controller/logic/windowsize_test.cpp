// The " Window Size" sub-menu: the mark that follows the scale, and a choice stored in both
// settings files.
#include <gtest/gtest.h>

#include "controller/logic/WindowSizeMenu.h"
#include "tests/controller/logic/TrayFixture.h"

namespace {

using tray_test::TrayTest;

TEST(WindowSizeMenu, MarkFollowsTheScale) {
  struct Row {
    float skinSize;
    std::optional<int> mark;
  } rows[] = {
      {0.5f, 0},
      {0.75f, 1},
      {1.0f, 2},
      {1.25f, 3},
      {1.5f, 4},
      {1.75f, 5},
      {2.0f, 6},
      {2.01f, 7},
      {10.0f, 7},
      {1.1f, std::nullopt},
      {0.0f, std::nullopt},
      {0.4f, std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(controller::windowSizeMark(row.skinSize), row.mark) << row.skinSize;
}

TEST_F(TrayTest, ChoosingASizeRedrawsAndStoresIt) {
  struct Row {
    const char* id;
    std::optional<float> fitTo;  // the scale the character window fits itself to
    const char* stored;
    const char* marked;
  } rows[] = {
      {"mnu200", std::nullopt, " 2", "mnu200"},
      {"mnu50", std::nullopt, " .5", "mnu50"},
      {"mnu175", std::nullopt, " 1.75", "mnu175"},
      {"mnuMaxZoom", std::nullopt, " 10", "mnuMaxZoom"},
      {"mnuMaxZoom", 3.25f, " 3.25", "mnuMaxZoom"},
      {"mnu200", 1.6f, " 1.6", "mnuMaxZoom"},  // did not fit: lowered
  };
  app.options.UsersName = "Ann";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    windows.calls.clear();
    windows.fitTo = row.fitTo;
    app.shared.RegionMade = true;
    EXPECT_TRUE(commands.run(row.id));
    EXPECT_EQ(windows.calls, std::vector<std::string>{"ReDrawSkin"});
    EXPECT_FALSE(app.shared.RegionMade);
    std::string line = std::string("SkinSize=") + row.stored + "\r\n";
    EXPECT_NE(readIni().find(line), std::string::npos) << readIni();
    EXPECT_NE(program.read("Ann.vla").find(line), std::string::npos);
    const controller::MenuItem menu = commands.mainMenu();
    const controller::MenuItem& size = *controller::findItem(menu, "mnuSize");
    for (const controller::MenuItem& item : size.children)
      EXPECT_EQ(item.checked, item.id == row.marked) << item.id;
  }
}

TEST_F(TrayTest, OpeningTheMenuMarksTheCurrentScale) {
  app.options.SkinSize = 2;
  commands.mnuPopUp_Click();
  EXPECT_EQ(commands.marks.windowSize, 6);
  app.options.SkinSize = 1.1f;
  commands.mnuSize_Click();
  EXPECT_EQ(commands.marks.windowSize, std::nullopt);
}

// The user's name becomes one file name in the program folder, whatever it holds; a settings file
// that cannot be written is passed over.
TEST_F(TrayTest, UserFileNameStaysInTheProgramFolder) {
  app.options.UsersName = "../evil/name";
  std::filesystem::create_directories(config.velFolder() / "VelAsst.ini");  // cannot be written
  commands.mnuWindowSize_Click(0);
  EXPECT_EQ(app.options.SkinSize, 0.5f);
  EXPECT_NE(program.read(".._evil_name.vla").find("SkinSize= .5\r\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(program.path().parent_path() / "evil"));
  EXPECT_EQ(commands.marks.windowSize, 0);
  EXPECT_TRUE(ui->boxes.empty());
}

}  // namespace
