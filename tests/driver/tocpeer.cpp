// tocpeer: the tests' TOC server as a program of its own, for driving the real chat bot. It
// listens on 127.0.0.1 at a free port, prints "port N", then one line per frame the client sends
// ("command TEXT" for data frames, "frame TYPE" for others) and "signed on" when a sign-on is
// accepted. Lines on standard input send server messages:
//
//   im SENDER TEXT      an instant message (IM_IN)
//   send MESSAGE        any server message, as written ("EVILED:10:bob")
//   close               closes the client's connection
//   quit                ends the program
//
//   tocpeer [--screen-name NAME] [--password PASSWORD] [--nick NICK]
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/support/TocPeer.h"

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  testing_support::TocPeer::Account account;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--screen-name"))
      account.screenName = argv[i + 1];
    else if (!std::strcmp(argv[i], "--password"))
      account.password = argv[i + 1];
    else if (!std::strcmp(argv[i], "--nick"))
      account.nick = argv[i + 1];
  }
  testing_support::TocPeer peer(account);
  bool wasSignedOn = false;
  peer.onFrame = [&](const testing_support::TocPeer::Frame& frame) {
    if (frame.type == 2) {
      std::cout << "command " << frame.data.substr(0, frame.data.find('\0')) << std::endl;
    } else {
      std::cout << "frame " << frame.type << std::endl;
    }
    if (peer.signedOn() && !wasSignedOn) std::cout << "signed on" << std::endl;
    wasSignedOn = peer.signedOn();
  };
  std::cout << "port " << peer.port() << std::endl;

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  std::string pending;
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      QCoreApplication::quit();
      return;
    }
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line.rfind("im ", 0) == 0) {
        const size_t blank = line.find(' ', 3);
        peer.sendInstantMessage(line.substr(3, blank - 3),
                                blank == std::string::npos ? "" : line.substr(blank + 1));
      } else if (line.rfind("send ", 0) == 0) {
        peer.send(line.substr(5));
      } else if (line == "close") {
        peer.closeClient();
      } else if (line == "quit") {
        QCoreApplication::quit();
      }
    }
  });
  return application.exec();
}
