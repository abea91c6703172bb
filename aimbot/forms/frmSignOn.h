// The sign-on window: the brain list, the screen name and password, Sign On, and the reconnect
// countdown that covers the sign-on controls after a failed connection.
#pragma once

#include <QIcon>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aimbot/logic/BrainScan.h"

namespace Ui {
class frmSignOn;
}
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace aimbot {
class BotApp;
// The program's icon: the bot's face.
QIcon botIcon();
}  // namespace aimbot

class frmSignOn : public QWidget {
 public:
  explicit frmSignOn(aimbot::BotApp& app, QWidget* parent = nullptr);
  ~frmSignOn() override;

  void cmdSignOn_Click();
  void Combo1_Click();
  void Command1_Click();  // Options
  void Command2_Click();  // About
  void Command3_Click();  // OK of the retry frame
  void tmrRetry_Timer();
  // Shows the retry frame with the countdown's message and label.
  void showCountdown();
  // Saves the settings and ends the program's windows (as closing the window does).
  void Form_Unload();

  const std::string& scriptPath() const { return m_scriptPath; }

  // Splits a number of seconds into whole days, then the hours, minutes and seconds of the rest,
  // kept as the four texts below.
  void GetRemaining(int32_t seconds);
  std::string RemainingDays;
  std::string RemainingHours;
  std::string RemainingMinutes;
  std::string RemainingSeconds;

  QLabel* picLogo = nullptr;
  QGroupBox* fraSignOn = nullptr;
  QComboBox* Combo1 = nullptr;
  QLineEdit* txtSN = nullptr;
  QLineEdit* txtPassword = nullptr;
  QCheckBox* chkRemember = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* cmdSignOn = nullptr;
  QGroupBox* fraRetry = nullptr;
  QLabel* lblMessage = nullptr;
  QLabel* lblRetry = nullptr;
  QPushButton* Command3 = nullptr;
  QTimer tmrRetry;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The first showing places the window in the middle of the screen.
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Load();
  void showRetryFrame(bool shown);

  std::unique_ptr<Ui::frmSignOn> m_form;
  aimbot::BotApp& m_app;
  std::vector<aimbot::BrainPluginEntry> m_brains;
  std::string m_scriptFile;
  std::string m_scriptPath;
  // The password the store gave at load: the same one is not written again.
  std::string m_storedPassword;
  bool m_unloaded = false;
  bool m_placed = false;
};
