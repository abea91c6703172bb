// The speech offers of the character window's microphone button and of the word pad's Speech
// Settings, with the options dialog already open on another page: it comes to the front on its
// Speech page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "base/Encoding.h"
#include "base/WindowNames.h"
#include "charwin/forms/FrmAss.h"
#include "charwin/forms/SkinWidgets.h"
#include "controller/AssistantWindows.h"
#include "core/App.h"
#include "gui/QtUi.h"
#include "organizer/forms/frmMain.h"
#include "setup/forms/frmOptions1.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"
#include "tests/support/WhenModal.h"

namespace {

// Runs the real assistant windows over a temporary program folder and an isolated config home.
class SpeechPage : public ::testing::Test {
 protected:
  SpeechPage() {
    // The program folder is converted from UTF-8 to CP-1252 as it is stored. The skins and
    // characters folders sit under it, each with a trailing slash.
    app.shared.VelDir = vel::utf8ToCp1252(program.path().string()) + "/";
    app.shared.SkinsFolder = app.shared.VelDir + "skins/";
    app.shared.CharactersFolder = app.shared.VelDir + "characters/";
    // The app is attached before any window is shown, so the windows can reach it.
    ui->attach(app);
  }
  // Windows are unloaded before the app and the folders they use are destroyed.
  ~SpeechPage() override { ui->unloadAll(); }

  // The options dialog, open and filled, left on its General page.
  frmOptions1* openOptionsOnGeneral() {
    ui->showWindow(vel::window::kFrmOptions1);
    auto* options = dynamic_cast<frmOptions1*>(ui->window(vel::window::kFrmOptions1));
    // A null result lets the caller fail with ASSERT_NE instead of crashing.
    if (!options) return nullptr;
    (void)QTest::qWaitFor([&] { return !options->voiceListPending(); }, 20000);
    options->tbsOptions->setCurrentIndex(0);
    // The tab is set to General and the dialog's timer handler is run at once rather than waiting
    // for its timer.
    options->Timer1_Timer();
    return options;
  }

  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  std::shared_ptr<gui::QtUi> ui = std::make_shared<gui::QtUi>(assistantWindows());
  core::App app{ui, "Brivo Vel Assistant"};
};

TEST_F(SpeechPage, TheMicrophoneButtonBringsTheOpenOptionsToTheirSpeechPage) {
  // With speech recognition off, the microphone press asks whether to set it up.
  app.options.SREnabled = false;
  frmOptions1* options = openOptionsOnGeneral();
  ASSERT_NE(options, nullptr);
  ui->showWindow(vel::window::kFrmAss);
  auto* window = dynamic_cast<FrmAss*>(ui->window(vel::window::kFrmAss));
  ASSERT_NE(window, nullptr);
  QString asked;
  // Answers Yes on the message box as soon as it opens modally, after recording its title.
  testing_support::whenModal<QMessageBox>([&](QMessageBox* box) {
    asked = box->windowTitle();
    box->button(QMessageBox::Yes)->click();
  });
  const QPoint at(2, 2);
  // A press 2 pixels inside the microphone hotspot, sent straight to the widget with its global
  // position mapped from the local one.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(window->skinMicHotspot->mapToGlobal(at)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->skinMicHotspot, &press);
  EXPECT_EQ(asked, "Speech Recognition Setup");
  // Index 4 is the Speech page. The wait allows the switch to arrive through the event loop, up to
  // 10 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return options->tbsOptions->currentIndex() == 4; }, 10000));
  EXPECT_TRUE(options->PicOptions[4]->isVisible());
  // The same pointer proves the dialog already open was reused rather than a second one made.
  EXPECT_EQ(ui->window(vel::window::kFrmOptions1), options) << "the open dialog, not a new one";
}

TEST_F(SpeechPage, ThePadsSpeechSettingsBringTheOpenOptionsToTheirSpeechPage) {
  frmOptions1* options = openOptionsOnGeneral();
  ASSERT_NE(options, nullptr);
  ui->showWindow(vel::window::kFrmMain);
  auto* pad = qobject_cast<frmMain*>(ui->window(vel::window::kFrmMain));
  ASSERT_NE(pad, nullptr);
  // The word pad's Speech Settings action is found by its object name.
  auto* settings = pad->findChild<QAction*>("mnumnuSpeechmnuVoice");
  ASSERT_NE(settings, nullptr);
  settings->trigger();
  EXPECT_TRUE(QTest::qWaitFor([&] { return options->tbsOptions->currentIndex() == 4; }, 10000));
  EXPECT_TRUE(options->PicOptions[4]->isVisible());
  EXPECT_EQ(ui->window(vel::window::kFrmOptions1), options);
}

}  // namespace
