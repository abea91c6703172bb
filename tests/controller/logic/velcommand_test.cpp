// velcommand as a user runs it, against a real socket in its runtime folder that never answers as
// the assistant does: what it says names the real cause, and only nobody listening is "not running".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "controller/logic/CommandChannel.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

// A socket of its own, closed with the scope.
class OwnSocket {
 public:
  OwnSocket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~OwnSocket() {
    if (m_fd >= 0) ::close(m_fd);
  }
  OwnSocket(const OwnSocket&) = delete;
  OwnSocket& operator=(const OwnSocket&) = delete;
  int fd() const { return m_fd; }

 private:
  int m_fd;
};

sockaddr_un channelAddress(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

class Velcommand : public ::testing::Test {
 public:
  Velcommand() { ::chmod(runtime.path().c_str(), 0700); }

  // Binds the socket at the channel's path; listens with that queue length unless it is negative.
  void bindChannel(const OwnSocket& socket, int queue) {
    const sockaddr_un address = channelAddress(path);
    ASSERT_EQ(::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    if (queue >= 0) ASSERT_EQ(::listen(socket.fd(), queue), 0);
  }

  struct Outcome {
    int status = -1;
    std::string said;
  };
  // Runs velcommand with the arguments, its runtime folder the test's.
  Outcome run(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{VELCOMMAND_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const auto output = files / "velcommand.out";
    const pid_t pid = testing_support::spawn(command, output, {"XDG_RUNTIME_DIR=" + runtime.path().string()});
    Outcome outcome;
    const std::optional<int> status = testing_support::waitForChild(pid);
    if (status && WIFEXITED(*status)) outcome.status = WEXITSTATUS(*status);
    outcome.said = testing_support::readFile(output);
    return outcome;
  }

  testing_support::TempDir runtime, files;
  std::string path = (runtime / "VelAsst.VelCommand").string();
};

struct VelcommandCase {
  const char* what;
  std::function<void(Velcommand&, std::vector<std::unique_ptr<OwnSocket>>&)> arrange;
  std::vector<std::string> arguments;
  int status;
  const char* said;
};

TEST_F(Velcommand, SaysWhyTheCommandWasNotTaken) {
  const std::string largePart(120000, 'x');
  const VelcommandCase cases[] = {
      {"nothing at the path", [](Velcommand&, auto&) {}, {"<SHOWVEL>"}, 1, "the assistant is not running"},
      {"a socket file nobody listens on",
       [](Velcommand& test, auto& held) {
         held.push_back(std::make_unique<OwnSocket>());
         test.bindChannel(*held.back(), -1);
       },
       {"<SHOWVEL>"},
       1,
       "the assistant is not running"},
      // A listener that takes no connection while its queue is full, as under a flood of them.
      {"a listener whose queue stays full",
       [](Velcommand& test, auto& held) {
         held.push_back(std::make_unique<OwnSocket>());
         test.bindChannel(*held.back(), 0);
         const sockaddr_un address = channelAddress(test.path);
         for (int i = 0; i < 64; ++i) {
           auto waiting = std::make_unique<OwnSocket>();
           const int fd = waiting->fd();
           ::fcntl(fd, F_SETFL, O_NONBLOCK);
           const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
           if (result != 0 && errno == EAGAIN) return;
           ASSERT_EQ(result, 0) << std::strerror(errno);
           held.push_back(std::move(waiting));
         }
         FAIL() << "the queue never filled";
       },
       {"<SHOWVEL>"},
       4,
       "the assistant is running but too busy to accept the command within 5 seconds (too many connections "
       "at once); nothing was sent"},
      // The connection is queued and the command sent, but the listener never reads it.
      {"a listener that never answers",
       [](Velcommand& test, auto& held) {
         held.push_back(std::make_unique<OwnSocket>());
         test.bindChannel(*held.back(), 8);
       },
       {"<SHOWVEL>"},
       4,
       "the assistant is running but did not answer within 5 seconds (it may be busy); the command may "
       "still be carried out"},
      {"a command longer than the channel takes",
       [](Velcommand& test, auto& held) {
         held.push_back(std::make_unique<OwnSocket>());
         test.bindChannel(*held.back(), 8);
       },
       std::vector<std::string>(9, largePart), 64,
       "the command is longer than 1048576 bytes; nothing was sent"},
  };
  for (const VelcommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<OwnSocket>> held;
    c.arrange(*this, held);
    const Outcome outcome = run(c.arguments);
    EXPECT_EQ(outcome.status, c.status) << outcome.said;
    EXPECT_EQ(outcome.said, std::string("velcommand: ") + c.said + "\n");
    held.clear();
    ::unlink(path.c_str());
  }
}

// A listener that accepts each connection and closes it without an answer, as the assistant does
// while every place on its channel is held: the command was not taken, and velcommand says so.
TEST_F(Velcommand, ACommandTurnedAwayIsSaidToBeNotTaken) {
  OwnSocket listener;
  bindChannel(listener, 8);
  std::atomic<int> accepted{0};
  std::thread closer([&] {
    for (int fd; (fd = ::accept(listener.fd(), nullptr, nullptr)) >= 0;) {
      ++accepted;
      ::close(fd);
    }
  });
  const Outcome outcome = run({"<SHOWVEL>"});
  ::shutdown(listener.fd(), SHUT_RDWR);  // ends the accepting thread
  closer.join();
  EXPECT_EQ(outcome.status, 4) << outcome.said;
  EXPECT_EQ(outcome.said,
            "velcommand: the assistant is running but turned the command away (too many connections at once, "
            "or it is ending); it was not taken\n");
  EXPECT_GE(accepted, 1);
}

}  // namespace
