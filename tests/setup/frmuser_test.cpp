// The "Change User" dialog through its real widgets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>

#include "setup/forms/ChoiceControls.h"
#include "setup/forms/frmUser.h"
#include "tests/core/SettingsFixture.h"

namespace {

using FrmUserTest = settings_test::SettingsTest;

// Runs the Change User dialog against the settings fixture's program folder. The dialog lists only
// files with the .vla extension, in any letter case, and shows the current name converted from its
// code page to UTF-8. OK either reports that nothing was selected or loads the chosen file and
// accepts; Cancel rejects without a message. The user file's contents are also the expected
// settings file after a switch.
const char* const kBob = "[Brivo Vel Assistant]\r\nUsersName=Bob\r\n";

TEST_F(FrmUserTest, ShowsTheCurrentUserAndTheUserFiles) {
  app.options.UsersName = "Jos\xe9";
  program.write("Bob.vla", kBob);
  program.write("ann.VLA", kBob);
  program.write("other.ini", "");
  frmUser dialog(app);
  EXPECT_EQ(dialog.windowTitle(), "Change User");
  EXPECT_EQ(dialog.Label1->text(), QString::fromUtf8("The current user is Jos\xc3\xa9"));
  EXPECT_EQ(dialog.Label2->text(), "Please select a different user and click ok.");
  ASSERT_EQ(dialog.File1->model()->rowCount(), 2);
  EXPECT_EQ(dialog.File1->model()->index(0, 0).data().toString(), "Bob.vla");
  EXPECT_EQ(dialog.File1->model()->index(1, 0).data().toString(), "ann.VLA");
  EXPECT_EQ(dialog.Command1->text(), "OK");
  EXPECT_EQ(dialog.Command2->text(), "Cancel");
}

TEST_F(FrmUserTest, OkWithoutSelectionKeepsTheDialogOpen) {
  program.write("Bob.vla", kBob);
  frmUser dialog(app);
  dialog.show();
  dialog.Command1->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "You didn't select a different user");
}

TEST_F(FrmUserTest, OkSwitchesToTheSelectedUserAndCloses) {
  program.write("Bob.vla", kBob);
  frmUser dialog(app);
  dialog.show();
  // Selecting row 0 (Bob.vla) loads its settings, which sets UsersName and rewrites the settings
  // file with the same text.
  setup::selectListRow(dialog.File1, 0);
  dialog.Command1->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(app.options.UsersName, "Bob");
  EXPECT_EQ(readIni(), kBob);
  EXPECT_EQ(ui->boxes.back().text, "The current user has been changed to Bob");
}

TEST_F(FrmUserTest, CancelCloses) {
  frmUser dialog(app);
  dialog.show();
  dialog.Command2->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(ui->boxes.empty());
}

}  // namespace
