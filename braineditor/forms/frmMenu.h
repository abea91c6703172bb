// The welcome menu: a picture and four buttons to create or load a project, see the about box
// or leave the program.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
namespace braineditor {

class frmMain;

class frmMenu : public QDialog {
 public:
  explicit frmMenu(frmMain& main, QWidget* parent = nullptr);

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();

  QLabel* Image1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;

  // What the user chose; the main window carries it out once the menu has closed.
  enum class Choice { None, NewProject, LoadProject, Exit };
  Choice choice = Choice::None;

 private:
  frmMain& m_main;
};

}  // namespace braineditor
