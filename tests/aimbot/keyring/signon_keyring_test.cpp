// Remember Password against a private keyring that has no keyring to store into yet: the desktop's
// prompt to create one appears (on the display of the x11 pass) and is answered late, as a user
// may. The bot waits for it without a false word, its window gone and its events running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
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
  // The desktop's prompt (the keyring's own window) when it is shown; empty while it is not.
  static std::string promptWindow() {
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--class", "gcr-prompter"});
    if (!search.waitForFinished(10000)) return {};
    const QStringList found =
        QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return found.isEmpty() ? std::string() : found.last().toStdString();
  }
  // Answers "Choose password for new keyring": the password twice, then Continue.
  static void answerPrompt(const std::string& prompt, const std::string& password) {
    const QString id = QString::fromStdString(prompt), text = QString::fromStdString(password);
    QProcess::execute("xdotool", {"windowactivate", "--sync", id});
    QProcess::execute("xdotool", {"type", "--delay", "30", text});
    QProcess::execute("xdotool", {"key", "Tab"});
    QProcess::execute("xdotool", {"type", "--delay", "30", text});
    QProcess::execute("xdotool", {"key", "Return"});
  }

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

// The prompt stays open longer than the store waits for any read: the bot says nothing while it is
// open, its windows go at once and its events run; once the user answers, the password is stored
// and nothing false was said.
TEST_F(UnansweredPromptTest, ClosingWaitsForTheDesktopsQuestionAndStoresThePasswordOnceAnswered) {
  // The store's wait for a read: the prompt stays open well past it.
  const auto readLimit = std::chrono::seconds(4);
  aimbot::BotApp app(ui, launcher, aimbot::CommandLine("-sp:vel5.bvp"), program.path(),
                     std::make_shared<keyring::KeychainStore>("VelAimBot-test", readLimit));
  frmSignOn* window = app.signOnWindow();
  window->show();
  window->txtSN->setText("mybot");
  window->txtPassword->setText("secret");
  window->chkRemember->setChecked(true);

  // A beat of the program's own while the store is asked: it notes the desktop's prompt, keeps it
  // open past the store's read limit, then answers it as the user would.
  bool asking = false, promptSeen = false, hiddenAtOnce = false, answered = false;
  size_t boxesWhileOpen = 0;
  int beats = 0;
  QElapsedTimer promptOpen;
  QTimer beat;
  beat.setInterval(20);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    if (!asking || answered) return;
    ++beats;
    if (!promptSeen) {
      const std::string prompt = promptWindow();
      if (prompt.empty()) return;
      promptSeen = true;
      hiddenAtOnce = !window->isVisible();
      promptOpen.start();
      return;
    }
    if (promptOpen.elapsed() < std::chrono::milliseconds(readLimit).count() * 2) return;
    boxesWhileOpen = ui.boxes.size();
    answered = true;
    answerPrompt(promptWindow(), "keyring-password");
  });
  beat.start();
  asking = true;
  window->Form_Unload();  // Remember Password: the password goes to the store
  asking = false;

  EXPECT_TRUE(promptSeen) << "the desktop's prompt never came up";
  EXPECT_TRUE(answered) << "the bot gave up before the desktop's question was answered";
  EXPECT_TRUE(hiddenAtOnce) << "the window stayed while the store was asked";
  EXPECT_GT(beats, 0) << "the window ran no event while the store waited";
  EXPECT_EQ(boxesWhileOpen, 0u) << "the bot spoke while the desktop's question was open";
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  // The next run finds the password.
  keyring::KeychainStore store("VelAimBot-test", std::chrono::seconds(20));
  std::string value;
  EXPECT_EQ(store.read("Password/Vel AIM Bot 2.0", value), keyring::SecretStatus::Ok);
  EXPECT_EQ(value, "secret");
}

}  // namespace
