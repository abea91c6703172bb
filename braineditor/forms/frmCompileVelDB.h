// "Compile Vel Q&A Database": compiles a question-and-answer file in place while showing the
// overall progress and the progress of the current step, with Cancel. A dialog of its own, modal
// to the editor that started it; the compilation runs on a worker thread, so the window answers
// the user throughout.
#pragma once

#include <QDialog>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "platform/brain/QaIndex.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vel {
class Ui;
}

namespace braineditor {

class frmCompileVelDB : public QDialog {
 public:
  // `owner` is the editor the window is modal to and centred on.
  explicit frmCompileVelDB(vel::Ui& ui, QWidget* owner = nullptr);
  ~frmCompileVelDB() override;

  // Compiles the text-form file `DataFilePath` in place, says "Compilation complete" when done and
  // closes the window. A cancelled or failed compilation leaves the file in its text form; a
  // failure is reported.
  brain::QaCompileResult CompileDB(const std::filesystem::path& DataFilePath);
  // "Cancel": asks, and stops the compilation at its next step. Once the compiled file is being
  // written nothing can be cancelled, and nothing is asked.
  void Command1_Click();

  QLabel* Label2 = nullptr;  // the current step
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;  // within the step
  QProgressBar* ProgressBar2 = nullptr;  // overall
  QPushButton* Command1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  // Where the worker's last question stands: whether the compiled file may replace the text.
  enum class Commit { None, Asked, Go, Stop };

  void showProgress(const brain::QaCompileProgress& progress);
  // Asked on the worker thread once the compiled bytes are ready; waits for the window's answer.
  bool mayCommit();
  // The window's answer to mayCommit, unless the cancel question is open (it answers after it).
  void decideCommit();
  void answerCommit(Commit answer);

  vel::Ui& m_ui;
  std::atomic<bool> m_cancel{false};
  bool m_running = false;
  bool m_asking = false;     // the cancel question is open
  bool m_committed = false;  // the compiled file is being written: Cancel is no longer offered

  std::mutex m_gate;
  std::condition_variable m_gateChanged;
  Commit m_commit = Commit::None;
  bool m_abandoned = false;  // the window stopped waiting: every later question is answered Stop
};

}  // namespace braineditor
