// The hidden controller form.
#include "controller/forms/frmRightClick.h"

#include <QApplication>
#include <QDialog>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <utility>
#include <vector>

#include "base/Text.h"
#include "base/Ui.h"
#include "base/WindowNames.h"
#include "controller/forms/ReaderSources.h"
#include "controller/forms/TrayIcon.h"
#include "controller/logic/SpeechOutput.h"
#include "controller/logic/clsTaskBar.h"
#include "core/App.h"
#include "core/ResponsePipeline.h"
#include "gui/LayeredWindows.h"
#include "gui/NestedWait.h"
#include "gui/QtUi.h"
#include "gui/SessionEnd.h"
#include "organizer/forms/PadWindows.h"
#include "organizer/forms/frmEmail.h"
#include "platform/speech/TextToSpeech.h"

Q_LOGGING_CATEGORY(lcController, "vel.controller")

namespace {

// A command sink that stays valid as long as the form: the pipeline holds it.
class FormCommands : public core::CommandSink {
 public:
  explicit FormCommands(controller::CommandTags& tags) : m_tags(tags) {}
  void VelCommand(const std::string& commands) override { m_tags.VelCommand(commands); }

 private:
  controller::CommandTags& m_tags;
};

// The text-to-speech control's engine properties as the settings and the voice tag set them.
class ControlProperties : public core::SpeechControl {
 public:
  explicit ControlProperties(speech::TtsControl& tts) : m_tts(tts) {}
  void SetStringProperty(int property, const std::string& value) override {
    m_tts.SetStringProperty(property, value);
  }
  std::string GetStringProperty(int property) override { return m_tts.GetStringProperty(property); }

 private:
  speech::TtsControl& m_tts;
};

}  // namespace

// The desktop's clipboard and windows unless the parts name others.
static frmRightClick::Parts withReaderSources(frmRightClick::Parts parts) {
  if (!parts.windows) parts.windows = std::make_shared<controller::DesktopInspector>();
  if (!parts.clipboard) parts.clipboard = std::make_shared<controller::QtClipboardSource>();
  return parts;
}

frmRightClick::frmRightClick(vel::Ui& ui, Parts parts, QObject* parent)
    : QObject(parent),
      m_ui(ui),
      m_parts(withReaderSources(std::move(parts))),
      m_server([this](const std::string& text) { Form_LinkExecute(text); }),
      m_idleRemarks(core::app(), *this, [](std::string& input) { return BrivoVel::GetResponse(input); }),
      m_reader(core::app(), *m_parts.windows, *m_parts.clipboard),
      m_webUpdate(core::app(), m_fetcher,
                  controller::WebUpdate::versionDigits(QCoreApplication::applicationVersion())) {
  setObjectName("frmRightClick");
  createTimers();
  if (m_parts.tts) {
    m_speech = std::make_shared<controller::SpeechOutput>(core::app(), *m_parts.tts);
    connect(m_parts.tts, &speech::TextToSpeech::HasEvent, m_speech.get(),
            &controller::SpeechOutput::HasEvent);
  }
}

std::shared_ptr<core::Voice> frmRightClick::voice() {
  return m_speech;
}

std::shared_ptr<core::SpeechControl> frmRightClick::speechControl() {
  if (!m_parts.tts) return nullptr;
  return std::make_shared<ControlProperties>(*m_parts.tts);
}

std::shared_ptr<core::MailCheck> frmRightClick::mailCheck() {
  return std::make_shared<MailWindowCheck>(core::app(), [this](const std::string& text) {
    if (m_speech) m_speech->SpeakVel(text);
  });
}

frmRightClick::~frmRightClick() {
  core::app().idleRestarted = nullptr;
}

void frmRightClick::createTimers() {
  struct Row {
    QTimer* timer;
    const char* name;
    int interval;
  };
  const Row rows[] = {{&Appointments, "Appointments", 59005},   {&InternetCheck, "InternetCheck", 60000},
                      {&tmrMonitor, "tmrMonitor", 1001},        {&TimePassage, "TimePassage", 1000},
                      {&tmrTrayAnimate, "tmrTrayAnimate", 500}, {&Ender, "Ender", 11111},
                      {&TerminateAss, "TerminateAss", 100}};
  for (const Row& row : rows) {
    row.timer->setObjectName(row.name);
    row.timer->setInterval(row.interval);
  }
  connect(&Appointments, &QTimer::timeout, this, [this] { Appointments_Timer(); });
  connect(&Ender, &QTimer::timeout, this, [this] { Ender_Timer(); });
  connect(&TerminateAss, &QTimer::timeout, this, [this] { TerminateAss_Timer(); });
  connect(&TimePassage, &QTimer::timeout, this, [this] {
    m_timePassageTick.start();
    m_idleRemarks.TimePassage_Timer();
    restTimePassage();
  });
  // Typing starts the quiet spell afresh: a resting idle timer is back at its next beat.
  core::app().idleRestarted = [this] {
    if (!TimePassage.isActive() || TimePassage.interval() == m_timePassageInterval ||
        !m_timePassageTick.isValid())
      return;
    TimePassage.start(m_timePassageInterval -
                      static_cast<int>(m_timePassageTick.elapsed() % m_timePassageInterval));
  };
  connect(&tmrMonitor, &QTimer::timeout, this, [this] { m_reader.tmrMonitor_Timer(); });
  connect(&InternetCheck, &QTimer::timeout, this, [this] { m_webUpdate.InternetCheck_Timer(); });
  // The reminder check and the web update run from the form's load.
  Appointments.start();
  InternetCheck.start();
}

std::shared_ptr<core::CommandSink> frmRightClick::commandSink() {
  return std::make_shared<FormCommands>(m_commands);
}

controller::StartOutcome frmRightClick::Form_Load(const std::string& commandLine) {
  const std::string path = controller::commandSocketPath();
  auto handOver = [this, path](const std::string& line) {
    using controller::HandOver;
    const HandOver result = controller::sendCommand(path, line);
    if (result == HandOver::ForeignOwner)
      qCWarning(lcController, "the command socket %s belongs to another user; it is not used", path.c_str());
    // A command line the running instance did not take is lost: said as velcommand says it. A
    // plain start that a running instance refuses carried no command.
    const std::string problem = controller::handOverProblem(result);
    if (!problem.empty() && result != HandOver::ForeignOwner &&
        (result != HandOver::Refused || vel::contains(line, "<"))) {
      m_handOverFailed = true;
      qCWarning(lcController, "%s", problem.c_str());
    }
    // An instance runs, whether or not it took the command (a busy or flooded one included): this
    // start must not take its socket.
    if (result != HandOver::NoInstance && result != HandOver::ForeignOwner) return true;
    std::string error;
    if (!m_server.listen(path, error)) qCWarning(lcController, "no command channel: %s", error.c_str());
    return false;
  };
  controller::StartUp startUp(*this, m_commands, handOver);
  m_starting = true;
  const controller::StartOutcome outcome = startUp.Form_Load(commandLine);
  m_starting = false;
  if (m_endRequested && outcome == controller::StartOutcome::Running) endNow();
  // Commands that came while the start-up ran, in the order they came, now that the settings are
  // loaded; the channel closed by "-dde" drops them.
  std::vector<std::string> early = std::exchange(m_earlyCommands, {});
  if (outcome == controller::StartOutcome::Running && m_server.linkMode() == 1)
    for (const std::string& commands : early) Form_LinkExecute(commands);
  return outcome;
}

void frmRightClick::endSession() {
  if (m_endRequested) return;
  m_endRequested = true;
  // A question of the desktop's password store still open does not keep the program.
  core::app().passwords.giveUpAfter(core::Passwords::kEndGrace);
  m_modalCloser.setInterval(50);
  connect(&m_modalCloser, &QTimer::timeout, this, [] { gui::closeModalWindows(); });
  m_modalCloser.start();
  gui::closeModalWindows();
  // From the event loop, once the box that was open has closed (see gui/NestedWait.h for a wait
  // still open below).
  QTimer::singleShot(0, this, [this] {
    if (!m_starting) endNow();
  });
}

// At the session's end a window holding unsaved work does not keep the program running.
void frmRightClick::endNow() {
  if (m_shutdown.ended() || unload()) return;
  m_shutdown.Form_Unload();
  Ender.start();
  emit programEnded();
}

void frmRightClick::Form_LinkExecute(const std::string& commands) {
  if (m_shutdown.ended() || m_endRequested) return;
  if (m_starting) {
    m_earlyCommands.push_back(commands);
    return;
  }
  m_commands.VelCommand(commands, controller::CommandOrigin::Channel);
}

void frmRightClick::mnuExit_Click() {
  if (m_shutdown.mnuExit_Click()) emit programEnded();
}

bool frmRightClick::unload() {
  if (m_shutdown.ended()) return true;
  if (!m_shutdown.unload()) return false;
  Ender.start();
  emit programEnded();
  return true;
}

void frmRightClick::charWindowUnloaded() {
  TerminateTicks = 0;
  TerminateAss.start();
}

void frmRightClick::Ender_Timer() {
  unloadAllWindows();
}

// The service lets go of the window as it unloads; the third tick makes sure nothing still holds
// an unloaded window.
void frmRightClick::TerminateAss_Timer() {
  if (++TerminateTicks > 2) {
    if (const auto& window = core::app().services.charWindow) window->release();
    TerminateAss.stop();
  }
}

void frmRightClick::showWindow(const std::string& name) {
  m_ui.showWindow(name);
}

void frmRightClick::showModal(const std::string& name) {
  m_ui.showModal(name);
}

void frmRightClick::openPad(bool closePrevious, bool, const std::string& file) {
  if (auto* qtUi = dynamic_cast<gui::QtUi*>(&m_ui))
    showPad(*qtUi, core::app(), closePrevious, file);
  else
    m_ui.showWindow(vel::window::kFrmMain);
}

void frmRightClick::releasePad() {}

// An interval of 0 keeps the timer from firing while it counts as switched on.
void frmRightClick::enableMonitor() {
  m_monitorOn = true;
  readerSettingsChanged();
}

// With neither read, a tick of the reader has nothing to do.
void frmRightClick::readerSettingsChanged() {
  const core::Options& options = core::app().options;
  const bool needed = m_monitorOn && (options.ReadDialog || options.ReadClipboard);
  if (needed && !tmrMonitor.isActive()) tmrMonitor.start();
  if (!needed) tmrMonitor.stop();
}

void frmRightClick::setTimePassageInterval(int milliseconds) {
  m_timePassageInterval = milliseconds;
  setTimePassageEnabled(m_timePassageOn);
}

void frmRightClick::setTimePassageEnabled(bool on) {
  m_timePassageOn = on;
  if (on && m_timePassageInterval > 0)
    TimePassage.start(m_timePassageInterval);
  else
    TimePassage.stop();
}

// The beat stays where it was: the rest is a whole number of beats from the tick.
void frmRightClick::restTimePassage() {
  if (!TimePassage.isActive() || m_timePassageInterval <= 0) return;
  const int rest = m_idleRemarks.beatsToNextWork(m_timePassageInterval) * m_timePassageInterval;
  if (TimePassage.interval() != rest) TimePassage.start(rest);
}

bool frmRightClick::taskbarExists() {
  return m_parts.tray && clsTaskBar(&controller::TrayIcon::trayAvailable).TaskbarExists(core::app()) == 1;
}

bool frmRightClick::layeredWindowsAvailable() {
  return gui::layeredWindowsAvailable();
}

void frmRightClick::GoSystemTray() {
  if (m_parts.tray) m_parts.tray->GoSystemTray();
}

void frmRightClick::removeTrayIcon() {
  if (m_parts.tray) m_parts.tray->removeIcon();
}

// One pass of the organiser's reminder engine.
void frmRightClick::Appointments_Timer() {
  m_reminders.Appointments_Timer();
}

// Each pass starts a run of the icon's animation.
void frmRightClick::ReminderLink::startTrayAnimation() {
  if (m_form.m_parts.tray && m_form.m_parts.tray->InTray) m_form.m_parts.tray->startAnimation();
}

void frmRightClick::rememberClipboard() {
  m_reader.rememberClipboard();
}

void frmRightClick::setLinkMode(int mode) {
  m_server.setLinkMode(mode);
}

void frmRightClick::createBrain() {
  if (m_parts.createBrain) m_parts.createBrain();
}

void frmRightClick::releaseBrain() {
  if (m_parts.releaseBrain) m_parts.releaseBrain();
}

void frmRightClick::doEvents() {
  gui::doEvents();
}

void frmRightClick::sleepMs(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

namespace {

// The top-level windows as they stand now, each let go of when closing another one deletes it.
std::vector<QPointer<QWidget>> topLevelWindows() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return {windows.begin(), windows.end()};
}

}  // namespace

bool frmRightClick::closeAllWindows() {
  for (const QPointer<QWidget>& window : topLevelWindows())
    if (window && window->isVisible() && !window->close()) return false;
  return true;
}

void frmRightClick::unloadAllWindows() {
  for (const QPointer<QWidget>& window : topLevelWindows()) {
    if (window) window->close();
    if (window) window->hide();
  }
}
