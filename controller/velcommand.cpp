// velcommand: hands one command string (its arguments joined by blanks) to the running assistant.
// Exit status: 0 taken, 1 no assistant runs, 2 refused, 3 the socket belongs to another user,
// 4 it runs but the command was not taken (too busy) or no answer came in time, 64 bad usage.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "base/Encoding.h"
#include "base/ProcessSetup.h"
#include "controller/logic/CommandChannel.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  vel::setupProcess();
  if (argc < 2) {
    std::fputs("usage: velcommand \"<SHOWVEL><SPEAK>Hello</SPEAK>\"\n", stderr);
    return 64;
  }
  std::string text;
  for (int i = 1; i < argc; ++i) text += (i > 1 ? " " : "") + std::string(argv[i]);
  const std::string seconds = std::to_string(controller::kHandOverWaitMs / 1000);
  using controller::HandOver;
  switch (controller::sendCommand(controller::commandSocketPath(), vel::utf8ToCp1252(text))) {
    case HandOver::Taken:
      return 0;
    case HandOver::NoInstance:
      std::fputs("velcommand: the assistant is not running\n", stderr);
      return 1;
    case HandOver::Refused:
      std::fputs("velcommand: the assistant takes no commands from other programs (started with -dde)\n",
                 stderr);
      return 2;
    case HandOver::ForeignOwner:
      std::fputs("velcommand: the command socket belongs to another user; nothing was sent\n", stderr);
      return 3;
    case HandOver::Busy:
      std::fprintf(stderr,
                   "velcommand: the assistant is running but too busy to accept the command within %s "
                   "seconds (too many connections at once); nothing was sent\n",
                   seconds.c_str());
      return 4;
    case HandOver::TurnedAway:
      std::fputs(
          "velcommand: the assistant is running but turned the command away (too many connections "
          "at once, or it is ending); it was not taken\n",
          stderr);
      return 4;
    case HandOver::NoAnswer:
      std::fprintf(stderr,
                   "velcommand: the assistant is running but did not answer within %s seconds (it may be "
                   "busy); the command may still be carried out\n",
                   seconds.c_str());
      return 4;
    case HandOver::TooLong:
      std::fprintf(stderr, "velcommand: the command is longer than %lld bytes; nothing was sent\n",
                   static_cast<long long>(controller::kMaxCommandBytes));
      return 64;
  }
  return 4;
}
