// The sentence-generator editor: the beginnings, middles and ends of a sentence-generator file as
// three lists side by side, an entry box with "Add" above each, and the number of sentences they
// make in the status line.
#pragma once

#include <QWidget>
#include <array>
#include <filesystem>

#include "braineditor/forms/BrainFileEditor.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/logic/SentGenEntries.h"

class QLineEdit;
class QListView;
class QPushButton;
class QStatusBar;

namespace vel {
class Ui;
}

namespace braineditor {

class frmSentGen : public QWidget, public BrainFileEditor {
 public:
  frmSentGen(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent = nullptr);

  void LoadBrainFile(const std::string& BrainFile, int16_t MyIndex, std::optional<int16_t> FileType) override;
  // Throws vel::VelError when the file cannot be written; the lists stay marked changed.
  void SaveCurFile() override;
  QLabel* lblDescription() override { return m_lblDescription; }
  QWidget* window() override { return this; }

  const SentGenEntries& entries() const { return m_entries; }
  bool changed() const override { return !m_entries.unchanged(); }

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  QPushButton* Command1 = nullptr;  // Add (beginnings)
  QPushButton* Command2 = nullptr;  // Add (middles)
  QPushButton* Command3 = nullptr;  // Add (ends)
  QListView* List1 = nullptr;
  QListView* List2 = nullptr;
  QListView* List3 = nullptr;
  QPushButton* Command5 = nullptr;  // OK
  QPushButton* Command4 = nullptr;  // Cancel
  QStatusBar* StatusBar1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void add(int column);
  void takeBack(int column, int row);
  void Recount();
  bool trySave();

  vel::Ui& m_ui;
  std::filesystem::path m_dataPath;
  std::filesystem::path DataFilePath;
  QLabel* m_lblDescription = nullptr;
  SentGenEntries m_entries;
  std::array<QLineEdit*, 3> m_boxes{};
  std::array<QListView*, 3> m_lists{};
  int16_t MyIndex = 0;
  DamagedFile m_damage;
};

}  // namespace braineditor
