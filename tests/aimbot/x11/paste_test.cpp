// The chat bot's windows on a real X server: no way of pasting changes a box of any kind, or ends
// the program, with nothing to paste or after the program that owned the clipboard quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QTest>
#include <functional>
#include <memory>

#include "aimbot/forms/BotApp.h"
#include "aimbot/forms/frmBuddyList.h"
#include "aimbot/forms/frmOpt.h"
#include "aimbot/forms/frmSignOn.h"
#include "gui/PasteGuard.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/PasteWays.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

class BotPaste : public ::testing::Test {
 protected:
  void SetUp() override {
    program.write("vel5.bvp", "'Type=Brain\r\n'Name=Vel Five\r\n");
    app = std::make_unique<aimbot::BotApp>(ui, launcher, aimbot::CommandLine("-sp:vel5.bvp"), program.path(),
                                           std::make_shared<settings_test::MemorySecrets>());
  }

  // Each window of the bot shown in front with the keyboard, and every box of it that the user
  // can type into, holding typed text: the sign-on window, the options dialog (its log path
  // switched on so its box takes typing) and the bot window.
  void forEveryBox(const std::function<void(QWidget*)>& check) {
    frmSignOn* signOn = app->signOnWindow();
    frmOpt options(*app, signOn);
    options.Check1->setChecked(true);
    app->loadBotWindow();
    int boxes = 0;
    for (QWidget* window : {static_cast<QWidget*>(signOn), static_cast<QWidget*>(&options),
                            static_cast<QWidget*>(app->buddyList())}) {
      window->show();
      window->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window)) << window->objectName().toStdString();
      for (QWidget* box : testing_support::editableBoxes(window)) {
        if (!box->isVisible()) continue;
        ++boxes;
        testing_support::selectAllOf(box);
        QTest::keyClicks(testing_support::keyReceiver(box), "12");
        check(box);
      }
    }
    // The sign-on window's screen name and password, the options' log path, profile and four
    // server boxes, the bot window's screen name and message.
    EXPECT_EQ(boxes, 10);
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  testing_support::RecordingUi ui;
  testing_support::RecordingLauncher launcher;
  std::unique_ptr<aimbot::BotApp> app;
};

// As on a fresh desktop before anything was copied: no program owns the clipboard or the selection.
TEST_F(BotPaste, WithNothingToPasteNoWayOfPastingChangesAnyBox) {
  ASSERT_NO_FATAL_FAILURE(testing_support::nothingOwnsTheClipboard());
  forEveryBox(testing_support::expectNothingPastes);
}

// A program the user copied from owned the clipboard as a box's context menu opened, and quit
// before Paste was clicked.
TEST_F(BotPaste, TheContextMenusPasteAfterTheClipboardsOwnerQuitChangesNoBox) {
  forEveryBox(testing_support::expectMenuPasteAfterOwnerQuitsChangesNothing);
}

}  // namespace
