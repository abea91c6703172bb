// The secret store against a real Secret Service whose keyring is there but locked (a private
// D-Bus session with its own gnome-keyring-daemon, in a temporary home, without a display for the
// desktop's question to unlock it): the store was reached, so the user is never told it was not.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <memory>

#include "core/Passwords.h"
#include "platform/keyring/KeychainStore.h"
#include "tests/support/PrivateKeyring.h"
#include "tests/support/RecordingUi.h"

namespace {

using keyring::SecretStatus;
using testing_support::PrivateKeyring;

int g_argc = 1;
char g_name[] = "lockedkeyring_test";
char* g_argv[] = {g_name, nullptr};

class LockedKeyringTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::unsetenv("DISPLAY");
    s_keyring = new PrivateKeyring(PrivateKeyring::Lockable);
    s_app = new QCoreApplication(g_argc, g_argv);
    // A password remembered before the keyring was locked.
    if (s_keyring->problem().empty())
      s_locked = keyring::KeychainStore("VelAsst-test").write("myWebVelPass/Ann", "w0") == SecretStatus::Ok &&
                 s_keyring->lock();
  }
  static void TearDownTestSuite() {
    delete s_keyring;  // while the event loop can still see the bus go
    delete s_app;
  }
  void SetUp() override {
    if (s_keyring->problem().empty()) {
      ASSERT_TRUE(s_locked) << "the private keyring could not be locked";
      return;
    }
    const char* required = std::getenv("VEL_REQUIRE_KEYRING");
    if (required && std::string(required) == "1")
      FAIL() << "No secret service to test against: " << s_keyring->problem();
    GTEST_SKIP() << "No secret service to test against: " << s_keyring->problem();
  }

  std::shared_ptr<keyring::KeychainStore> store =
      std::make_shared<keyring::KeychainStore>("VelAsst-test", std::chrono::seconds(20));
  testing_support::RecordingUi ui;
  static PrivateKeyring* s_keyring;
  static QCoreApplication* s_app;
  static bool s_locked;
};

PrivateKeyring* LockedKeyringTest::s_keyring = nullptr;
QCoreApplication* LockedKeyringTest::s_app = nullptr;
bool LockedKeyringTest::s_locked = false;

// The store refuses to create an item in a locked keyring: the write says so, and the user is
// told that the keyring is locked, not that no store could be reached. The password stays for this
// run only.
TEST_F(LockedKeyringTest, AWriteIsToldAsRefusedByTheLockedKeyring) {
  EXPECT_EQ(store->write("PopPass/Ann", "p1"), SecretStatus::Locked);

  core::Passwords passwords;
  passwords.setStore(store);
  EXPECT_FALSE(passwords.remember("Ann", "PopPass", "p1", ui, "Brivo Vel Assistant"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes.front().text, core::Passwords::lockedText("Brivo Vel Assistant"));
  EXPECT_EQ(passwords.recall("Ann", "PopPass"), "p1");
}

// A password remembered before the keyring was locked, read at start (the desktop cannot ask anyone
// to unlock the keyring): it is not had, and nothing is said; a password kept afterwards is told as
// refused by the locked keyring.
TEST_F(LockedKeyringTest, AReadAtStartSaysNothingAndALaterWriteNamesTheLockedKeyring) {
  core::Passwords passwords;
  passwords.setStore(store);
  EXPECT_EQ(passwords.recall("Ann", "myWebVelPass"), "");
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  EXPECT_FALSE(passwords.remember("Ann", "myWebVelPass", "w1", ui, "Brivo Vel Assistant"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes.front().text, core::Passwords::lockedText("Brivo Vel Assistant"));
}

}  // namespace
