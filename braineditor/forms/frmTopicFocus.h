// The topic-focus editor: the search keywords of a topic-focus file in a grid of keyword, topic
// number and topic name, grouped by topic, with the dialog that adds keywords to topics and the
// question-and-answer file of each topic a double click away.
#pragma once

#include <QDialog>
#include <QWidget>
#include <filesystem>

#include "braineditor/forms/BrainFileEditor.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/logic/TopicFocusModel.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vel {
class Ui;
}

namespace braineditor {

class GridCellEditor;

// "Add New Topic Word": a keyword and the topic it joins (an existing one or a new one).
class frmAddTopic : public QDialog {
 public:
  explicit frmAddTopic(vel::Ui& ui, QWidget* parent = nullptr);
  // Adds every non-empty name to the list, in order, after "Create New Topic".
  void LoadTopicList(const std::vector<std::string>& TopicList);

  // What "Add" handed back; both empty after "Cancel" or any other way of closing.
  std::string NewTopicWord;
  std::string NewTopicName;

  QLineEdit* Text1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* Command1 = nullptr;  // Add
  QPushButton* Command2 = nullptr;  // Cancel

 private:
  vel::Ui& m_ui;
};

class frmTopicFocus : public QWidget, public BrainFileEditor {
 public:
  frmTopicFocus(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent = nullptr);
  ~frmTopicFocus() override;

  // A missing file is first created with its placeholder line; a damaged one shows the rows read
  // before the damage.
  void LoadBrainFile(const std::string& BrainFile, int16_t MyIndex, std::optional<int16_t> FileType) override;
  // Throws vel::VelError when the file cannot be written; the grid and the changed flag stay.
  void SaveCurFile() override;
  QLabel* lblDescription() override { return m_lblDescription; }
  QWidget* window() override { return this; }

  void ShowEdit();
  void DeleteCur();
  // Marks the file changed and regroups the rows by topic.
  void UpdateFields();
  // "Add New Topic Word".
  void Command1_Click();

  const TopicFocusModel& model() const { return m_model; }
  bool changed() const override { return Changed; }

  QTableView* grid = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;  // Add New Topic Word
  QPushButton* Command2 = nullptr;  // Delete Current Row
  QPushButton* Command3 = nullptr;  // OK
  QPushButton* Command4 = nullptr;  // Cancel

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool trySave();
  // Sets the changed flag; the window's frame shows it.
  void setChanged(bool changed);
  bool askAboutTopicName(const char* question);
  // Opens the row's topic in the question-and-answer editor, or brings the one open to the front.
  void openTopic(int row);

  vel::Ui& m_ui;
  std::filesystem::path m_dataPath;
  std::filesystem::path DataFilePath;
  QLabel* m_lblDescription = nullptr;
  TopicFocusModel m_model;
  GridCellEditor* m_cells = nullptr;
  int16_t MyIndex = 0;
  bool Changed = false;
  DamagedFile m_damage;
};

}  // namespace braineditor
