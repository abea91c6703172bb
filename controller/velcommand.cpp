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
  using controller::HandOver;
  const HandOver result = controller::sendCommand(controller::commandSocketPath(), vel::utf8ToCp1252(text));
  const std::string problem = controller::handOverProblem(result);
  switch (result) {
    case HandOver::Taken:
      return 0;
    case HandOver::NoInstance:
      std::fputs("velcommand: the assistant is not running\n", stderr);
      return 1;
    case HandOver::Refused:
      std::fprintf(stderr, "velcommand: %s\n", problem.c_str());
      return 2;
    case HandOver::ForeignOwner:
      std::fprintf(stderr, "velcommand: %s\n", problem.c_str());
      return 3;
    case HandOver::Busy:
    case HandOver::TurnedAway:
    case HandOver::NoAnswer:
      std::fprintf(stderr, "velcommand: %s\n", problem.c_str());
      return 4;
    case HandOver::TooLong:
      std::fprintf(stderr, "velcommand: %s\n", problem.c_str());
      return 64;
  }
  return 4;
}
