// The dialer: shown by the dial skill with the number to call; hands the number to the telephony
// service as soon as it shows, and goes away once the call is placed. A refused call stays on
// show with the reason, so Dial can try again, and the assistant says why.
#pragma once

#include <QWidget>
#include <memory>
#include <string>

#include "organizer/logic/Telephony.h"

namespace core {
class App;
}

class QLabel;
class QPushButton;

class frmDialer : public QWidget {
 public:
  frmDialer(core::App& app, std::unique_ptr<organizer::Telephony> telephony, QWidget* parent = nullptr);

  // Activation: dials the number the dial skill left, showing its status line meanwhile.
  void Form_Activate();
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
  void callEnded(const organizer::CallOutcome& outcome, const QString& remembered);

  core::App& m_app;
  std::unique_ptr<organizer::Telephony> m_telephony;
  bool m_dialing = false;
};
