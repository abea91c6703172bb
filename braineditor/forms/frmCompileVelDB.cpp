// The compiler window.
#include "braineditor/forms/frmCompileVelDB.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

#include "base/Ui.h"
#include "base/VelError.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

constexpr char kCaption[] = "Compile Vel Q&A Database";
// The question Command1_Click asks before it sets the cancel flag.
constexpr char kCancelQuestion[] =
    "If you cancel now, the database will be saved in ASCII mode instead. Are you sure you want to cancel?";

}  // namespace

// Window-modal, so it blocks only its owner; the controls are stacked top to bottom, with Cancel
// alone on the right.
frmCompileVelDB::frmCompileVelDB(vel::Ui& ui, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_ui(ui) {
  setObjectName("frmCompileVelDB");
  setWindowTitle(kCaption);
  setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(this);
  Label2 = new QLabel("Current Step: Extracting Questions", this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, 100);
  Label3 = new QLabel("Overall Progress:", this);
  ProgressBar2 = new QProgressBar(this);
  // ProgressBar2 counts the overall steps from 0 to 10, and ProgressBar1 counts from 0 to 100
  // within the current step.
  ProgressBar2->setRange(0, 10);
  Label1 =
      new QLabel("Please don't perform other functions inside the Vel Brain Editor during compilation", this);
  Label1->setWordWrap(true);
  Command1 = new QPushButton("Cancel", this);
  // With auto-default off, Enter in the dialog does not press Cancel.
  Command1->setAutoDefault(false);
  layout->addWidget(Label2);
  layout->addWidget(ProgressBar1);
  layout->addWidget(Label3);
  layout->addWidget(ProgressBar2);
  layout->addWidget(Label1);
  layout->addWidget(Command1, 0, Qt::AlignRight);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  resize(420, 190);
}

frmCompileVelDB::~frmCompileVelDB() = default;

void frmCompileVelDB::Command1_Click() {
  // This does nothing when no compilation runs, when a cancel is already set, once the commit has
  // begun, or while the question is already open, for example after a second click or a close made
  // during the message box.
  if (!m_running || m_cancel || m_committed || m_asking) return;
  m_asking = true;
  // The message box runs its own event loop, so the worker's queued decideCommit can arrive while
  // it is open; m_asking makes that call return, and the decideCommit below gives the answer
  // instead.
  const bool yes = m_ui.messageBox(kCancelQuestion, "Compile database", vel::MsgButtons::YesNo,
                                   vel::MsgIcon::Question) == vel::MsgResult::Yes;
  m_asking = false;
  if (yes) m_cancel = true;
  // The worker may have asked to write its file while the question was open.
  decideCommit();
}

void frmCompileVelDB::closeEvent(QCloseEvent* event) {
  // Closing the frame while compiling counts as Cancel.
  if (m_running) {
    // Ignoring the event keeps the window open; CompileDB closes it once the worker has ended.
    event->ignore();
    Command1_Click();
    return;
  }
  QDialog::closeEvent(event);
}

void frmCompileVelDB::reject() {
  if (m_running) return Command1_Click();  // Escape, as Cancel
  QDialog::reject();
}

void frmCompileVelDB::showProgress(const brain::QaCompileProgress& progress) {
  ProgressBar2->setValue(progress.overall);
  ProgressBar1->setValue(progress.step);
  Label2->setText(gui::toQString(progress.label));
}

// Runs on the worker thread. It posts decideCommit to the window's thread and blocks until
// answerCommit replaces Asked. Once the window has abandoned the run, it returns false at once and
// never waits.
bool frmCompileVelDB::mayCommit() {
  std::unique_lock lock(m_gate);
  if (m_abandoned) return false;
  m_commit = Commit::Asked;
  QMetaObject::invokeMethod(
      this, [this] { decideCommit(); }, Qt::QueuedConnection);
  // The predicate also keeps a spurious wakeup from ending the wait.
  m_gateChanged.wait(lock, [this] { return m_commit != Commit::Asked; });
  return m_commit == Commit::Go;
}

// Runs on the window's thread. Example: Cancel was clicked and Yes was answered, so m_cancel is
// set, the answer is Stop and the text file stays. Otherwise the answer is Go, Cancel is disabled,
// and m_committed makes any later click do nothing.
void frmCompileVelDB::decideCommit() {
  if (m_asking) return;
  {
    std::lock_guard lock(m_gate);
    // Nothing is waiting unless a question is Asked, so a call from Command1_Click with no
    // question pending changes nothing.
    if (m_commit != Commit::Asked) return;
  }
  if (!m_cancel) {
    m_committed = true;
    Command1->setEnabled(false);
  }
  answerCommit(m_cancel ? Commit::Stop : Commit::Go);
}

void frmCompileVelDB::answerCommit(Commit answer) {
  {
    std::lock_guard lock(m_gate);
    // Only a pending question is answered, so a second answer never overwrites the first;
    // notify_all then wakes mayCommit.
    if (m_commit == Commit::Asked) m_commit = answer;
  }
  m_gateChanged.notify_all();
}

// Resets the flags and the gate for each run, then blocks the caller in a local event loop while
// the worker compiles, so the window keeps repainting and handling Cancel.
brain::QaCompileResult frmCompileVelDB::CompileDB(const std::filesystem::path& DataFilePath) {
  m_cancel = false;
  m_committed = false;
  m_running = true;
  {
    std::lock_guard lock(m_gate);
    m_commit = Commit::None;
    m_abandoned = false;
  }
  showProgress({0, 0, "Current Step: Extracting Questions"});
  Command1->setEnabled(true);
  // At the size it is shown in, centred on its editor.
  resize(size().expandedTo(minimumSizeHint()));
  if (QWidget* owner = parentWidget()) move(owner->mapToGlobal(owner->rect().center()) - rect().center());
  show();
  raise();
  activateWindow();

  brain::QaCompileControl control;
  control.cancel = &m_cancel;
  // Progress reports are posted to the window's thread, because only that thread may touch the
  // widgets. Their values are captured by copy because the call runs later.
  control.progress = [this](const brain::QaCompileProgress& p) {
    QMetaObject::invokeMethod(
        this,
        [this, overall = p.overall, step = p.step, label = std::string(p.label)] {
          showProgress({overall, step, label});
        },
        Qt::QueuedConnection);
  };
  control.commit = [this] { return mayCommit(); };

  QEventLoop loop;
  bool done = false;
  brain::QaCompileResult result = brain::QaCompileResult::Cancelled;
  std::string failure;
  std::thread worker([&] {
    try {
      result = brain::compileQaFile(DataFilePath, control);
    } catch (const std::exception& error) {
      failure = error.what();
    }
    // After the last progress, which the window shows first.
    QMetaObject::invokeMethod(
        &loop,
        [&] {
          done = true;
          loop.quit();
        },
        Qt::QueuedConnection);
  });
  if (!done) loop.exec();
  // If the loop ended without the worker's final call, the run is abandoned: the cancel flag is
  // set, every later mayCommit returns false, and a pending question is answered Stop, so the join
  // below cannot wait forever.
  if (!done) {
    // The program is ending: the compilation stops where it stands.
    m_cancel = true;
    {
      std::lock_guard lock(m_gate);
      m_abandoned = true;
    }
    answerCommit(Commit::Stop);
  }
  // The worker uses loop, done, result, failure and control by reference, so it must end before
  // they leave scope.
  worker.join();
  m_running = false;
  // A thrown exception is reported with its message. A cancelled run shows no message at all.
  if (!failure.empty()) {
    m_ui.messageBox("The database could not be compiled and stays in ASCII format.\r\n\r\n" + failure,
                    "Compile database", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  } else if (result == brain::QaCompileResult::Compiled) {
    m_ui.messageBox("Compilation complete", "Compile database", vel::MsgButtons::Ok, vel::MsgIcon::None);
  }
  // m_running is already false, so closeEvent lets this close go through.
  close();
  return result;
}

}  // namespace braineditor
