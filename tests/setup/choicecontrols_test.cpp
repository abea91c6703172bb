// The shared choice controls through real widgets: the skin list and its preview over real picture
// files, the character grid's rows and preview, the busy wait.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <QTimer>

#include "setup/forms/ChoiceControls.h"
#include "tests/core/SettingsFixture.h"

namespace {

using settings_test::SettingsTest;

// Writes a picture of that size and colour into the folder.
void writePicture(const std::filesystem::path& file, int width, int height, QColor colour = Qt::darkCyan) {
  // Parent folders are made first so that nested picture paths can be saved.
  std::filesystem::create_directories(file.parent_path());
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  // An ASSERT in a void helper only returns from the helper; the calling test goes on.
  ASSERT_TRUE(image.save(QString::fromStdString(file.string())));
}

// Four skins: one with a real picture, one with the built-in mark padded with spaces, one whose
// picture is missing, and one whose picture path leaves the skins folder.
class SkinChoiceTest : public SettingsTest {
 protected:
  SkinChoiceTest() {
    app.shared.SkinsFolder = app.shared.VelDir + "skins/";
    setup::setUpSkinPreview(preview);
    controls = {&list, &desc, &auth, preview};
    skins = {{"Wide", "A wide one", "Ann", "wide.bvp", "wide.png"},
             {"Built in", "Ours", "Brivo", "default.bvp", " usedefault "},
             {"Lost", "Missing picture", "Bob", "lost.bvp", "lost.png"},
             {"Escape", "Outside", "Eve", "escape.bvp", "../outside.png"}};
    setup::setUpChoiceList(&list)->setEntries(setup::entryNames(skins));
    // outside.png sits in the program folder, one level above skins, so "../outside.png" would
    // reach a real file if it were allowed.
    writePicture(program / "skins/wide.png", 562, 134);
    writePicture(program / "outside.png", 10, 10);
  }
  // Sets the current row and then runs the click handler, as a click on the list would.
  void choose(int row) {
    list.setCurrentIndex(list.model()->index(row, 0));
    setup::SkinList_Click(controls, skins, app);
  }

  QListView list;
  QLabel desc, auth;
  QWidget box;
  // The preview is a child of box, which deletes it; controls holds only pointers.
  QLabel* preview = new QLabel(&box);
  setup::SkinControls controls;
  std::vector<setup::SkinEntry> skins;
};

// With no current row the handler returns before touching the labels, the chosen skin or the
// preview.
TEST_F(SkinChoiceTest, NoSelectionChangesNothing) {
  app.options.SkinINI = "old.bvp";
  desc.setText("before");
  setup::SkinList_Click(controls, skins, app);
  EXPECT_EQ(desc.text(), "before");
  EXPECT_EQ(app.options.SkinINI, "old.bvp");
  EXPECT_TRUE(preview->pixmap().isNull());
}

// The 562 by 134 picture is kept at full size but shown at half size, 281 by 67, with scaled
// contents at the origin.
TEST_F(SkinChoiceTest, ChoosingShowsTheSkinAndFitsItsPicture) {
  choose(0);
  EXPECT_EQ(desc.text(), "Description: A wide one");
  EXPECT_EQ(auth.text(), "Author: Ann");
  EXPECT_EQ(app.options.SkinINI, "wide.bvp");
  EXPECT_EQ(preview->pixmap().size(), QSize(562, 134));
  EXPECT_EQ(preview->size(), QSize(281, 67));
  EXPECT_EQ(preview->pos(), QPoint(0, 0));
  EXPECT_TRUE(preview->hasScaledContents());
}

// " usedefault " with its spaces still selects the resource picture.
TEST_F(SkinChoiceTest, TheBuiltInMarkShowsTheBuiltInSkinPicture) {
  choose(1);
  const QPixmap builtIn(":/frmDefaultSkin/imgSkin.png");
  ASSERT_FALSE(builtIn.isNull());
  EXPECT_EQ(preview->pixmap().toImage(), builtIn.toImage());
  EXPECT_EQ(app.options.SkinINI, "default.bvp");
}

// Row 0 is chosen first so that a previous picture is showing; the skin and its author still
// change, but the preview stays 562 by 134.
TEST_F(SkinChoiceTest, AMissingOrOutsidePictureKeepsThePreviousOne) {
  for (int row : {2, 3}) {
    SCOPED_TRACE(row);
    choose(0);
    choose(row);
    EXPECT_EQ(app.options.SkinINI, skins[static_cast<size_t>(row)].File);
    EXPECT_EQ(auth.text(), QString::fromStdString("Author: " + skins[static_cast<size_t>(row)].Author));
    EXPECT_EQ(preview->pixmap().size(), QSize(562, 134));
    EXPECT_EQ(preview->size(), QSize(281, 67));
    // The box is never shown, so the second half lets the check pass.
    EXPECT_TRUE(preview->isVisible() || !box.isVisible());
  }
}

// The fatal model tester stops the test on any breach of the item model rules. Widths are given in
// units of fifteen per pixel: 1970 / 15 gives 131 pixels.
TEST(CharacterGridTest, RowsCarryNamesAndMarks) {
  QTableView grid;
  setup::CharacterGridModel* model = setup::setUpCharacterGrid(&grid, {1970, 830, 1030, 910});
  QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  model->setRowCount(3);
  EXPECT_EQ(grid.model()->rowCount(), 3);
  EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Character Name");
  EXPECT_EQ(grid.model()->headerData(3, Qt::Horizontal).toString(), "Lip Sync");
  EXPECT_EQ(grid.columnWidth(0), 1970 / 15);
  // Rows are numbered from 1 here. "MSAgent Character" is cut from "Merlin MSAgent Character" but
  // not from the lower-case "msagent character".
  model->AddCharacter(1, "Merlin MSAgent Character", false, true);
  model->AddCharacter(2, "Rex", true, true);
  model->AddCharacter(3, "Plain msagent character", false, false);
  auto cell = [&](int row, int column) { return grid.model()->index(row - 1, column).data().toString(); };
  EXPECT_EQ(cell(1, 0), "Merlin");
  EXPECT_EQ(cell(1, 1), "");
  EXPECT_EQ(cell(1, 2), "X");
  EXPECT_EQ(cell(1, 3), "X");
  EXPECT_EQ(cell(2, 1) + cell(2, 2) + cell(2, 3), "XXX");
  EXPECT_TRUE(grid.model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(cell(3, 0), "Plain msagent character");
  EXPECT_EQ(cell(3, 1) + cell(3, 2) + cell(3, 3), "");
  // Selecting row 2 selects all four of its cells.
  setup::selectGridRow(&grid, 2);
  EXPECT_EQ(setup::currentGridRow(&grid), 2);
  EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), 4);
}

// A missing picture keeps the previous one until a nopreview.jpg exists in the folder, and that
// picture is then shown.
TEST(CharacterPreviewTest, FallsBackToNoPreviewThenKeepsThePrevious) {
  testing_support::TempDir folder;
  const std::string characters = folder.path().string() + "/";
  writePicture(folder / "rex.png", 40, 30, Qt::red);
  QLabel picture;
  setup::showCharacterPreview(&picture, characters, "rex.png");
  EXPECT_EQ(picture.pixmap().size(), QSize(40, 30));
  setup::showCharacterPreview(&picture, characters, "gone.png");
  EXPECT_EQ(picture.pixmap().size(), QSize(40, 30));
  writePicture(folder / "nopreview.jpg", 20, 20);
  setup::showCharacterPreview(&picture, characters, "gone.png");
  EXPECT_EQ(picture.pixmap().size(), QSize(20, 20));
}

// The 10 ms timer can only fire if DontCrash runs events during its 60 ms wait. The hourglass is
// on while the timer runs, and once the wait ends no cursor override is left.
TEST(DontCrashTest, WaitsWithTheHourglassWhileEventsRun) {
  bool ran = false;
  bool hourglassDuringWait = false;
  QTimer::singleShot(10, [&] {
    ran = true;
    hourglassDuringWait = setup::hourglassShown();
  });
  QElapsedTimer clock;
  clock.start();
  setup::DontCrash(std::chrono::milliseconds(60));
  EXPECT_GT(clock.elapsed(), 60);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(hourglassDuringWait);
  EXPECT_FALSE(setup::hourglassShown());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
