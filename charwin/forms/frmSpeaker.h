// "Select Engine & Speaker": the recogniser's engine and the speaker profile it uses. The opener
// fills the engine list (fill() does it from the recogniser and the stored choices) and shows the
// dialog modally; OK stores both choices.
#pragma once

#include <QDialog>
#include <QTimer>

namespace core {
class App;
}
namespace speech {
class SrControl;
}

class QLabel;
class QListWidget;
class QPushButton;

class frmSpeaker : public QDialog {
 public:
  frmSpeaker(core::App& app, speech::SrControl& recogniser, QWidget* parent = nullptr);
  ~frmSpeaker() override;

  // Lists the recogniser's engines and selects the stored one (or the recogniser's current one),
  // then lists its speakers and selects the stored one (or the recogniser's current one).
  void fill();
  // An engine was chosen in List2: its speakers are listed, and the speaker chosen before stays
  // chosen when the engine has a profile of that name.
  void List2_Click();
  // OK: stores the speaker and the engine, then closes.
  void Command1_Click();
  void Timer1_Timer();

  QLabel* Label2;
  QListWidget* List2;
  QLabel* Label1;
  QListWidget* List1;
  QPushButton* Command1;
  QTimer Timer1;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void setHourglass(bool on);
  void selectSpeaker(const std::string& name);

  core::App& m_app;
  speech::SrControl& m_sr;
  bool m_hourglass = false;
};
