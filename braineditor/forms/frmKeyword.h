// The keyword-brain editor: pages through a keyword-brain file one record at a time; accepts,
// deletes or appends a record straight into the file.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>

#include "braineditor/forms/BrainFileEditor.h"
#include "braineditor/logic/KeywordFile.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vel {
class Ui;
}

namespace braineditor {

class frmKeyword : public QWidget, public BrainFileEditor {
 public:
  frmKeyword(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent = nullptr);

  // Shows record 1 of `DataPath` followed by `BrainFile`; over a damaged file the window closes.
  void LoadBrainFile(const std::string& BrainFile, int16_t MyIndex, std::optional<int16_t> FileType) override;
  // Every change is in the file already: nothing to do.
  void SaveCurFile() override {}
  QLabel* lblDescription() override { return nullptr; }
  QWidget* window() override { return this; }
  bool closedItself() const override { return m_closedItself; }

  // Shows record `RecordNumber`, brought within the file's records.
  void ShowRec();
  int32_t recordNumber() const { return RecordNumber; }

  void Command1_Click();   // Accept Entry
  void Command2_Click();   // Close
  void Command3_Click();   // <<
  void Command4_Click();   // <
  void Command5_Click();   // >
  void Command6_Click();   // >>
  void Command7_Click();   // Delete Entry
  void Command8_Click();   // Help
  void Command9_Click();   // New Entry
  void Command10_Click();  // Search...
  void Text7_LostFocus();

  std::array<QLineEdit*, 8> Text{};  // Text1 to Text8
  QCheckBox* Check1 = nullptr;
  QCheckBox* Check2 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command7 = nullptr;
  QPushButton* Command8 = nullptr;
  QPushButton* Command9 = nullptr;
  QPushButton* Command10 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectSignals();
  // Runs one step under the editor's error trap; false when the user chose Abort.
  bool trapped(const char* place, const std::function<void()>& step);
  void showBoxes(const KeywordBoxes& boxes);
  KeywordBoxes boxes() const;
  // Closes the window (its child frame inside the shell).
  void closeItself();

  vel::Ui& m_ui;
  std::filesystem::path m_dataPath;
  KeywordFile m_file;
  int32_t RecordNumber = 0;
  int16_t MyIndex = 0;
  bool m_closedItself = false;
};

}  // namespace braineditor
