// A private Secret Service for tests: a session bus and gnome-keyring-daemon of their own.
#pragma once

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace testing_support {

// Starts and stops the private session bus and the keyring daemon of one test process, in a
// temporary home. `Unlocked` starts the daemon with a login keyring unlocked by a known password;
// `NoKeyring` with none, so that storing a secret first asks the user, through the desktop's prompt,
// to create one (on the display, when the test has one). `Lockable` like `Unlocked`, but on the
// display (when the test has one), for the test to lock the keyring (`lock`) once it has stored
// what it needs, as the desktop does after a while: storing then fails, and reading a secret asks
// the user to unlock the keyring.
class PrivateKeyring {
 public:
  enum Start { Unlocked, NoKeyring, Lockable };
  explicit PrivateKeyring(Start start = Unlocked) : m_start(start) {
    std::filesystem::create_directories(m_home.path() / "runtime");
    ::chmod((m_home.path() / "runtime").c_str(), 0700);
    ::setenv("HOME", m_home.path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_home.path() / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (m_home.path() / "runtime").c_str(), 1);
    if (start == Unlocked) ::unsetenv("DISPLAY");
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

  // Locks the keyring new secrets go into, as the desktop does (nobody is asked). False when it
  // could not be locked.
  bool lock() {
    Connection connection(m_busAddress, "private-keyring-lock-" + QString::number(m_keyringPid));
    QDBusInterface service("org.freedesktop.secrets", "/org/freedesktop/secrets",
                           "org.freedesktop.Secret.Service", connection.bus);
    const QDBusReply<QDBusObjectPath> keyring = service.call("ReadAlias", QString("default"));
    if (!keyring.isValid() || keyring.value().path() == "/") return false;
    const QDBusMessage locked =
        service.call("Lock", QVariant::fromValue(QList<QDBusObjectPath>{keyring.value()}));
    return locked.type() == QDBusMessage::ReplyMessage;
  }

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
    m_busAddress = bus;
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
      if (m_start != NoKeyring)
        ::execlp("gnome-keyring-daemon", "gnome-keyring-daemon", "--foreground", "--unlock",
                 "--components=secrets", static_cast<char*>(nullptr));
      else
        ::execlp("gnome-keyring-daemon", "gnome-keyring-daemon", "--foreground", "--components=secrets",
                 static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    const char password[] = "test-password";
    bool written =
        m_start == NoKeyring || ::write(input[1], password, sizeof password - 1) == sizeof password - 1;
    ::close(input[1]);
    if (m_keyringPid < 0 || !written) return false;
    // Up to ten seconds for the daemon to take its name on the bus: asked through a connection to
    // this bus of its own (the process's session-bus connection stays with the first bus it met,
    // which an earlier keyring of the same process may have stopped).
    const QString name = "private-keyring-" + QString::number(m_keyringPid);
    Connection connection(m_busAddress, name);
    for (int i = 0; i < 200; ++i) {
      auto* bus = connection.bus.interface();
      if (bus && bus->isServiceRegistered("org.freedesktop.secrets")) return true;
      if (::waitpid(m_keyringPid, nullptr, WNOHANG) == m_keyringPid) {
        m_keyringPid = 0;
        return false;
      }
      QThread::msleep(50);
    }
    return false;
  }

  // The keyring daemon's bus, through a connection of its own (see `startKeyring`).
  struct Connection {
    QDBusConnection bus;
    QString name;
    Connection(const std::string& address, const QString& name)
        : bus(QDBusConnection::connectToBus(QString::fromStdString(address), name)), name(name) {}
    ~Connection() { QDBusConnection::disconnectFromBus(name); }
  };

  Start m_start;
  testing_support::TempDir m_home;
  pid_t m_busPid = 0;
  std::string m_busAddress;
  pid_t m_keyringPid = 0;
  std::string m_problem;
};

}  // namespace testing_support
