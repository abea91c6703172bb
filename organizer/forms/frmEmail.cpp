// The hidden mail window and the settings' switch over it.
#include "organizer/forms/frmEmail.h"

#include "base/WindowNames.h"

frmEmail::frmEmail(core::App& app, organizer::NewMailCheck::Speak speak, organizer::Pop3Connection connection,
                   QWidget* parent)
    : QWidget(parent), m_check(app, std::move(speak), std::move(connection)) {
  setObjectName(vel::window::kFrmEmail);
  createControls();
  connectSignals();
  // The timer runs from the moment the window is loaded.
  tmrCheckMail.start();
}

void frmEmail::createControls() {
  // The interval is in milliseconds, so timeouts come a little over a minute apart; the
  // constructor starts the timer once this interval is set.
  tmrCheckMail.setInterval(60005);
}

void frmEmail::connectSignals() {
  // Each timeout runs one check on this window's own NewMailCheck; the connection ends when the
  // window is destroyed.
  connect(&tmrCheckMail, &QTimer::timeout, this, [this] { m_check.tmrCheckMail_Timer(); });
}

MailWindowCheck::MailWindowCheck(core::App& app, organizer::NewMailCheck::Speak speak,
                                 organizer::Pop3Connection connection)
    : m_app(app), m_speak(std::move(speak)), m_connection(std::move(connection)) {}

MailWindowCheck::~MailWindowCheck() = default;

void MailWindowCheck::enableCheck() {
  // A window is built only when none exists, taking copies of the stored speak and connection, so
  // each load after an unload starts with a fresh check.
  if (!m_window) m_window = std::make_unique<frmEmail>(m_app, m_speak, m_connection);
  // QTimer::start restarts a running timer, so enabling an already loaded window begins a new full
  // interval.
  m_window->tmrCheckMail.start();
}

void MailWindowCheck::unloadCheck() {
  // Destroying the window also destroys its timer and its check; the next enableCheck builds a new
  // one.
  m_window.reset();
}
