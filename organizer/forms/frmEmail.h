// The hidden mail window: its minute timer runs the new-mail check. The settings loader loads it
// (and starts the timer) while the check is on and unloads it when it is switched off.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "core/Services.h"
#include "organizer/logic/NewMailCheck.h"

class frmEmail : public QWidget {
 public:
  frmEmail(core::App& app, organizer::NewMailCheck::Speak speak, organizer::Pop3Connection connection = {},
           QWidget* parent = nullptr);

  QTimer tmrCheckMail;

 private:
  void createControls();
  void connectSignals();

  organizer::NewMailCheck m_check;
};

// The settings' switch of the mail check, over the hidden mail window.
class MailWindowCheck : public core::MailCheck {
 public:
  MailWindowCheck(core::App& app, organizer::NewMailCheck::Speak speak,
                  organizer::Pop3Connection connection = {});
  ~MailWindowCheck() override;
  // Loads the window when it is not loaded and enables its timer.
  void enableCheck() override;
  // Unloads the window, abandoning a check that runs.
  void unloadCheck() override;
  frmEmail* window() { return m_window.get(); }

 private:
  core::App& m_app;
  organizer::NewMailCheck::Speak m_speak;
  organizer::Pop3Connection m_connection;
  std::unique_ptr<frmEmail> m_window;
};
