// The dialer window.
#include "organizer/forms/frmDialer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/WindowNames.h"
#include "core/App.h"
#include "core/ConversationRules.h"
#include "gui/Text.h"

using gui::toQString;

frmDialer::frmDialer(core::App& app, std::unique_ptr<organizer::Telephony> telephony, QWidget* parent)
    : QWidget(parent), m_app(app), m_telephony(std::move(telephony)) {
  setObjectName(vel::window::kFrmDialer);
  setWindowTitle("Brivo Vel Dialer");
  createControls();
  createLayout();
  connectSignals();
}

void frmDialer::createControls() {
  Status = new QLabel(kInitialStatus, this);
  Status->setObjectName("Status");
  Status->setWordWrap(true);
  Status->setAlignment(Qt::AlignCenter);
  Status->setMinimumHeight(48);
  DialButton = new QPushButton("Dial", this);
  DialButton->setObjectName("DialButton");
  QuitButton = new QPushButton("Quit", this);
  QuitButton->setObjectName("QuitButton");
  DialButton->setDefault(true);
}

void frmDialer::createLayout() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(DialButton);
  buttons->addWidget(QuitButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Status);
  layout->addLayout(buttons);
  resize(340, 120);
}

void frmDialer::connectSignals() {
  connect(DialButton, &QPushButton::clicked, this, [this] { DialButton_Click(); });
  connect(QuitButton, &QPushButton::clicked, this, [this] { QuitButton_Click(); });
}

void frmDialer::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!event->spontaneous()) Form_Activate();
}

void frmDialer::Form_Activate() {
  DialButton->setEnabled(false);
  QuitButton->setEnabled(false);
  const std::string& number = m_app.shared.NumberToDial;
  if (!number.empty()) Dial(number, m_app.shared.DialReply);
}

void frmDialer::DialButton_Click() {
  const std::string& number = m_app.shared.NumberToDial;
  if (m_pending > 0 || number.empty()) return;
  DialButton->setEnabled(false);
  QuitButton->setEnabled(false);
  Dial(number, "Dialing - " + number);
}

void frmDialer::QuitButton_Click() {
  close();
}

void frmDialer::Dial(const std::string& number, const std::string& statusLine) {
  const QString remembered = Status->text();
  Status->setText(toQString(statusLine));
  const int call = ++m_latestCall;
  ++m_pending;
  QPointer<frmDialer> self(this);
  m_telephony->requestCall(number, [self, remembered, call](const organizer::CallOutcome& outcome) {
    if (self) self->callEnded(outcome, remembered, call);
  });
}

void frmDialer::callEnded(const organizer::CallOutcome& outcome, const QString& remembered, int call) {
  --m_pending;
  if (call != m_latestCall) {
    // A call asked for before the latest one: the window shows the latest; what became of this one
    // is still told when it failed.
    if (!outcome.placed) tell(outcome.reason);
    return;
  }
  DialButton->setEnabled(true);
  QuitButton->setEnabled(true);
  if (outcome.placed) {
    Status->setText(remembered);
    // Not at once: the outcome may come while the window is still being shown, and a window
    // hidden then would be mapped all the same, empty.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return;
  }
  Status->setText(toQString(outcome.reason));
  tell(outcome.reason);
}

void frmDialer::tell(const std::string& reason) {
  core::SharedState& shared = m_app.shared;
  // A conversation turn that is answering says it in its reply instead of the claim it was making.
  if (shared.TurnAnswering) {
    shared.RefusedCall = reason;
    return;
  }
  const auto& services = m_app.services;
  if (services.charWindow) services.charWindow->setReplyText(reason);
  if (services.voice) services.voice->SpeakVel(reason);
  core::appendTranscript(shared.Transcript, m_app.options.VelsName + ": " + reason + "\r\n\r\n");
}
