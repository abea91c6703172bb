/*
 * Carries SIGTERM, SIGHUP and SIGINT into the Qt event loop through a socket pair: the handler
 * writes one byte, and a notifier owned by the caller's object reads it and calls the end callback
 * there. closeModalWindows works down from the active modal widget, stopping when one stays
 * hidden-yet-active or was already hidden.
 */
#include "gui/SessionEnd.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QWidget>
#include <csignal>

namespace gui {

namespace {

// The handler only writes a byte; the event loop reads it.
int signalPipe[2] = {-1, -1};
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

void watchEndSignals(QObject& owner, std::function<void()> onEnd) {
  // The pair is made once and reused; if socketpair fails, no signal is watched.
  if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &owner);
  QObject::connect(notifier, &QSocketNotifier::activated, &owner, [onEnd = std::move(onEnd)] {
    char byte = 0;
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    onEnd();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

void closeModalWindows() {
  while (QWidget* modal = QApplication::activeModalWidget()) {
    if (!modal->isVisible()) break;
    modal->close();
    // A dialog that ignores close() is rejected so that its exec() returns.
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible())
      dialog->done(QDialog::Rejected);
    if (modal->isVisible()) modal->hide();
    if (QApplication::activeModalWidget() == modal) break;
  }
}

}  // namespace gui
