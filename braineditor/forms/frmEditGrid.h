// "Grid Editor": the pairs of a pair file (texts to search for and what they give) as a
// two-column grid edited in place.
#pragma once

#include <QWidget>
#include <filesystem>

#include "braineditor/forms/BrainFileEditor.h"
#include "braineditor/forms/EditorWindow.h"
#include "braintools/PairFile.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vel {
class Ui;
}

namespace braineditor {

class GridCellEditor;

class frmEditGrid : public QWidget, public BrainFileEditor {
 public:
  frmEditGrid(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent = nullptr);

  void LoadBrainFile(const std::string& BrainFile, int16_t MyIndex, std::optional<int16_t> FileType) override;
  // Throws vel::VelError when the file cannot be written; the grid and the changed flag stay.
  void SaveCurFile() override;
  QLabel* lblDescription() override { return m_lblDescription; }
  QWidget* window() override { return this; }

  void ShowEdit();
  void DeleteCur();
  // The grid's rows, the trailing empty row included.
  std::vector<braintools::PairRecord> pairs() const;
  bool changed() const override { return Changed; }

  QTableWidget* grid = nullptr;
  QLineEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;  // Add New Row
  QPushButton* Command2 = nullptr;  // Delete Current Row
  QPushButton* Command3 = nullptr;  // OK
  QPushButton* Command4 = nullptr;  // Cancel

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Sets the changed flag; the window's frame shows it.
  void setChanged(bool changed);
  bool trySave();

  vel::Ui& m_ui;
  std::filesystem::path m_dataPath;
  std::filesystem::path DataFilePath;
  QLabel* m_lblDescription = nullptr;
  GridCellEditor* m_cells = nullptr;
  braintools::PairFileType m_type = braintools::PairFileType::TOPICSEARCH;
  int16_t MyIndex = 0;
  bool Changed = false;
  DamagedFile m_damage;
  bool TrueColumn = false;
  bool LockedRows = false;
};

}  // namespace braineditor
