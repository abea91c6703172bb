// The phone book editor: pages through "userphone.dat" one record at a time; changes, deletes or
// appends a record.
#pragma once

#include <QWidget>
#include <cstdint>

#include "organizer/logic/PhoneBook.h"
#include "organizer/logic/PhoneBookModel.h"

namespace core {
class App;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmEditPhone : public QWidget {
 public:
  explicit frmEditPhone(core::App& app, QWidget* parent = nullptr);

  // Shows the record at the record index, clamped to the records of the file.
  void ShowRec();
  void Form_Load();
  void Command1_Click();  // Accept Entry
  void Command2_Click();  // Close
  void Command3_Click();  // <<
  void Command4_Click();  // <
  void Command5_Click();  // >
  void Command6_Click();  // >>
  void Command7_Click();  // Delete Entry
  void Command9_Click();  // New Entry
  void Text1_LostFocus();
  void Text2_LostFocus();

  QLineEdit* Text1;
  QLineEdit* Text2;
  QLineEdit* Text3;
  QComboBox* Combo1;
  QLabel* Label1;
  QPushButton* Command3;
  QPushButton* Command4;
  QPushButton* Command5;
  QPushButton* Command6;
  QPushButton* Command1;
  QPushButton* Command7;
  QPushButton* Command9;
  QPushButton* Command2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  // Runs a handler's body under the error trap.
  void trapped(const char* place, const std::function<void()>& body);

  core::App& m_app;
  organizer::PhoneBook m_book;
  organizer::PhoneBookModel m_records;  // the file's records, read again for every showing
  int32_t m_index = 0;
};
