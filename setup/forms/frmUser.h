// The "Change User" dialog: lists the per-user settings files of the program folder and switches
// to the chosen one.
#pragma once

#include <QDialog>

namespace core {
class App;
class TextListModel;
}  // namespace core

class QLabel;
class QListView;
class QPushButton;

class frmUser : public QDialog {
 public:
  explicit frmUser(core::App& app, QWidget* parent = nullptr);

  // Shows the current user and fills the file list.
  void Form_Load();
  // OK: switches to the selected user's file; closes the dialog when the switch is done.
  void Command1_Click();
  // Cancel: closes the dialog.
  void Command2_Click();

  QLabel* Label1;
  QLabel* Label2;
  QListView* File1;
  QLabel* Label3;
  QPushButton* Command1;
  QPushButton* Command2;

 private:
  void createControls();
  void createLayout();
  void connectSignals();

  core::App& m_app;
  core::TextListModel* m_files = nullptr;
};
