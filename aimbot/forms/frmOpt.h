// The options dialog: the warning option, the learning level, the conversation log, the profile
// and the server, stored when OK is pressed.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <string>

namespace Ui {
class frmOpt;
}
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QLabel;
class QSlider;

namespace aimbot {
class BotApp;
}

class frmOpt : public QDialog {
 public:
  explicit frmOpt(aimbot::BotApp& app, QWidget* parent = nullptr);
  ~frmOpt() override;

  void Command1_Click();  // OK
  void Command2_Click();  // Save to...
  void Command3_Click();  // View Log
  void Check1_Click();

  std::array<QRadioButton*, 5> warnOptions{};  // Option1 to Option5: `Warn` "1" to "5"
  std::array<QRadioButton*, 3> anonOptions{};  // Option6 to Option8: `AWarn` "1" to "3"
  QSlider* Slider1 = nullptr;
  QLabel* lblLearnValue = nullptr;  // the slider's value
  QCheckBox* Check1 = nullptr;
  QLineEdit* Text1 = nullptr;       // log path
  QPlainTextEdit* Text2 = nullptr;  // profile
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QLineEdit* txtTocHost = nullptr;  // `TocHost`, `TocPort`, `AuthHost`, `AuthPort`
  QLineEdit* txtTocPort = nullptr;
  QLineEdit* txtAuthHost = nullptr;
  QLineEdit* txtAuthPort = nullptr;

 private:
  void Form_Load();

  std::unique_ptr<Ui::frmOpt> m_form;
  aimbot::BotApp& m_app;
};
