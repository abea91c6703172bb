// The question-and-answer editor: the records of a question-and-answer file as a grid of keyword
// lists and answers, with the teach dialog and the compilation of the file.
#pragma once

#include <QDialog>
#include <QWidget>
#include <filesystem>

#include "braineditor/forms/BrainFileEditor.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/logic/QaRowModel.h"
#include "braintools/PairFile.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vel {
class Ui;
}

namespace braineditor {

class GridCellEditor;
class frmCompileVelDB;

// What the teach dialog hands back: the question, two rephrasings, the answer and whether to
// take the keywords out of the questions.
struct TeachFields {
  std::string TeachQuestion;
  std::string TeachRephrase1;
  std::string TeachRephrase2;
  std::string TeachAnswer;
  bool TeachAutoExtract = false;
};

// The rows teaching adds: one per non-empty question text, each with the trimmed answer; none for
// an answer shorter than two characters. The keywords are as they will be written (upper case) and
// in the brain's own words: `substitutions` (the brain's substitution pairs) are made in the
// question as the brain makes them in what the user says, before Auto Extract takes the words.
std::vector<QaRow> taughtRows(const TeachFields& fields,
                              const std::vector<braintools::PairRecord>& substitutions = {});

// "Teach Vel by Question & Answer".
class frmQA2 : public QDialog {
 public:
  explicit frmQA2(QWidget* parent = nullptr);
  // The fields after "Teach Vel"; all empty after "Cancel" or any other way of closing.
  TeachFields fields() const { return m_fields; }

  QLineEdit* Text2 = nullptr;       // question
  QLineEdit* Text1 = nullptr;       // first rephrasing
  QLineEdit* Text3 = nullptr;       // second rephrasing
  QPlainTextEdit* Text4 = nullptr;  // answer
  QCheckBox* Check1 = nullptr;
  QPushButton* Command1 = nullptr;  // Teach Vel
  QPushButton* Command2 = nullptr;  // Cancel

 private:
  TeachFields m_fields;
};

class frmQA : public QWidget, public BrainFileEditor {
 public:
  frmQA(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent = nullptr);
  ~frmQA() override;

  void LoadBrainFile(const std::string& BrainFile, int16_t MyIndex, std::optional<int16_t> FileType) override;
  void SaveCurFile() override;
  QLabel* lblDescription() override { return m_lblDescription; }
  QWidget* window() override { return this; }
  // True once the window closed itself over a file it could not read.
  bool closedItself() const override { return m_closedItself; }

  void ShowEdit();
  void DeleteCur();
  void Command1_Click();  // Add New Empty Row
  void Command5_Click();  // New Question & Answer
  void Command6_Click();  // Compile DB...
  void Command3_Click();  // OK
  void Command4_Click();  // Cancel

  // The grid's rows below the header.
  std::vector<QaRow> rows() const { return m_model->rows(); }
  QaRowModel* model() const { return m_model; }
  bool changed() const override { return Changed; }
  bool isCompiled() const { return IsCompiled; }
  const std::filesystem::path& dataFilePath() const { return DataFilePath; }
  // Shows the teach dialog modal and returns what it handed back.
  std::function<TeachFields(QWidget* parent)> teach;

  QTableView* grid = nullptr;
  QLineEdit* Text1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Command5 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  QPushButton* Command6 = nullptr;
  QPushButton* Command3 = nullptr;
  QPushButton* Command4 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Writes the grid in text form, asking first over a damaged file.
  void writeTextForm();
  // Saves, reporting a failure; false when the file was not written.
  bool trySave();
  // Saves a file read in compiled form: recompiled when the user agrees, else in text form.
  bool saveRecompiling();
  void compile();

  vel::Ui& m_ui;
  std::filesystem::path m_dataPath;
  std::filesystem::path DataFilePath;
  QaRowModel* m_model = nullptr;
  QLabel* m_lblDescription = nullptr;
  GridCellEditor* m_cells = nullptr;
  frmCompileVelDB* m_compiler = nullptr;
  int16_t MyIndex = 0;
  bool Changed = false;
  // Sets Changed and shows it in the window's title.
  void setChanged(bool changed);
  bool IsCompiled = false;
  bool m_closedItself = false;
  DamagedFile m_damage;
};

}  // namespace braineditor
