// The command channel over a real local socket: framing, answers, refusals and the socket's owner.
#include <grp.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

#include "controller/logic/CommandChannel.h"
#include "platform/local/LocalSocket.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/TempDir.h"

namespace {

using controller::HandOver;

QCoreApplication& qtApplication() {
  return testing_support::coreApplication();
}

class CommandChannelTest : public ::testing::Test {
 protected:
  CommandChannelTest() {
    qtApplication();
    ::chmod(folder.path().c_str(), 0700);
    path = (folder.path() / "VelAsst.VelCommand").string();
  }

  bool listen() {
    std::string error;
    return server.listen(path, error);
  }
  // Runs `client` on its own thread while this thread serves the socket.
  template <class Client>
  auto serveWhile(Client client) {
    auto result = std::async(std::launch::async, client);
    while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();  // the commands queued by the last answers
    return result.get();
  }
  HandOver send(const std::string& text) {
    return serveWhile([&] { return controller::sendCommand(path, text); });
  }
  // A timer of the server's own that is running (a listening server has nothing to time).
  bool timing() const {
    const auto timers = server.findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
    return std::any_of(timers.begin(), timers.end(), [](const QTimer* t) { return t->isActive(); });
  }

  testing_support::TempDir folder;
  std::string path;
  std::vector<std::string> received;
  controller::CommandServer server{[this](const std::string& text) { received.push_back(text); }};
};

TEST_F(CommandChannelTest, ARunningInstanceTakesCommandStrings) {
  EXPECT_EQ(controller::sendCommand(path, "<SHOWVEL>"), HandOver::NoInstance);
  ASSERT_TRUE(listen());
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);
  EXPECT_EQ(send("<SPEAK>caf\xE9</SPEAK>"), HandOver::Taken);
  EXPECT_EQ(send(""), HandOver::Taken);
  EXPECT_EQ(received, (std::vector<std::string>{"<SPEAK>caf\xE9</SPEAK>", ""}));
  server.setLinkMode(0);
  EXPECT_EQ(send("<HIDEVEL>"), HandOver::Refused);
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(CommandChannelTest, FramesSplitAndJoinedArriveWhole) {
  ASSERT_TRUE(listen());
  const QByteArray both = controller::frameCommand("<SHOWVEL>") + controller::frameCommand("<HIDEVEL>");
  const QByteArray answers = serveWhile([&] {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(5000)) return QByteArray();
    for (qsizetype at = 0; at < both.size(); at += 3) {
      socket.write(both.mid(at, 3));
      socket.waitForBytesWritten(5000);
    }
    QByteArray got;
    while (got.size() < 2 && socket.waitForReadyRead(5000)) got += socket.readAll();
    return got;
  });
  EXPECT_EQ(answers, QByteArray("AA"));
  EXPECT_EQ(received, (std::vector<std::string>{"<SHOWVEL>", "<HIDEVEL>"}));
}

// A command of exactly the largest size is taken; one announcing a byte more (or far more) closes
// the connection without an answer, and nothing runs.
TEST_F(CommandChannelTest, ACommandOfTheLargestSizeIsTakenAndALargerOneDropped) {
  ASSERT_TRUE(listen());
  const std::string largest(controller::kMaxCommandBytes, 'x');
  EXPECT_EQ(send(largest), HandOver::Taken);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].size(), largest.size());
  EXPECT_EQ(send(largest + "x"), HandOver::TooLong);  // the sender does not even try
  const quint32 tooLarge[] = {static_cast<quint32>(controller::kMaxCommandBytes) + 1, 0x7fffffff};
  for (quint32 size : tooLarge) {
    const bool closed = serveWhile([&] {
      QLocalSocket socket;
      socket.connectToServer(QString::fromStdString(path));
      if (!socket.waitForConnected(5000)) return false;
      const char head[] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
      socket.write(QByteArray(head, 4) + QByteArray(64, 'x'));
      socket.waitForBytesWritten(5000);
      return socket.waitForDisconnected(5000) && socket.readAll().isEmpty();
    });
    EXPECT_TRUE(closed) << size;
  }
  EXPECT_EQ(received.size(), 1u);
}

// Whole commands sent ahead of one that is too large are taken and every one of them answered,
// even when their answers are more than the socket holds at once; then the connection closes.
TEST_F(CommandChannelTest, CommandsBeforeATooLargeOneAreAllAnsweredBeforeTheClose) {
  ASSERT_TRUE(listen());
  constexpr qsizetype kCommands = 300000;
  QByteArray frames = controller::frameCommand("").repeated(kCommands);
  const quint32 size = static_cast<quint32>(controller::kMaxCommandBytes) + 1;
  const char head[] = {char(size >> 24), char(size >> 16), char(size >> 8), char(size)};
  frames += QByteArray(head, 4);
  // A client that sends everything before it reads a byte, so that the answers wait at the server.
  const QByteArray answers = serveWhile([&] {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    QByteArray got;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      timeval wait{10, 0};
      ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
      ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
      for (qsizetype at = 0; at < frames.size();) {
        const ssize_t n =
            ::send(fd, frames.constData() + at, static_cast<size_t>(frames.size() - at), MSG_NOSIGNAL);
        if (n <= 0) break;
        at += n;
      }
      // Time for the server to come to the frame that is too large while answers still wait.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      char buffer[65536];
      for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) got.append(buffer, n);
    }
    ::close(fd);
    return got;
  });
  EXPECT_EQ(answers.size(), kCommands);
  EXPECT_EQ(answers.count('A'), kCommands);
  EXPECT_EQ(received.size(), static_cast<size_t>(kCommands));
}

// The warnings logged while it lives.
class WarningLog {
 public:
  WarningLog() { m_previous = qInstallMessageHandler(&WarningLog::keep); }
  ~WarningLog() {
    qInstallMessageHandler(m_previous);
    seen().clear();
  }
  WarningLog(const WarningLog&) = delete;
  WarningLog& operator=(const WarningLog&) = delete;
  // How many of them hold `text`.
  int count(const std::string& text) const {
    return static_cast<int>(std::count_if(seen().begin(), seen().end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    }));
  }

 private:
  static std::vector<std::string>& seen() {
    static std::vector<std::string> lines;
    return lines;
  }
  static void keep(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtWarningMsg) seen().push_back(message.toStdString());
  }
  QtMessageHandler m_previous = nullptr;
};

// Connections held open without a word never keep a real command out: with every place held, a
// new connection takes the place of the one that has gone longest without a whole message.
TEST_F(CommandChannelTest, IdleConnectionsHoldingEveryPlaceDoNotKeepACommandOut) {
  server.setGracePeriod(0);
  ASSERT_TRUE(listen());
  struct Outcome {
    HandOver command = HandOver::NoAnswer;
    bool oldestClosed = false;
    int othersOpen = 0;
  };
  const Outcome outcome = serveWhile([&] {
    Outcome result;
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < controller::kMaxChannelConnections; ++i) {
      held.push_back(std::make_unique<QLocalSocket>());
      held.back()->connectToServer(QString::fromStdString(path));
      if (!held.back()->waitForConnected(5000)) return result;
      held.back()->write(QByteArray("\0\0\0\x10", 4));  // half a frame
      held.back()->waitForBytesWritten(5000);
    }
    result.command = controller::sendCommand(path, "<HIDEVEL>");
    result.oldestClosed = held[0]->waitForDisconnected(5000);
    for (size_t i = 1; i < held.size(); ++i) {
      held[i]->waitForReadyRead(0);  // takes note of a close that has come
      result.othersOpen += held[i]->state() == QLocalSocket::ConnectedState;
    }
    return result;
  });
  EXPECT_EQ(outcome.command, HandOver::Taken);
  EXPECT_TRUE(outcome.oldestClosed);
  EXPECT_EQ(outcome.othersOpen, controller::kMaxChannelConnections - 1);
  EXPECT_EQ(received, (std::vector<std::string>{"<HIDEVEL>"}));
}

// A raw connection to `path` that has sent `bytes`; -1 when it cannot connect.
int connectSaying(const std::string& path, const QByteArray& bytes) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);  // bounds the connect too
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::send(fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) != bytes.size()) {
    ::close(fd);
    return -1;
  }
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return fd;
}

// Whether the server has closed `fd` (it waits at most a few seconds for that).
bool closedByServer(int fd, bool wait) {
  char byte = 0;
  const ssize_t n = ::recv(fd, &byte, 1, wait ? 0 : MSG_DONTWAIT);
  return n == 0 || (n < 0 && errno == ECONNRESET);
}

// A connection that sends a whole message goes to the back of the line: the next to lose its place
// is the one that has gone longest without one. The spell of closings is said once.
TEST_F(CommandChannelTest, AConnectionThatSpeaksGoesToTheBackOfTheLine) {
  server.setGracePeriod(0);
  WarningLog log;
  ASSERT_TRUE(listen());
  struct Outcome {
    char answer = 0;
    std::vector<bool> closed;
  };
  const Outcome outcome = serveWhile([&] {
    Outcome result;
    std::vector<int> held;
    for (int i = 0; i < controller::kMaxChannelConnections; ++i)
      held.push_back(connectSaying(path, QByteArray("\0\0\0\x10", 4)));  // half a frame
    // The first speaks: the rest of its message.
    if (::send(held[0], QByteArray(16, 'x').constData(), 16, MSG_NOSIGNAL) == 16)
      ::recv(held[0], &result.answer, 1, 0);
    // Three newcomers that stay push out the three that have gone longest without a message.
    std::vector<int> newcomers;
    for (int i = 0; i < 3; ++i) newcomers.push_back(connectSaying(path, QByteArray("\0", 1)));
    for (size_t i = 0; i < held.size(); ++i)
      result.closed.push_back(closedByServer(held[i], i >= 1 && i <= 3));
    for (int fd : newcomers) result.closed.push_back(closedByServer(fd, false));
    for (int fd : held) ::close(fd);
    for (int fd : newcomers) ::close(fd);
    return result;
  });
  EXPECT_EQ(outcome.answer, 'A');
  std::vector<bool> expected(controller::kMaxChannelConnections + 3, false);
  expected[1] = expected[2] = expected[3] = true;
  EXPECT_EQ(outcome.closed, expected);
  EXPECT_EQ(received, (std::vector<std::string>{std::string(16, 'x')}));
  EXPECT_EQ(log.count("every place on the command channel is held"), 1);
}

// Within their grace period the places are kept: a newcomer gets none, but what it has already
// sent is taken and answered, and then it is closed. Said once for the spell.
TEST_F(CommandChannelTest, NoConnectionLosesItsPlaceWithinItsGracePeriod) {
  server.setGracePeriod(600000);
  WarningLog log;
  ASSERT_TRUE(listen());
  std::vector<int> held;
  for (int i = 0; i < controller::kMaxChannelConnections; ++i) {
    held.push_back(connectSaying(path, {}));
    ASSERT_GE(held.back(), 0);
  }
  // Each newcomer has spoken before the server looks.
  for (const char* command : {"<SHOWVEL>", "<HIDEVEL>", "", "<SHOWVEL>"}) {
    SCOPED_TRACE(command);
    const int newcomer = connectSaying(path, controller::frameCommand(command));
    ASSERT_GE(newcomer, 0);
    QByteArray got;
    bool closed = false;
    for (int round = 0; round < 1000 && !closed; ++round) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      char byte = 0;
      const ssize_t n = ::recv(newcomer, &byte, 1, MSG_DONTWAIT);
      if (n == 1) got += byte;
      closed = n == 0;
    }
    ::close(newcomer);
    EXPECT_EQ(got, QByteArray("A"));
    EXPECT_TRUE(closed);
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(received, (std::vector<std::string>{"<SHOWVEL>", "<HIDEVEL>", "", "<SHOWVEL>"}));
  // Every held place answers still.
  const int answered = serveWhile([&] {
    int count = 0;
    const QByteArray frame = controller::frameCommand("<HIDEVEL>");
    for (int fd : held) {
      char answer = 0;
      count +=
          ::send(fd, frame.constData(), static_cast<size_t>(frame.size()), MSG_NOSIGNAL) == frame.size() &&
          ::recv(fd, &answer, 1, 0) == 1 && answer == 'A';
      ::close(fd);
    }
    return count;
  });
  EXPECT_EQ(answered, controller::kMaxChannelConnections);
  EXPECT_EQ(log.count("every place on the command channel is held"), 1);
}

// A same-user peer that connects again and again and says nothing never keeps a command out: a
// burst of its connections around a command, all waiting before the server looks, whether the
// places are held by connections within their grace period or past it.
TEST_F(CommandChannelTest, APeerConnectingInALoopDoesNotKeepCommandsOut) {
  WarningLog log;
  ASSERT_TRUE(listen());
  const struct {
    int graceMs;
    int before, after;  // silent connections just before and after the command's
  } cases[] = {{600000, 0, 100}, {600000, 50, 50}, {0, 0, 100}, {0, 50, 50}, {0, 100, 0}};
  std::vector<int> open;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.graceMs << " " << c.before << " " << c.after);
    server.setGracePeriod(c.graceMs);
    received.clear();
    for (int i = 0; i < c.before; ++i) open.push_back(connectSaying(path, {}));
    const int command = connectSaying(path, controller::frameCommand("<SHOWVEL>"));
    ASSERT_GE(command, 0);
    for (int i = 0; i < c.after; ++i) open.push_back(connectSaying(path, {}));
    char answer = 0;
    for (int round = 0; round < 1000 && answer == 0; ++round) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      if (::recv(command, &answer, 1, MSG_DONTWAIT) == 0) break;  // closed without an answer
    }
    ::close(command);
    EXPECT_EQ(answer, 'A');
    QCoreApplication::processEvents();
    EXPECT_EQ(received, (std::vector<std::string>{"<SHOWVEL>"}));
  }
  for (int fd : open) ::close(fd);
  // The places stayed held all along: one spell, said once.
  EXPECT_EQ(log.count("every place on the command channel is held"), 1);
}

// A connection that sends no whole message within the idle time is closed; one that keeps sending
// whole messages stays open however long it lasts.
TEST_F(CommandChannelTest, IdleConnectionsAreClosed) {
  server.setIdleTimeout(400);
  ASSERT_TRUE(listen());
  struct Outcome {
    QByteArray answers;
    bool closedWhenSilent = false;
  };
  const Outcome outcome = serveWhile([&] {
    Outcome result;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(5000)) return result;
    for (int i = 0; i < 8; ++i) {
      socket.write(controller::frameCommand("<SHOWVEL>"));
      socket.waitForBytesWritten(5000);
      while (result.answers.size() <= i && socket.waitForReadyRead(5000)) result.answers += socket.readAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    socket.write(QByteArray("\0\0\0\x10", 4));  // half a frame, then nothing
    socket.waitForBytesWritten(5000);
    result.closedWhenSilent = socket.waitForDisconnected(5000);
    return result;
  });
  EXPECT_EQ(outcome.answers, QByteArray(8, 'A'));
  EXPECT_TRUE(outcome.closedWhenSilent);
  EXPECT_EQ(received.size(), 8u);
}

// Serves the channel for `spell` while a peer waits to be accepted and the process has no
// descriptor left to accept it with; then frees them and lets the peer go.
void serveWithoutDescriptors(const std::string& path, std::chrono::milliseconds spell) {
  const int peer = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(peer, 0);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
  rlimit low = old;
  low.rlim_cur = std::min<rlim_t>(old.rlim_cur, 512);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  std::vector<int> spare;
  for (int fd; (fd = ::dup(peer)) >= 0;) spare.push_back(fd);  // none left for the accept
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int connected = ::connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address);
  QElapsedTimer served;
  served.start();
  while (served.elapsed() < spell.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  for (int fd : spare) ::close(fd);
  ::close(peer);
  ::setrlimit(RLIMIT_NOFILE, &old);
  ASSERT_EQ(connected, 0);
}

// With no descriptor left an accept fails; once descriptors are free again the channel answers on
// the same path.
TEST_F(CommandChannelTest, TheChannelListensAgainAfterDescriptorsRunOut) {
  ASSERT_TRUE(listen());
  EXPECT_FALSE(timing());
  serveWithoutDescriptors(path, std::chrono::milliseconds(200));
  // The server notices on its own; wait (at most a few seconds) for it to listen again.
  struct stat info {};
  for (int i = 0; i < 250 && ::stat(path.c_str(), &info) != 0; ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(send("<SHOWVEL>"), HandOver::Taken);
  EXPECT_EQ(received, (std::vector<std::string>{"<SHOWVEL>"}));
  EXPECT_FALSE(timing());
}

// However long the descriptors stay out, the shortage is said once; a later one is said again.
TEST_F(CommandChannelTest, RunningOutOfDescriptorsIsSaidOncePerSpell) {
  WarningLog log;
  ASSERT_TRUE(listen());
  for (int spell = 1; spell <= 2; ++spell) {
    serveWithoutDescriptors(path, std::chrono::milliseconds(1500));
    EXPECT_EQ(send("<SHOWVEL>"), HandOver::Taken);
    EXPECT_EQ(log.count("cannot accept a connection"), spell);
  }
}

TEST_F(CommandChannelTest, ASocketLeftByAnEndedInstanceIsTakenOver) {
  // A socket file bound once and never listened on, as a killed instance leaves it.
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
  EXPECT_EQ(controller::sendCommand(path, "<SHOWVEL>"), HandOver::NoInstance);
  ASSERT_TRUE(listen());
  EXPECT_EQ(send("<SHOWVEL>"), HandOver::Taken);
}

// Runs `body` in a child process that has dropped to the unprivileged user 65534; returns the
// child's id. The child ends with what `body` returns.
template <class Body>
pid_t asNobody(Body body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
    ::_exit(body());
  }
  return child;
}

// Another user: the real user 65534 where this process may give files to it and run as it (as
// root), else a stand-in that the channel takes for another user. The stand-ins go with the scope.
class AnotherUser {
 public:
  // Its id: 65534, unless that is this process's own (a test run as that user).
  static long uid() { return ::getuid() == 65534 ? 65533 : 65534; }
  AnotherUser() = default;
  ~AnotherUser() { local::setUserStandIns({}); }
  AnotherUser(const AnotherUser&) = delete;
  AnotherUser& operator=(const AnotherUser&) = delete;

  static bool real() { return ::getuid() == 0; }
  // Gives the file at `path` to the other user.
  bool give(const std::string& path) {
    if (real()) return ::chown(path.c_str(), 65534, 65534) == 0;
    m_standIns.files[path] = uid();
    local::setUserStandIns(m_standIns);
    return true;
  }
  // Runs `body` as the other user in a child process, as asNobody does.
  template <class Body>
  pid_t run(Body body) {
    if (real()) return asNobody(body);
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    m_standIns.processes[child] = uid();
    local::setUserStandIns(m_standIns);
    return child;
  }

 private:
  local::UserStandIns m_standIns;
};

TEST_F(CommandChannelTest, ASocketOfAnotherUserIsNeverUsed) {
  AnotherUser other;
  ASSERT_TRUE(listen());
  ASSERT_TRUE(other.give(path));
  EXPECT_EQ(send("<SPEAK>secret</SPEAK>"), HandOver::ForeignOwner);
  EXPECT_TRUE(received.empty());
  controller::CommandServer second{[](const std::string&) {}};
  std::string error;
  EXPECT_FALSE(second.listen(path, error));
  EXPECT_NE(error.find("another user"), std::string::npos);
}

// Closing the channel takes away only a socket file of this user: one that now belongs to another
// user (given over, or put in its place) stays.
TEST_F(CommandChannelTest, ClosingLeavesASocketFileOfAnotherUser) {
  AnotherUser other;
  {
    controller::CommandServer own{[](const std::string&) {}};
    std::string error;
    ASSERT_TRUE(own.listen(path, error)) << error;
  }
  EXPECT_NE(::access(path.c_str(), F_OK), 0) << "our own socket file stays behind";
  {
    controller::CommandServer own{[](const std::string&) {}};
    std::string error;
    ASSERT_TRUE(own.listen(path, error)) << error;
    ASSERT_TRUE(other.give(path));
  }
  ASSERT_EQ(::access(path.c_str(), F_OK), 0) << "another user's socket file was removed";
  EXPECT_EQ(local::fileOwner(path), AnotherUser::uid());
}

// The raw socket of a connection to `path`; -1 when it cannot connect.
int connectTo(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Another user who reaches the socket (its folder and file opened to everyone) is still turned
// away: the server asks the kernel who is calling, and neither runs the command nor answers.
TEST_F(CommandChannelTest, AConnectionFromAnotherUserIsRefused) {
  AnotherUser other;
  ASSERT_TRUE(listen());
  ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0777), 0);
  const QByteArray frame = controller::frameCommand("<SPEAK>from another user</SPEAK>");
  const pid_t child = other.run([&] {
    const int fd = connectTo(path);
    if (fd < 0) return 2;
    // The server may turn the caller away before the command is written: that is a refusal too.
    const ssize_t sent = ::send(fd, frame.constData(), static_cast<size_t>(frame.size()), MSG_NOSIGNAL);
    if (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) return 0;
    if (sent != frame.size()) return 3;
    char answer = 0;
    return ::read(fd, &answer, 1) <= 0 ? 0 : 1;  // 0: closed (or reset) without an answer
  });
  ASSERT_GT(child, 0);
  // The server answers from this thread's event loop while the child waits.
  int status = 0;
  QElapsedTimer waited;
  waited.start();
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (waited.elapsed() > 20000) {
      ::kill(child, SIGKILL);
      testing_support::waitForChild(child);
      FAIL() << "the other user's client still waited after 20 s";
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  QCoreApplication::processEvents();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: could not connect, 3: could not write";
  EXPECT_TRUE(received.empty());
  // This user is still served.
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  EXPECT_EQ(send("<SHOWVEL>"), HandOver::Taken);
}

// A socket file of this user with another user's program listening behind it (swapped in after
// the file was made) gets no command: the sender asks the kernel who answers.
TEST_F(CommandChannelTest, AServerOfAnotherUserGetsNoCommand) {
  AnotherUser other;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = other.run([&] {
    ::close(ready[0]);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
      return 2;
    ::close(ready[1]);
    const int peer = ::accept(fd, nullptr, nullptr);
    if (peer < 0) return 3;
    char buffer[256];
    const bool got = ::read(peer, buffer, sizeof buffer) > 0;  // the frame, if one comes
    if (got && ::write(peer, "A", 1) != 1) return 4;
    return got ? 1 : 0;  // 1: a command reached the other user
  });
  ASSERT_GT(child, 0);
  ::close(ready[1]);
  char none = 0;
  ASSERT_EQ(::read(ready[0], &none, 1), 0);  // the child listens (or has ended)
  ::close(ready[0]);
  // The file is this user's (the stand-in's child made it as this user already).
  if (AnotherUser::real()) ASSERT_EQ(::chown(path.c_str(), 0, 0), 0);
  EXPECT_EQ(local::fileOwner(path), static_cast<long>(::getuid()));
  EXPECT_EQ(controller::sendCommand(path, "<SPEAK>secret</SPEAK>"), HandOver::ForeignOwner);
  const std::optional<int> ended = testing_support::waitForChild(child, std::chrono::seconds(20));
  ASSERT_TRUE(ended) << "the other user's server was never called or never ended";
  const int status = *ended;
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the command reached the other user";
}

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (old) m_old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (m_had)
      ::setenv(m_name, m_old.c_str(), 1);
    else
      ::unsetenv(m_name);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* m_name;
  bool m_had = false;
  std::string m_old;
};

// Only a folder of this user that nobody else may enter holds the socket: a runtime folder the
// group (or anyone) may enter or write is passed over for the cache home's, and a cache-home folder
// like that leaves the channel off.
TEST_F(CommandChannelTest, AFolderOthersMayEnterIsNeverUsed) {
  testing_support::TempDir home;
  ScopedEnv homeVar("HOME", home.path().string());
  ScopedEnv cache("XDG_CACHE_HOME", (home / "cache").string());
  ScopedEnv runtime("XDG_RUNTIME_DIR", folder.path().string());
  const std::string fallback = (home / "cache" / "VelAsst" / "VelAsst.VelCommand").string();
  const struct {
    mode_t mode;
    bool privateFolder;
  } cases[] = {{0700, true},  {0750, false}, {0770, false}, {0710, false},
               {0705, false}, {0701, false}, {0755, false}, {0777, false}};
  for (const auto& c : cases) {
    ASSERT_EQ(::chmod(folder.path().c_str(), c.mode), 0);
    EXPECT_EQ(controller::commandSocketPath(), c.privateFolder ? path : fallback) << std::oct << c.mode;
  }
  for (const auto& c : cases) {
    ASSERT_EQ(::chmod((home / "cache" / "VelAsst").c_str(), c.mode), 0);
    EXPECT_EQ(controller::commandSocketPath(), c.privateFolder ? fallback : "") << std::oct << c.mode;
  }
}

// Without a private runtime folder the socket goes into a folder of this user's own cache home,
// which no other user can make first; with none usable the channel stays off.
TEST_F(CommandChannelTest, TheSocketLivesInAFolderOfThisUserOnly) {
  ScopedEnv runtime("XDG_RUNTIME_DIR", folder.path().string());
  EXPECT_EQ(controller::commandSocketPath(), path);
  ::chmod(folder.path().c_str(), 0755);
  testing_support::TempDir home;
  ScopedEnv homeVar("HOME", home.path().string());
  {
    ScopedEnv cache("XDG_CACHE_HOME", (home / "cache").string());
    const std::string fallback = controller::commandSocketPath();
    EXPECT_EQ(fallback, (home / "cache" / "VelAsst" / "VelAsst.VelCommand").string());
    struct stat info {};
    ASSERT_EQ(::stat(std::filesystem::path(fallback).parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0u);
    // A folder of that name others may enter is never used.
    ::chmod((home / "cache" / "VelAsst").c_str(), 0755);
    EXPECT_EQ(controller::commandSocketPath(), "");
  }
  ScopedEnv relative("XDG_CACHE_HOME", "relative/cache");
  EXPECT_EQ(controller::commandSocketPath(), (home / ".cache" / "VelAsst" / "VelAsst.VelCommand").string());
  ScopedEnv longHome("HOME", (home / std::string(120, 'h')).string());
  EXPECT_EQ(controller::commandSocketPath(), "");
}

}  // namespace
