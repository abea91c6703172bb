// The compact menu window: a small borderless window with six buttons (chat, options, help,
// tutorial, about, exit) for desktops without a notification area or users who start it by hand.
// It keeps out of the way while the character window or the options dialog is shown: its timer
// checks on its beat after any window of the program was shown or hidden, and rests otherwise.
#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

namespace core {
class App;
}
namespace controller {
class TrayMenuCommands;
class TrayWindows;
}  // namespace controller

class frmMenuMode : public QWidget {
 public:
  frmMenuMode(core::App& app, controller::TrayMenuCommands& commands, controller::TrayWindows& windows,
              QWidget* parent = nullptr);

  // Decodes the window's picture into Qt's picture cache ahead of the window's first loading.
  static void preloadPicture();

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command6_Click();
  void tmrCheckWindows_Timer();

  QLabel* Image1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QTimer* tmrCheckWindows = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void Form_Load();
  // Starts the timer for one check on its beat, when it is not running.
  void scheduleCheck();

  core::App& m_app;
  controller::TrayMenuCommands& m_commands;
  controller::TrayWindows& m_windows;
  bool m_activatedOnce = false;
  bool m_unloaded = false;
  QElapsedTimer m_loaded;  // the timer's beat counts from the load
};
