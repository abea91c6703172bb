// Remember Password against a private keyring that holds the bot's password but is locked, as the
// desktop locks a keyring after a while: reading the password at start asks the user, through the
// desktop's prompt on the display of the x11 pass, to unlock the keyring. Whatever the user does
// with that question, the bot never says that no password store could be reached.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "aimbot/forms/BotApp.h"
#include "aimbot/forms/frmSignOn.h"
#include "aimbot/logic/BotSettings.h"
#include "core/Passwords.h"
#include "platform/keyring/KeychainStore.h"
#include "platform/win/Launcher.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/ScopedConfigHome.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::PrivateKeyring;

int g_argc = 1;
char g_name[] = "signon_lockedkeyring_test";
char* g_argv[] = {g_name, nullptr};

// The bot's password in the store, under the name the bot keeps it by.
const char kSecretName[] = "Password/Vel AIM Bot 2.0";

struct NoLauncher : win::Launcher {
  bool startProgram(const std::string&, const std::vector<std::string>&, const std::string&) override {
    return false;
  }
  bool openWithDefault(const std::string&) override { return false; }
};

// The desktop's prompts, through the window system.
struct Prompts {
  // The desktop's prompt (the keyring's own window) when it is shown; empty while it is not. The
  // window system is asked until it answers: under load that may take seconds, and a question
  // not answered is not a prompt gone.
  static std::string promptWindow() {
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--class", "gcr-prompter"});
    if (!search.waitForFinished(std::chrono::milliseconds(std::chrono::minutes(2)).count())) {
      ADD_FAILURE() << "xdotool did not tell within two minutes whether a prompt is shown";
      return {};
    }
    const QStringList found =
        QString::fromUtf8(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    return found.isEmpty() ? std::string() : found.last().toStdString();
  }
  // Answers the desktop's prompt as the Cancel button would.
  static void cancelPrompt(const std::string& prompt) {
    QProcess::execute("xdotool", {"windowactivate", "--sync", QString::fromStdString(prompt)});
    QProcess::execute("xdotool", {"key", "Escape"});
  }
  // Waits, the events running, until no prompt is shown: a prompt answered goes only once the
  // desktop has taken the answer, which under load takes a while. False when one is still shown
  // after two minutes.
  static bool waitUntilNoneShown() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!promptWindow().empty()) {
      if (std::chrono::steady_clock::now() > until) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      QThread::msleep(50);
    }
    return true;
  }
};

class LockedKeyringTest : public ::testing::Test {
 protected:
  // Each test's bot keeps its password under a service of its own, stored while the keyring was
  // still unlocked.
  static constexpr const char* kServices[] = {"VelAimBot-test-locked-cancel", "VelAimBot-test-locked-open"};
  static void SetUpTestSuite() {
    s_keyring = new PrivateKeyring(PrivateKeyring::Lockable);
    s_app = new QApplication(g_argc, g_argv);
    if (!s_keyring->problem().empty()) return;
    s_locked = true;
    for (const char* service : kServices)
      s_locked = s_locked && keyring::KeychainStore(service).write(kSecretName, "remembered") ==
                                 keyring::SecretStatus::Ok;
    s_locked = s_locked && s_keyring->lock();
  }
  static void TearDownTestSuite() {
    delete s_keyring;
    delete s_app;
  }
  void SetUp() override {
    std::string problem = s_keyring->problem();
    if (problem.empty() && !std::getenv("DISPLAY")) problem = "no display for the desktop's prompt";
    if (problem.empty()) {
      ASSERT_TRUE(s_locked) << "the private keyring could not be given the password and locked";
      // A prompt still shown from before would be taken for this test's own.
      ASSERT_TRUE(Prompts::waitUntilNoneShown()) << "a prompt of the desktop's from before is still shown";
      // The password was remembered: the bot reads it at start.
      aimbot::settings::save("Rem", "True");
      return;
    }
    const char* required = std::getenv("VEL_REQUIRE_KEYRING");
    if (required && std::string(required) == "1") FAIL() << "No prompting secret service: " << problem;
    GTEST_SKIP() << "No prompting secret service: " << problem;
  }

  // The user signs on with the password typed afresh, Remember Password ticked, and closes the window.
  static void closeWithPassword(frmSignOn* window, const std::string& password) {
    window->show();
    window->txtSN->setText("mybot");
    window->txtPassword->setText(QString::fromStdString(password));
    window->chkRemember->setChecked(true);
    window->Form_Unload();
  }

  static PrivateKeyring* s_keyring;
  static QApplication* s_app;
  static bool s_locked;
  testing_support::ScopedConfigHome config;
  testing_support::TempDir program;
  testing_support::RecordingUi ui;
  NoLauncher launcher;
};

PrivateKeyring* LockedKeyringTest::s_keyring = nullptr;
QApplication* LockedKeyringTest::s_app = nullptr;
bool LockedKeyringTest::s_locked = false;

// Cancels every question of the desktop's password store while it runs, as a user who does not
// want to unlock the keyring; `cancelled` counts them. A question cancelled is told from the next
// by its going away first (the next may even get its window's number); at the end, the questions
// cancelled are waited for until they have gone, so that none is taken for a later one.
class CancelEveryPrompt {
 public:
  explicit CancelEveryPrompt(int& cancelled) {
    m_beat.setInterval(50);
    QObject::connect(&m_beat, &QTimer::timeout, [this, &cancelled] {
      if (m_busy) return;
      m_busy = true;
      const std::string prompt = Prompts::promptWindow();
      if (prompt.empty()) {
        m_cancelling.clear();
      } else if (prompt != m_cancelling) {
        m_cancelling = prompt;
        ++cancelled;
        Prompts::cancelPrompt(prompt);
      }
      m_busy = false;
    });
    m_beat.start();
  }
  ~CancelEveryPrompt() {
    m_beat.stop();
    EXPECT_TRUE(Prompts::waitUntilNoneShown()) << "a prompt cancelled did not go away";
  }

 private:
  QTimer m_beat;
  bool m_busy = false;
  std::string m_cancelling;  // the window of the question last cancelled while it is still shown
};

// The user cancels the question to unlock the keyring when the bot reads its password at start:
// the bot starts without it and says nothing. The password typed afresh is kept at close; the
// user cancels the question to unlock the keyring again, and is told that the keyring is locked,
// so the password was not kept.
TEST_F(LockedKeyringTest, CancellingTheUnlockQuestionsIsNeverToldAsAStoreNotReached) {
  int cancelled = 0;
  std::optional<CancelEveryPrompt> cancel(std::in_place, cancelled);
  aimbot::BotApp app(ui, launcher, aimbot::CommandLine("-sp:vel5.bvp"), program.path(),
                     std::make_shared<keyring::KeychainStore>(kServices[0], std::chrono::seconds(20)));
  frmSignOn* window = app.signOnWindow();  // reads the remembered password
  ASSERT_EQ(cancelled, 1) << "the desktop's question to unlock the keyring never came up";
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  EXPECT_EQ(window->txtPassword->text(), "");

  closeWithPassword(window, "typed");
  cancel.reset();
  EXPECT_EQ(cancelled, 2) << "the desktop did not ask to unlock the keyring for the password kept";
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes.front().text,
            core::Passwords::lockedText(aimbot::kProgramTitle, core::Passwords::When::Ending));
  EXPECT_EQ(aimbot::settings::get("Password"), "");
}

// The user leaves the question to unlock the keyring open longer than the bot waits for its
// password at start: the bot starts without it and says nothing. The store was reached all the
// same: the password typed afresh is asked to be kept at close, and the bot tells that the keyring
// is locked, so it was not kept.
TEST_F(LockedKeyringTest, AnUnlockQuestionLeftOpenAtStartDoesNotTurnTheStoreUnreachable) {
  // The question is up before the bot starts: a read of the test's own raises it, and the bot's
  // read waits behind it (the process puts its questions to the store one at a time). So the bot
  // waits its whole time with the question settled on the screen, however long the desktop takes
  // to show it under load, and does not give up while the desktop is still busy raising it.
  keyring::KeychainStore earlier(kServices[1], std::chrono::minutes(5));
  const keyring::SecretStore::PendingRead leftOpen = earlier.readLater(kSecretName);
  std::string question;
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
       question.empty() && std::chrono::steady_clock::now() < until;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    question = Prompts::promptWindow();
  }
  ASSERT_FALSE(question.empty()) << "the desktop's question to unlock the keyring never came up";
  aimbot::BotApp app(ui, launcher, aimbot::CommandLine("-sp:vel5.bvp"), program.path(),
                     std::make_shared<keyring::KeychainStore>(kServices[1], std::chrono::seconds(10)));
  frmSignOn* window = app.signOnWindow();  // reads the remembered password, and stops waiting
  EXPECT_EQ(Prompts::promptWindow(), question) << "the question was not left open while the bot waited";
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  EXPECT_EQ(window->txtPassword->text(), "");

  int cancelled = 0;
  std::optional<CancelEveryPrompt> cancel(std::in_place, cancelled);
  closeWithPassword(window, "typed");
  cancel.reset();
  // The question left open, and the desktop's question for the password kept (after the bot's
  // own read, still waiting behind the first).
  EXPECT_GE(cancelled, 2) << "the desktop did not ask to unlock the keyring for the password kept";
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes.front().text,
            core::Passwords::lockedText(aimbot::kProgramTitle, core::Passwords::When::Ending));
}

}  // namespace
