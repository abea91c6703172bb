// The window "Set User-Defined Events": keywords with their reminder codes, read from
// "UserEvnt.dat" when it opens and written back whole when it closes.
#pragma once

#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

namespace core {
class App;
class TextListModel;
}  // namespace core

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

class frmEvents : public QWidget {
 public:
  explicit frmEvents(core::App& app, QWidget* parent = nullptr);
  // Unloading without a close still saves the list.
  ~frmEvents() override;

  void Form_Load();
  // Writes the list to the file.
  void Form_Unload();
  // The right arrow: adds the fields as a rule to the list.
  void Command1_Click();
  // The left arrow: takes the selected rule back into the fields.
  void Command2_Click();
  // Close.
  void Command3_Click();
  // Delete (and the Delete key in the list): removes the selected rule.
  void Command4_Click();

  // The rules the list shows.
  core::TextListModel* eventList() const { return m_list; }

  QLabel* Label2;
  QLineEdit* Text1;
  QLabel* Label3;
  QComboBox* Combo1;
  QLabel* Label5;
  QComboBox* Combo2;
  QLabel* Label4;
  QComboBox* Combo3;
  QToolButton* Command1;
  QToolButton* Command2;
  QLabel* Label1;
  QListView* List1;
  QPushButton* Command4;
  QPushButton* Command3;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  bool warn(const char* text, bool exclamation = true);

  // The row of the selected rule; -1 when none is selected.
  int selectedRow() const;

  core::App& m_app;
  core::TextListModel* m_list = nullptr;
  std::filesystem::path m_file;  // the rules file, found when the window loads
  bool m_saved = false;
};
