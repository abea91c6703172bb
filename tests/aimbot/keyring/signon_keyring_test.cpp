// Remember Password against a private keyring that has no keyring to store into yet: the desktop's
// prompt to create one appears (on the display of the x11 pass) and is answered late, as a user
// may. The bot waits for it without a false word, its window gone and its events running.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDBusInterface>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "aimbot/forms/BotApp.h"
#include "aimbot/forms/frmSignOn.h"
#include "aimbot/logic/BotSettings.h"
#include "core/Passwords.h"
#include "gui/Application.h"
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

// Answers the desktop's prompt, once it is up, as the Cancel button would.
void cancelPrompt(const std::string& prompt) {
  QProcess::execute("xdotool", {"windowactivate", "--sync", QString::fromStdString(prompt)});
  QProcess::execute("xdotool", {"key", "Escape"});
}

// Collects what the password store logs (category "vel.passwords").
std::vector<std::string> g_passwordLog;
void collectPasswordLog(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && std::string(context.category) == "vel.passwords")
    g_passwordLog.push_back(message.toStdString());
}

// The user closes the bot and declines the desktop's question (Cancel on "Choose password for new
// keyring"): the store was reached, so the bot says the password was not kept because the question
// was declined, not that no store could be reached; and since the bot is closing, not that it will
// use the password until it closes.
TEST_F(UnansweredPromptTest, CancellingTheDesktopsQuestionIsToldAsDeclined) {
  aimbot::BotApp app(
      ui, launcher, aimbot::CommandLine("-sp:vel5.bvp"), program.path(),
      std::make_shared<keyring::KeychainStore>("VelAimBot-test-declined", std::chrono::seconds(4)));
  frmSignOn* window = app.signOnWindow();
  window->show();
  window->txtSN->setText("mybot");
  window->txtPassword->setText("secret");
  window->chkRemember->setChecked(true);
  bool cancelled = false;
  QTimer beat;
  beat.setInterval(50);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    if (cancelled) return;
    const std::string prompt = promptWindow();
    if (prompt.empty()) return;
    cancelled = true;
    cancelPrompt(prompt);
  });
  beat.start();
  window->Form_Unload();
  beat.stop();
  ASSERT_TRUE(cancelled) << "the desktop's prompt never came up";
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes.front().text,
            core::Passwords::declinedText(aimbot::kProgramTitle, core::Passwords::When::Ending));
  EXPECT_EQ(ui.boxes.front().text.find("until it closes"), std::string::npos) << ui.boxes.front().text;
  EXPECT_EQ(aimbot::settings::get("Password"), "");
}

// The program's end gives up a question the desktop still has open, within its grace: the
// password is not kept, nobody is asked to read a message, and the log says so. The assistant's
// passwords go through the same store and the same giving up.
TEST_F(UnansweredPromptTest, TheProgramsEndGivesUpAnOpenQuestionAndLogsIt) {
  core::Passwords passwords;
  passwords.setStore(std::make_shared<keyring::KeychainStore>("VelAsst-test-end", std::chrono::seconds(4)));
  passwords.setWaiter(gui::waitWithEvents);
  bool gaveUp = false;
  QTimer beat;
  beat.setInterval(50);
  QObject::connect(&beat, &QTimer::timeout, [&] {
    if (gaveUp || promptWindow().empty()) return;
    gaveUp = true;
    passwords.giveUpAfter(std::chrono::milliseconds(500));
  });
  beat.start();
  g_passwordLog.clear();
  const QtMessageHandler previous = qInstallMessageHandler(collectPasswordLog);
  const bool kept = passwords.remember("Fred", "PopPass", "mail secret", ui, "Brivo Vel Assistant");
  qInstallMessageHandler(previous);
  beat.stop();
  ASSERT_TRUE(gaveUp) << "the desktop's prompt never came up";
  EXPECT_FALSE(kept);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  EXPECT_EQ(g_passwordLog,
            std::vector<std::string>{
                "Brivo Vel Assistant: the password PopPass/Fred was not kept: the program ended "
                "before the desktop's password store (keyring) answered."});
  // Given up, nothing more is asked: a later password is not kept either, and at once.
  EXPECT_FALSE(passwords.remember("Fred", "myWebVelPass", "web secret", ui, "Brivo Vel Assistant"));
  if (const std::string prompt = promptWindow(); !prompt.empty()) cancelPrompt(prompt);
}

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
