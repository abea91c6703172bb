// The compiler window.
#include "braineditor/forms/frmCompileVelDB.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Ui.h"
#include "base/VelError.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

constexpr char kCancelQuestion[] =
    "If you cancel now, the database will be saved in ASCII mode instead. Are you sure you want to cancel?";

}  // namespace

frmCompileVelDB::frmCompileVelDB(vel::Ui& ui, QWidget* parent) : QWidget(parent), m_ui(ui) {
  setObjectName("frmCompileVelDB");
  setWindowTitle("Compile Vel Q&A Database");
  auto* layout = new QVBoxLayout(this);
  Label2 = new QLabel("Current Step: Extracting Questions", this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, 100);
  Label3 = new QLabel("Overall Progress:", this);
  ProgressBar2 = new QProgressBar(this);
  ProgressBar2->setRange(0, 10);
  Label1 =
      new QLabel("Please don't perform other functions inside the Vel Brain Editor during compilation", this);
  Label1->setWordWrap(true);
  Command1 = new QPushButton("Cancel", this);
  layout->addWidget(Label2);
  layout->addWidget(ProgressBar1);
  layout->addWidget(Label3);
  layout->addWidget(ProgressBar2);
  layout->addWidget(Label1);
  layout->addWidget(Command1, 0, Qt::AlignRight);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  resize(420, 190);
}

void frmCompileVelDB::Command1_Click() {
  if (!m_running || m_cancel) return;
  if (m_ui.messageBox(kCancelQuestion, "Compile database", vel::MsgButtons::YesNo, vel::MsgIcon::Question) ==
      vel::MsgResult::Yes)
    m_cancel = true;
}

void frmCompileVelDB::closeEvent(QCloseEvent* event) {
  // Closing the frame while compiling counts as Cancel.
  if (m_running) {
    event->ignore();
    Command1_Click();
    return;
  }
  QWidget::closeEvent(event);
}

brain::QaCompileResult frmCompileVelDB::CompileDB(const std::filesystem::path& DataFilePath) {
  m_cancel = false;
  m_running = true;
  ProgressBar2->setValue(0);
  ProgressBar1->setValue(0);
  Label2->setText("Current Step: Extracting Questions");
  show();
  QApplication::processEvents();
  brain::QaCompileControl control;
  control.cancel = &m_cancel;
  control.progress = [this](const brain::QaCompileProgress& progress) {
    ProgressBar2->setValue(progress.overall);
    ProgressBar1->setValue(progress.step);
    Label2->setText(gui::toQString(progress.label));
    QApplication::processEvents();
  };
  brain::QaCompileResult result = brain::QaCompileResult::Cancelled;
  try {
    result = brain::compileQaFile(DataFilePath, control);
  } catch (const vel::VelError& error) {
    m_ui.messageBox(
        std::string("The database could not be compiled and stays in ASCII format.\r\n\r\n") + error.what(),
        "Compile database", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  }
  m_running = false;
  close();
  return result;
}

}  // namespace braineditor
