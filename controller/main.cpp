// VelAsst: the desktop assistant. main() builds the application object and its services, then
// the hidden controller form runs the start-up and the program lives on its events.
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Encoding.h"
#include "controller/forms/frmRightClick.h"
#include "core/App.h"
#include "core/KeychainStore.h"
#include "core/ScriptHost.h"
#include "platform/brain/Brain.h"
#include "platform/brain/BrainRegistration.h"
#include "platform/com/Registry.h"
#include "platform/speech/XChantTTS.h"
#include "skills/SkillChain.h"

namespace {

QString qt(const std::string& text) { return QString::fromStdString(vel::cp1252ToUtf8(text)); }

// Message boxes and questions as Qt dialogs.
class DialogUi : public vel::Ui {
 public:
  vel::MsgResult messageBox(const std::string& text, const std::string& title, vel::MsgButtons buttons,
                            vel::MsgIcon icon) override {
    using B = QMessageBox::StandardButton;
    QMessageBox::StandardButtons set = B::Ok;
    if (buttons == vel::MsgButtons::YesNo) set = B::Yes | B::No;
    if (buttons == vel::MsgButtons::YesNoCancel) set = B::Yes | B::No | B::Cancel;
    if (buttons == vel::MsgButtons::OkCancel) set = B::Ok | B::Cancel;
    if (buttons == vel::MsgButtons::AbortRetryIgnore) set = B::Abort | B::Retry | B::Ignore;
    if (buttons == vel::MsgButtons::RetryCancel) set = B::Retry | B::Cancel;
    QMessageBox box(icon == vel::MsgIcon::Critical      ? QMessageBox::Critical
                    : icon == vel::MsgIcon::Question    ? QMessageBox::Question
                    : icon == vel::MsgIcon::Exclamation ? QMessageBox::Warning
                    : icon == vel::MsgIcon::Information ? QMessageBox::Information
                                                        : QMessageBox::NoIcon,
                    qt(title), qt(text), set);
    switch (box.exec()) {
      case B::Yes: return vel::MsgResult::Yes;
      case B::No: return vel::MsgResult::No;
      case B::Cancel: return vel::MsgResult::Cancel;
      case B::Abort: return vel::MsgResult::Abort;
      case B::Retry: return vel::MsgResult::Retry;
      case B::Ignore: return vel::MsgResult::Ignore;
      default: return vel::MsgResult::Ok;
    }
  }
  std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
    return vel::utf8ToCp1252(
        QInputDialog::getText(nullptr, qt(title), qt(prompt), QLineEdit::Normal, qt(defaultText)).toStdString());
  }
  void showWindow(const std::string&) override {}
  void beep() override { QApplication::beep(); }
  void appendDebugText(const std::string&) override {}
};

// Lets window events run while the settings loader waits.
class QtEventPump : public core::EventPump {
 public:
  void doEvents() override { QCoreApplication::processEvents(); }
};

// The desktop session ending (SIGTERM, SIGHUP) or an interrupt unloads the form in order.
int signalPipe[2] = {-1, -1};
void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(signalPipe[1], &byte, 1);
}

void watchEndSignals(frmRightClick& form) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &form);
  QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form] {
    char byte = 0;
    [[maybe_unused]] auto got = ::read(signalPipe[0], &byte, 1);
    form.unload();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART;
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
}

std::string commandLineOf(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  return vel::utf8ToCp1252(line);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("VelAsst");
  QApplication::setApplicationVersion("5.0");
  QApplication::setQuitOnLastWindowClosed(false);

  auto ui = std::make_shared<DialogUi>();
  core::App app(ui, "Brivo Vel Assistant");
  com::Registry registry;
  brain::registerBrainObjects(registry);
  app.setVelScript(core::makeVelScript(*ui, registry));
  Assistant::DesktopLaunchHost launchHost({});
  app.setSkills(std::make_shared<Assistant::SkillChain>(launchHost));
  app.passwords.setStore(std::make_shared<core::KeychainStore>());
  app.services.events = std::make_shared<QtEventPump>();

  speech::XChantTTS XChantTTS1;
  frmRightClick::Parts parts;
  parts.tts = &XChantTTS1;
  parts.createBrain = [&app] { app.setBrain(std::make_shared<brain::Brain>()); };
  parts.releaseBrain = [&app] { app.setBrain(nullptr); };
  frmRightClick form(*ui, parts);
  app.setCommands(form.commandSink());
  app.services.speech = form.speechControl();
  QObject::connect(&form, &frmRightClick::programEnded, &application, [] { QCoreApplication::exit(0); },
                   Qt::QueuedConnection);
  watchEndSignals(form);

  if (form.Form_Load(commandLineOf(argc, argv)) == controller::StartOutcome::Ended) return 0;
  return QApplication::exec();
}
