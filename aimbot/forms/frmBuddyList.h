// The bot window: the activity log of everything that happens while the bot is signed on, and a
// box for sending a message by hand. Its timer drives the reply engine.
#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string_view>

#include "aimbot/logic/AimBot.h"

namespace Ui {
class frmBuddyList;
}
class QGroupBox;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;

namespace aimbot {
class BotApp;
}

class frmBuddyList : public QWidget {
 public:
  // The activity log shows the newest lines only (the conversation log keeps every line): over a
  // long session its text stays small, and a plain-text view lays out only the lines it adds.
  static constexpr int kActivityLines = 2000;

  explicit frmBuddyList(aimbot::BotApp& app, QWidget* parent = nullptr);
  ~frmBuddyList() override;

  // One entry at the end of the activity log, shown as plain text.
  void addEntry(aimbot::BotHost::Entry kind, const std::string& header, const std::string& text);
  // Send IM.
  void Command1_Click();
  void ProcessQueue_Timer();
  // Unloads the window (as closing it does).
  void unload();
  // Closes the window, as the user does.
  void UnloadSelf();
  // True when the text holds only the letters A to Z and a to z, digits and blanks.
  static bool IsPlainText(std::string_view text);

  QPlainTextEdit* rtfDebug = nullptr;
  QGroupBox* fraSend = nullptr;
  QLineEdit* txtSN = nullptr;
  QLineEdit* txtMessage = nullptr;
  QPushButton* Command1 = nullptr;
  QTimer ProcessQueue;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Form_Load();

  std::unique_ptr<Ui::frmBuddyList> m_form;
  aimbot::BotApp& m_app;
  bool m_unloaded = false;
};
