// The sentence-list editor: a data file edited as plain text, one sentence a line.
#pragma once

#include <QWidget>
#include <filesystem>

#include "braineditor/forms/BrainFileEditor.h"

class QPlainTextEdit;
class QPushButton;

namespace vel {
class Ui;
}

namespace braineditor {

class frmSentList : public QWidget, public BrainFileEditor {
 public:
  frmSentList(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent = nullptr);

  // A missing file starts empty (OK creates it). Throws vel::VelError for a file beyond the limits
  // or one that cannot be read: the shell then does not open the window, so nothing replaces it.
  void LoadBrainFile(const std::string& BrainFile, int16_t MyIndex, std::optional<int16_t> FileType) override;
  // Throws vel::VelError when the file cannot be written; the text and the changed flag stay.
  void SaveCurFile() override;
  QLabel* lblDescription() override { return m_lblDescription; }
  QWidget* window() override { return this; }
  bool changed() const override { return Changed; }

  QPlainTextEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // Cancel

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool trySave();

  vel::Ui& m_ui;
  std::filesystem::path m_dataPath;
  std::filesystem::path DataFilePath;
  std::string m_read;  // the file as it was read or last saved
  QLabel* m_lblDescription = nullptr;
  int16_t MyIndex = 0;
  bool Changed = false;
};

}  // namespace braineditor
