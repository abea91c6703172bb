// The dialer: shown by the dial skill with the number to call; hands the number to the telephony
// service each time it is shown (also when the skill shows it again while it is on show), and goes
// away once the call is placed. A refused call stays on show with the reason, so Dial can try
// again, and the assistant says why: the reply of the conversation turn that asked for the call
// when the refusal comes while that turn answers, else the dialer tells it in the reply box, aloud
// and in the conversation log.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "gui/ShownAgain.h"
#include "organizer/logic/Telephony.h"

namespace core {
class App;
}

class QLabel;
class QPushButton;

class frmDialer : public QWidget, public gui::ShownAgain {
 public:
  frmDialer(core::App& app, std::unique_ptr<organizer::Telephony> telephony, QWidget* parent = nullptr);

  // Activation: dials the number the dial skill left, showing its status line meanwhile, also
  // while an earlier call is still being handed on (the window then follows the latest call).
  void Form_Activate();
  // Shown again while on show: activated once more.
  void shownAgain() override { Form_Activate(); }
  void DialButton_Click();
  void QuitButton_Click();

  QLabel* Status;
  QPushButton* DialButton;
  QPushButton* QuitButton;

  static constexpr const char* kInitialStatus = "To dial the number, click the Dial button";

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  // Requests the call with `statusLine` on show; closes when placed, tells why when refused.
  void Dial(const std::string& number, const std::string& statusLine);
  // The window after the call request: gone once placed (after the current event); on show with
  // the reason when refused, which the assistant's reply box and voice say as well.
  // `call` numbers the request; an earlier one than the latest only tells its refusal.
  void callEnded(const organizer::CallOutcome& outcome, const QString& remembered, int call);
  // Tells why a call was refused: through the answering turn's reply, else in the reply box,
  // aloud and in the conversation log.
  void tell(const std::string& reason);

  core::App& m_app;
  std::unique_ptr<organizer::Telephony> m_telephony;
  int m_pending = 0;     // call requests not ended yet
  int m_latestCall = 0;  // the number of the latest call request
};
