// velcommand: hands one command string (its arguments joined by blanks) to the running assistant.
// Exit status: 0 taken, 1 no assistant runs, 2 refused, 3 the socket belongs to another user,
// 4 no answer.
#include <QCoreApplication>
#include <cstdio>
#include <string>

#include "base/Encoding.h"
#include "controller/logic/CommandChannel.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc < 2) {
    std::fputs("usage: velcommand \"<SHOWVEL><SPEAK>Hello</SPEAK>\"\n", stderr);
    return 64;
  }
  std::string text;
  for (int i = 1; i < argc; ++i) text += (i > 1 ? " " : "") + std::string(argv[i]);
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
    case HandOver::Failed:
      break;
  }
  std::fputs("velcommand: the assistant did not answer\n", stderr);
  return 4;
}
