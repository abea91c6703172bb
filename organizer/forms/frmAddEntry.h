// The add-entry window "Add Calendar Entry": an event and an optional time for the day chosen in
// the appointment book.
#pragma once

#include <QDialog>

namespace core {
class App;
}
namespace vel {
enum class MsgIcon;
}

class QLabel;
class QLineEdit;
class QPushButton;

class frmAddEntry : public QDialog {
 public:
  explicit frmAddEntry(core::App& app, QWidget* parent = nullptr);

  // Ok: adds the entry and closes, or says what is wrong and stays open.
  void Command1_Click();
  // Cancel: closes without adding.
  void Command2_Click();

  QLabel* Label1;
  QLineEdit* Text1;
  QLabel* Label2;
  QLineEdit* Text2;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  void message(const std::string& text, vel::MsgIcon icon);

  core::App& m_app;
};
