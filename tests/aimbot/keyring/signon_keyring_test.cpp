// Remember Password against a private keyring that has no keyring to store into yet: the desktop's
// prompt to create one appears (on the display of the x11 pass) and nobody answers it. The
// sign-on window goes on processing its events while the store waits, and the message that
// follows names the bot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLineEdit>
#include <QTimer>
#include <chrono>
#include <cstdlib>

#include "aimbot/forms/BotApp.h"
#include "aimbot/forms/frmSignOn.h"
#include "aimbot/logic/BotSettings.h"
#include "platform/keyring/KeychainStore.h"
#include "platform/win/Launcher.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::PrivateKeyring;

int g_argc = 1;
char g_name[] = "signon_keyring_test";
char* g_argv[] = {g_name, nullptr};

struct NoLauncher : win::Launcher {
  bool startProgram(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return false;
  }
  bool openWithDefault(const std::string&) override { return false; }
};

class UnansweredPromptTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_keyring = new PrivateKeyring(PrivateKeyring::NoKeyring);
    s_app = new QApplication(g_argc, g_argv);
  }
  static void TearDownTestSuite() {
    delete s_keyring;
    delete s_app;
  }
  void SetUp() override {
    std::string problem = s_keyring->problem();
    if (problem.empty() && !std::getenv("DISPLAY")) problem = "no display for the desktop's prompt";
    if (problem.empty()) return;
    const char* required = std::getenv("VEL_REQUIRE_KEYRING");
    if (required && std::string(required) == "1") FAIL() << "No prompting secret service: " << problem;
    GTEST_SKIP() << "No prompting secret service: " << problem;
  }

  static PrivateKeyring* s_keyring;
  static QApplication* s_app;
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  testing_support::RecordingUi ui;
  NoLauncher launcher;
};

PrivateKeyring* UnansweredPromptTest::s_keyring = nullptr;
QApplication* UnansweredPromptTest::s_app = nullptr;

TEST_F(UnansweredPromptTest, TheWindowRunsItsEventsWhileTheStoreWaitsAndTheMessageNamesTheBot) {
  // The store gives up after a few seconds: the bound of this test's wait.
  aimbot::BotApp app(ui, launcher, aimbot::CommandLine("-sp:vel5.bvp"), program.path(),
                     std::make_shared<keyring::KeychainStore>("VelAimBot-test", std::chrono::seconds(4)));
  frmSignOn* window = app.signOnWindow();
  window->show();
  window->txtSN->setText("mybot");
  window->txtPassword->setText("secret");
  window->chkRemember->setChecked(true);

  // A beat of the window's own: counted only while the store is being asked, and noting whether
  // the desktop's prompt is up then.
  bool asking = false, promptSeen = false;
  int beats = 0;
  QTimer beat;
  beat.setInterval(20);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    if (!asking) return;
    ++beats;
    if (auto* bus = QDBusConnection::sessionBus().interface())
      promptSeen = promptSeen || bus->isServiceRegistered("org.gnome.keyring.SystemPrompter");
  });
  beat.start();
  asking = true;
  window->Form_Unload();  // Remember Password: the password goes to the store
  asking = false;

  EXPECT_TRUE(promptSeen) << "the desktop's prompt never came up";
  EXPECT_GT(beats, 0) << "the window ran no event while the store waited";
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].title, aimbot::kProgramTitle);
  EXPECT_EQ(ui.boxes[0].text, core::Passwords::notRememberedText(aimbot::kProgramTitle));
  EXPECT_NE(ui.boxes[0].text.find("Brivo Vel AIM Bot will use it"), std::string::npos);
}

}  // namespace
