// The command channel's frame reader on arbitrary bytes sent by a real client over the channel's
// local socket: every whole frame must come through as one command, in order, each answered; a
// frame that announces more than the channel takes ends the connection; a cut-off frame waits.
#pragma once

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "controller/logic/CommandChannel.h"
#include "tests/fuzz/inputs/FuzzFile.h"
#include "tests/support/CoreApplication.h"

namespace fuzz_input {

// The commands that whole frames of the bytes carry, and whether a frame is too large.
struct ExpectedFrames {
  std::vector<std::string> commands;
  bool tooLarge = false;
};

inline ExpectedFrames framesOf(const QByteArray& bytes) {
  ExpectedFrames expected;
  qsizetype at = 0;
  while (bytes.size() - at >= 4) {
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.constData() + at);
    const quint64 size =
        (quint64(head[0]) << 24) | (quint64(head[1]) << 16) | (quint64(head[2]) << 8) | head[3];
    if (size > quint64(controller::kMaxCommandBytes)) {
      expected.tooLarge = true;
      break;
    }
    if (quint64(bytes.size() - at - 4) < size) break;
    expected.commands.push_back(bytes.mid(at + 4, qsizetype(size)).toStdString());
    at += 4 + qsizetype(size);
  }
  return expected;
}

// Runs the events until none is left, deleting what was given up.
inline void settleEvents() {
  for (int round = 0; round < 2; ++round) {
    while (QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents)) {
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// One server for the whole run, on a socket in the private folder.
struct ChannelUnderTest {
  std::vector<std::string> received;
  controller::CommandServer server{[this](const std::string& text) { received.push_back(text); }};
  std::string path = (folder() / "channel").string();

  ChannelUnderTest() {
    testing_support::coreApplication();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::string error;
    if (!server.listen(path, error)) __builtin_trap();
  }
};

}  // namespace fuzz_input

// False when the commands taken differ from the whole frames sent, or an answer is missing.
inline bool channelFrameFuzzInputHolds(const uint8_t* data, size_t size) {
  static fuzz_input::ChannelUnderTest channel;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const fuzz_input::ExpectedFrames expected = fuzz_input::framesOf(bytes);
  channel.received.clear();

  QLocalSocket client;
  client.connectToServer(QString::fromStdString(channel.path));
  if (!client.waitForConnected(5000)) return false;
  client.write(bytes);
  QByteArray answers;
  const QDeadlineTimer deadline(10000);
  const auto done = [&] {
    return answers.size() >= qsizetype(expected.commands.size()) &&
           channel.received.size() >= expected.commands.size() &&
           (!expected.tooLarge || client.state() == QLocalSocket::UnconnectedState);
  };
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    answers += client.readAll();
  }
  client.abort();
  fuzz_input::settleEvents();
  return channel.received == expected.commands &&
         answers == QByteArray(qsizetype(expected.commands.size()), 'A');
}
