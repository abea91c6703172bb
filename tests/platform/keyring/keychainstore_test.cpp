// The secret store against a real Secret Service: a private D-Bus session with its own
// gnome-keyring-daemon, unlocked with a known password, in a temporary home.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/ReadWriteINI.h"
#include "platform/keyring/KeychainStore.h"
#include "tests/core/SettingsFixture.h"
#include "tests/support/ChildProcess.h"

namespace {

using keyring::SecretStatus;

// Starts and stops the private session bus and the keyring daemon of one test process.
class PrivateKeyring {
 public:
  PrivateKeyring() {
    std::filesystem::create_directories(m_home.path() / "runtime");
    ::chmod((m_home.path() / "runtime").c_str(), 0700);
    ::setenv("HOME", m_home.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_home.path() / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (m_home.path() / "runtime").c_str(), 1);
    ::unsetenv("DISPLAY");
    if (!startBus()) {
      m_problem = "dbus-daemon --session could not be started";
      return;
    }
    if (!startKeyring()) m_problem = "gnome-keyring-daemon could not be started on the private bus";
  }
  ~PrivateKeyring() {
    // The secret store's D-Bus library ends a process whose session bus goes away by raising
    // SIGTERM (right for a desktop session that ends); this bus is ours to stop while the suite
    // goes on, so that one signal is not for us.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGTERM, &ignore, &previous);
    if (m_keyringPid > 0) {
      ::kill(m_keyringPid, SIGTERM);
      testing_support::waitForChild(m_keyringPid, std::chrono::seconds(20));
    }
    if (m_busPid > 0) {
      ::kill(m_busPid, SIGTERM);
      waitUntilGone(m_busPid);
    }
    // The library learns of the closed bus in the event loop.
    for (int i = 0; i < 20; ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
    ::sigaction(SIGTERM, &previous, nullptr);
  }
  const std::string& problem() const { return m_problem; }

 private:
  // Up to two seconds for a process that is not our child (the bus forks away) to end.
  static void waitUntilGone(pid_t pid) {
    for (int i = 0; i < 200 && ::kill(pid, 0) == 0; ++i) {
      std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
      std::string field, name, state;
      if (stat >> field >> name >> state && state == "Z") return;
      QThread::msleep(10);
    }
  }

  bool startBus() {
    FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
    if (!out) return false;
    char address[512] = {}, pid[32] = {};
    bool read = std::fgets(address, sizeof address, out) && std::fgets(pid, sizeof pid, out);
    ::pclose(out);
    if (!read) return false;
    std::string bus = address;
    bus.erase(bus.find_last_not_of("\r\n") + 1);
    m_busPid = std::atoi(pid);
    ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    return !bus.empty() && m_busPid > 0;
  }

  bool startKeyring() {
    int input[2];
    if (::pipe(input) != 0) return false;
    m_keyringPid = ::fork();
    if (m_keyringPid == 0) {
      ::dup2(input[0], 0);
      ::close(input[0]);
      ::close(input[1]);
      std::freopen("/dev/null", "w", stdout);
      std::freopen("/dev/null", "w", stderr);
      ::execlp("gnome-keyring-daemon", "gnome-keyring-daemon", "--foreground", "--unlock",
               "--components=secrets", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    const char password[] = "test-password";
    bool written = ::write(input[1], password, sizeof password - 1) == sizeof password - 1;
    ::close(input[1]);
    if (m_keyringPid < 0 || !written) return false;
    // Up to ten seconds for the daemon to take its name on the bus.
    for (int i = 0; i < 200; ++i) {
      auto* bus = QDBusConnection::sessionBus().interface();
      if (bus && bus->isServiceRegistered("org.freedesktop.secrets")) return true;
      if (::waitpid(m_keyringPid, nullptr, WNOHANG) == m_keyringPid) {
        m_keyringPid = 0;
        return false;
      }
      QThread::msleep(50);
    }
    return false;
  }

  testing_support::TempDir m_home;
  pid_t m_busPid = 0;
  pid_t m_keyringPid = 0;
  std::string m_problem;
};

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
