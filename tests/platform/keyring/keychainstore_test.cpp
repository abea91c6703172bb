// The secret store against a real Secret Service: a private D-Bus session with its own
// gnome-keyring-daemon, unlocked with a known password, in a temporary home.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <cstdlib>

#include "core/ReadWriteINI.h"
#include "platform/keyring/KeychainStore.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/PrivateKeyring.h"

namespace {

using keyring::SecretStatus;
using testing_support::PrivateKeyring;

int g_argc = 1;
char g_name[] = "keychainstore_test";
char* g_argv[] = {g_name, nullptr};

class KeyringTest : public settings_test::SettingsTest {
 protected:
  static void SetUpTestSuite() {
    s_keyring = new PrivateKeyring();
    s_app = new QCoreApplication(g_argc, g_argv);
  }
  static void TearDownTestSuite() {
    delete s_keyring;  // while the event loop can still see the bus go
    delete s_app;
  }
  void SetUp() override {
    if (s_keyring->problem().empty()) return;
    // The test command sets VEL_REQUIRE_KEYRING=1: there a daemon that does not come up fails the
    // suite instead of passing it over.
    const char* required = std::getenv("VEL_REQUIRE_KEYRING");
    if (required && std::string(required) == "1")
      FAIL() << "No secret service to test against: " << s_keyring->problem();
    GTEST_SKIP() << "No secret service to test against: " << s_keyring->problem();
  }

  keyring::KeychainStore store{"VelAsst-test", std::chrono::seconds(20)};
  static PrivateKeyring* s_keyring;
  static QCoreApplication* s_app;
};

PrivateKeyring* KeyringTest::s_keyring = nullptr;
QCoreApplication* KeyringTest::s_app = nullptr;

TEST_F(KeyringTest, StoresReadsAndForgetsASecret) {
  std::string value;
  EXPECT_EQ(store.read("PopPass/Jos\xe9", value), SecretStatus::NotFound);
  ASSERT_EQ(store.write("PopPass/Jos\xe9", "caf\xe9 \"secret\""), SecretStatus::Ok);
  ASSERT_EQ(store.read("PopPass/Jos\xe9", value), SecretStatus::Ok);
  EXPECT_EQ(value, "caf\xe9 \"secret\"");
  EXPECT_EQ(store.read("PopPass/Ann", value), SecretStatus::NotFound);
  EXPECT_EQ(store.write("PopPass/Jos\xe9", ""), SecretStatus::Ok);
  EXPECT_EQ(store.read("PopPass/Jos\xe9", value), SecretStatus::NotFound);
  EXPECT_EQ(store.write("PopPass/Jos\xe9", ""), SecretStatus::Ok);  // forgetting nothing is no failure
}

TEST_F(KeyringTest, OldPasswordMovesIntoTheKeyringAndComesBackNextRun) {
  app.passwords.setStore(std::make_shared<keyring::KeychainStore>("VelAsst-test", std::chrono::seconds(20)));
  writeIni("[Brivo Vel Assistant]\r\nUsersName=Ann\r\nPopPass=p1\r\nmyWebVelPass=w1\r\n");
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(readIni(), "[Brivo Vel Assistant]\r\nUsersName=Ann\r\nPopPass=\r\nmyWebVelPass=\r\n");
  EXPECT_TRUE(ui->boxes.empty());

  // The next run: a fresh application object finds the passwords in the keyring.
  core::App next(ui);
  next.shared.VelDir = app.shared.VelDir;
  next.services.settingsSettleTime = std::chrono::milliseconds(0);
  next.passwords.setStore(std::make_shared<keyring::KeychainStore>("VelAsst-test", std::chrono::seconds(20)));
  ReadWriteINI::LoadOptions();
  EXPECT_EQ(next.options.PopPass, "p1");
  EXPECT_EQ(next.options.myWebVelPass, "w1");
}

// The question goes to the keyring's own thread: nothing of the caller's thread runs meanwhile, so
// a window's handler can never be entered a second time while a password is read.
TEST_F(KeyringTest, AskingRunsNoEventOfTheCallersThread) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  std::string value;
  EXPECT_EQ(store.write("PopPass/Ann", "p1"), SecretStatus::Ok);
  EXPECT_EQ(store.read("PopPass/Ann", value), SecretStatus::Ok);
  EXPECT_FALSE(ran);
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
  EXPECT_EQ(store.write("PopPass/Ann", ""), SecretStatus::Ok);
}

// No keyring daemon on this bus: the store answers "unavailable" instead of hanging.
TEST(KeychainStoreTest, UnreachableStoreIsUnavailable) {
  testing_support::TempDir home;
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (home.path() / "no-bus").string()).c_str(), 1);
  ::unsetenv("DISPLAY");
  QCoreApplication qapp(g_argc, g_argv);
  keyring::KeychainStore store("VelAsst-test", std::chrono::seconds(10));
  std::string value;
  EXPECT_EQ(store.write("PopPass/Ann", "p1"), SecretStatus::Unavailable);
  EXPECT_EQ(store.read("PopPass/Ann", value), SecretStatus::Unavailable);
}

TEST(KeychainStoreTest, WithoutAnApplicationObjectTheStoreIsUnavailable) {
  keyring::KeychainStore store;
  std::string value;
  EXPECT_EQ(store.read("x", value), SecretStatus::Unavailable);
}

}  // namespace
