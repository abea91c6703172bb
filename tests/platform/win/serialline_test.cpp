// The serial line over a real pseudo-terminal: what the far end sends arrives byte for byte.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/win/SerialLine.h"
#include "tests/support/CoreApplication.h"

namespace {

// Reads the far end until `marker` comes, at most five seconds; what came before it.
std::string readUntil(int fd, char marker) {
  std::string got;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 5000) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    char c = 0;
    if (::read(fd, &c, 1) != 1) break;
    if (c == marker) return got;
    got.push_back(c);
  }
  ADD_FAILURE() << "the marker never came back; before it: " << got.size() << " bytes";
  return got;
}

// A modem's answers hold bytes a terminal would take as editing keys, signals or line ends (a lone
// CR, Ctrl+C, DEL, Ctrl+D, Ctrl+S, Ctrl+Z): the line hands them over as they are, and sends
// nothing back of what it reads.
TEST(SerialLine, BytesFromTheFarEndArriveUnchangedAndAreNotEchoed) {
  testing_support::coreApplication();
  const std::string cases[] = {
      "\r", "\x03", "\x7f", "OK\r", "\x04\x13\x1a\x11\x1c\x15\x17", std::string("a\0b\xff\n", 5)};
  for (const std::string& sent : cases) {
    int far = -1, near = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&far, &near, name, nullptr, nullptr), 0);
    win::SerialLine line;
    std::string error;
    ASSERT_TRUE(line.open(name, error)) << error;
    QByteArray got;
    line.received = [&](const QByteArray& bytes) { got += bytes; };
    ASSERT_EQ(::write(far, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    QElapsedTimer waited;
    waited.start();
    while (got.size() < static_cast<qsizetype>(sent.size()) && waited.elapsed() < 5000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(got.toStdString(), sent);
    // An echo would reach the far end ahead of what the line itself sends afterwards.
    ASSERT_TRUE(line.write("#"));
    EXPECT_EQ(readUntil(far, '#'), "") << "echoed";
    line.close();
    ::close(near);
    ::close(far);
  }
}

}  // namespace
