// The "Change User" dialog through its real widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "setup/frmUser.h"
#include "tests/core/SettingsFixture.h"

namespace {

int g_argc = 1;
char g_name[] = "setup_tests";
char* g_argv[] = {g_name, nullptr};

class FrmUserTest : public settings_test::SettingsTest {
 protected:
  static void SetUpTestSuite() { s_app = new QApplication(g_argc, g_argv); }
  static void TearDownTestSuite() { delete s_app; }
  static QApplication* s_app;
};
QApplication* FrmUserTest::s_app = nullptr;

const char* const kBob = "[Brivo Vel Assistant]\r\nUsersName=Bob\r\n";

TEST_F(FrmUserTest, ShowsTheCurrentUserAndTheUserFiles) {
  app.options.UsersName = "Jos\xe9";
  program.write("Bob.vla", kBob);
  program.write("ann.VLA", kBob);
  program.write("other.ini", "");
  frmUser dialog;
  EXPECT_EQ(dialog.windowTitle(), "Change User");
  EXPECT_EQ(dialog.Label1->text(), QString::fromUtf8("The current user is Jos\xc3\xa9"));
  EXPECT_EQ(dialog.Label2->text(), "Please select a different user and click ok.");
  ASSERT_EQ(dialog.File1->count(), 2);
  EXPECT_EQ(dialog.File1->item(0)->text(), "Bob.vla");
  EXPECT_EQ(dialog.File1->item(1)->text(), "ann.VLA");
  EXPECT_EQ(dialog.Command1->text(), "OK");
  EXPECT_EQ(dialog.Command2->text(), "Cancel");
}

TEST_F(FrmUserTest, OkWithoutSelectionKeepsTheDialogOpen) {
  program.write("Bob.vla", kBob);
  frmUser dialog;
  dialog.show();
  dialog.Command1->click();
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "You didn't select a different user");
}

TEST_F(FrmUserTest, OkSwitchesToTheSelectedUserAndCloses) {
  program.write("Bob.vla", kBob);
  frmUser dialog;
  dialog.show();
  dialog.File1->setCurrentRow(0);
  dialog.Command1->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(app.options.UsersName, "Bob");
  EXPECT_EQ(readIni(), kBob);
  EXPECT_EQ(ui->boxes.back().text, "The current user has been changed to Bob");
}

TEST_F(FrmUserTest, CancelCloses) {
  frmUser dialog;
  dialog.show();
  dialog.Command2->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(ui->boxes.empty());
}

}  // namespace
