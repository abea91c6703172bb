// A program that owns the clipboard, the selection or both on the X server, as an editor does
// after Copy, until its standard input ends; then it quits, and they are left without an owner.
// Usage: vel_clipboard_owner [--clipboard TEXT] [--selection TEXT]. It prints "owned" once the
// server names it the owner of each.
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QClipboard* clipboard = QGuiApplication::clipboard();
  const QStringList args = QGuiApplication::arguments();
  for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--clipboard")) {
      clipboard->setText(args[i + 1], QClipboard::Clipboard);
      if (!clipboard->ownsClipboard()) return 1;
    } else if (args[i] == QLatin1String("--selection")) {
      clipboard->setText(args[i + 1], QClipboard::Selection);
      if (!clipboard->ownsSelection()) return 1;
    } else {
      std::fprintf(stderr, "unknown argument %s\n", qPrintable(args[i]));
      return 2;
    }
  }
  std::puts("owned");
  std::fflush(stdout);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
    char buffer[64];
    if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) application.quit();
  });
  return application.exec();
}
