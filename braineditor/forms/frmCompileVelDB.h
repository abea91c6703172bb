// "Compile Vel Q&A Database": compiles a question-and-answer file in place while showing the
// overall progress and the progress of the current step, with Cancel.
#pragma once

#include <QWidget>
#include <atomic>
#include <filesystem>

#include "platform/brain/QaIndex.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vel {
class Ui;
}

namespace braineditor {

class frmCompileVelDB : public QWidget {
 public:
  explicit frmCompileVelDB(vel::Ui& ui, QWidget* parent = nullptr);

  // Compiles the text-form file `DataFilePath` in place. A cancelled or failed compilation leaves
  // the file in its text form; a failure is reported. Closes the window at the end.
  brain::QaCompileResult CompileDB(const std::filesystem::path& DataFilePath);
  // "Cancel": asks, and stops the compilation at its next step.
  void Command1_Click();

  QLabel* Label2 = nullptr;  // the current step
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;  // within the step
  QProgressBar* ProgressBar2 = nullptr;  // overall
  QPushButton* Command1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  vel::Ui& m_ui;
  std::atomic<bool> m_cancel{false};
  bool m_running = false;
};

}  // namespace braineditor
