// The hidden controller form: the program's start-up object. It owns the controller's timers, the
// command-tag interpreter and the local command channel, runs the start-up and the shutdown, and
// reaches the other windows through what main() gives. It owns the program's voice; the controller's
// logic and the windows reach it, and the character window, through the application object's services.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/logic/CommandChannel.h"
#include "controller/logic/CommandTags.h"
#include "controller/logic/ControllerHost.h"
#include "controller/logic/IdleRemarks.h"
#include "controller/logic/Reader.h"
#include "controller/logic/Shutdown.h"
#include "controller/logic/StartUp.h"
#include "controller/logic/WebUpdate.h"
#include "core/ProgramServices.h"
#include "core/Services.h"
#include "organizer/logic/ReminderEngine.h"
#include "platform/net/WebFetch.h"

namespace vel {
class Ui;
}
namespace speech {
class TextToSpeech;
}
namespace controller {
class SpeechOutput;
class TrayIcon;
}  // namespace controller

class frmRightClick : public QObject, public controller::ControllerHost {
  Q_OBJECT
 public:
  // What the form reaches beyond itself; a missing part is skipped.
  struct Parts {
    // The text-to-speech control; without one the form says nothing aloud.
    speech::TextToSpeech* tts = nullptr;
    // The icon in the notification area.
    controller::TrayIcon* tray = nullptr;
    std::function<void()> createBrain;
    std::function<void()> releaseBrain;
    // Other programs' windows for the dialog reader, and the clipboard; the desktop's own
    // unless given.
    std::shared_ptr<controller::WindowInspector> windows;
    std::shared_ptr<controller::ClipboardSource> clipboard;
  };

  frmRightClick(vel::Ui& ui, Parts parts, QObject* parent = nullptr);
  ~frmRightClick() override;

  // The start-up sequence, with the single-instance check over the command channel.
  controller::StartOutcome Form_Load(const std::string& commandLine);
  // The exit status of a start that ended at once: 0, or kHandOverFailed when a running instance
  // did not take this start's command line (it was busy, turned it away, never answered, refused
  // commands, or the line was too long).
  int endStatus() const { return m_handOverFailed ? kHandOverFailed : 0; }
  static constexpr int kHandOverFailed = 4;
  // Form_LinkExecute: a command string from another program. One that comes while the start-up
  // runs waits for its end.
  void Form_LinkExecute(const std::string& commands);
  // The tray menu's exit command.
  void mnuExit_Click();
  // Unloading the form (exit without the question, the desktop session ending). False when a
  // window with unsaved work refused to close.
  bool unload();
  // The session ends (SIGTERM, SIGHUP, SIGINT): every box or dialog still open closes as its escape
  // choice, and the program ends through its shutdown once the start-up has stopped.
  void endSession();
  bool endRequested() const override { return m_endRequested; }
  // The character window has unloaded: its form reference goes shortly after.
  void charWindowUnloaded();

  controller::CommandTags& commands() { return m_commands; }
  // The program's voice, the speech output the form owns (null without a text-to-speech control),
  // and the control as the settings use it.
  std::shared_ptr<core::Voice> voice();
  std::shared_ptr<core::SpeechControl> speechControl();
  std::shared_ptr<core::CommandSink> commandSink();
  // The new-mail check (the hidden mail window and its timer); it speaks through SpeakVel.
  std::shared_ptr<core::MailCheck> mailCheck();
  bool ended() const { return m_shutdown.ended(); }

  // The timers of the form, named as their controls.
  QTimer Appointments, InternetCheck, tmrMonitor, TimePassage, tmrTrayAnimate, Ender, TerminateAss;
  int TerminateTicks = 0;

  // ControllerHost
  void showWindow(const std::string& name) override;
  void showModal(const std::string& name) override;
  void openPad(bool closePrevious, bool preloadTranscript, const std::string& file) override;
  void releasePad() override;
  int timePassageInterval() const override { return m_timePassageInterval; }
  void setTimePassageInterval(int milliseconds) override;
  void setTimePassageEnabled(bool on) override;
  bool timePassageEnabled() const { return m_timePassageOn; }
  // After a tick, the idle timer rests over the beats that only find the quiet spell running.
  void restTimePassage();
  bool taskbarExists() override;
  void GoSystemTray() override;
  void removeTrayIcon() override;
  void markTransparency(int item) override { m_transparencyItem = item; }
  bool layeredWindowsAvailable() override;
  void Appointments_Timer() override;
  void rememberClipboard() override;
  void enableMonitor() override;
  // The reader's settings may have changed (the options dialog closed): its timer runs only
  // while dialogs or the clipboard are read.
  void readerSettingsChanged();
  void setLinkMode(int mode) override;
  void createBrain() override;
  void releaseBrain() override;
  void doEvents() override;
  void sleepMs(int milliseconds) override;
  bool closeAllWindows() override;
  void unloadAllWindows() override;

  organizer::ReminderEngine& reminders() { return m_reminders; }
  const std::string& LastClipboardText() const { return m_reader.LastClipboardText; }

 signals:
  // The shutdown has run to its end: the program ends.
  void programEnded();

 private:
  void createTimers();
  void endNow();
  void Ender_Timer();
  void TerminateAss_Timer();

  vel::Ui& m_ui;
  Parts m_parts;
  controller::CommandTags m_commands{*this};
  controller::Shutdown m_shutdown{*this, m_commands};
  controller::CommandServer m_server;
  std::shared_ptr<controller::SpeechOutput> m_speech;
  int m_timePassageInterval = 1000;
  bool m_timePassageOn = false;
  QElapsedTimer m_timePassageTick;  // since the idle timer's last tick
  bool m_monitorOn = false;         // the start-up switched the reader's timer on
  int m_transparencyItem = -1;
  bool m_starting = false;
  bool m_handOverFailed = false;
  bool m_endRequested = false;
  std::vector<std::string> m_earlyCommands;  // from the command channel while the start-up runs
  QTimer m_modalCloser;                      // while ending, closes every modal window that opens
  // The idle remarks, the dialog and clipboard reader, and the web plug-in update.
  controller::IdleRemarks m_idleRemarks;
  controller::Reader m_reader;
  net::HttpsFetcher m_fetcher;
  controller::WebUpdate m_webUpdate;

  // The reminder passes' way to the tray and the command tags.
  class ReminderLink : public organizer::ReminderHost {
   public:
    explicit ReminderLink(frmRightClick& form) : m_form(form) {}
    void startTrayAnimation() override;
    void VelCommand(const std::string& commands) override { m_form.m_commands.VelCommand(commands); }

   private:
    frmRightClick& m_form;
  };
  ReminderLink m_reminderLink{*this};
  organizer::ReminderEngine m_reminders{m_reminderLink};
};
