// The brain tester.
#include "braineditor/forms/frmTest.h"

#include <QMdiSubWindow>
#include <QTimer>

#include "base/Encoding.h"
#include "base/Ui.h"
#include "braineditor/forms/frmMain.h"
#include "braineditor/forms/frmScript.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/BrainProject.h"
#include "braineditor/logic/BrainTester.h"
#include "gui/Text.h"
#include "script/ScriptControl.h"
#include "ui_frmTest.h"

namespace braineditor {

using braintools::ScriptState;

namespace {

std::string textOf(const QLineEdit* box) {
  return gui::fromQString(box->text());
}

}  // namespace

// ScriptControl1 may be null; Get Response then runs nothing and shows an empty result.
frmTest::frmTest(vel::Ui& ui, frmMain& main, std::shared_ptr<script::ScriptControl> ScriptControl1,
                 QWidget* parent)
    : QWidget(parent),
      ui(std::make_unique<Ui::frmTest>()),
      m_ui(ui),
      m_main(main),
      m_ScriptControl1(std::move(ScriptControl1)) {
  this->ui->setupUi(this);
  setObjectName(braineditor::window::kFrmTest);
  connect(this->ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(this->ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // Enter in the input box works as Get Response.
  connect(this->ui->Text12, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
  // Form_Load
  this->ui->Text25->setText(gui::toQString(m_main.project().DataPath()));
  setMinimumSize(626, 486);
}

frmTest::~frmTest() = default;

void frmTest::focusInput() {
  ui->Text12->setFocus();
}

// Field-to-state mapping; setState must use the same boxes field by field, or a run would move
// values between fields. Text23 and Text26 are multi-line boxes.
ScriptState frmTest::state() const {
  ScriptState s;
  s.Hate = textOf(ui->Text17);
  s.Swear = textOf(ui->Text18);
  s.Insults = textOf(ui->Text19);
  s.Compliment = textOf(ui->Text16);
  s.PrevSent = textOf(ui->Text21);
  s.LastResponseTime = textOf(ui->Text22);
  s.ScriptMem2 = gui::fromQString(ui->Text23->toPlainText());
  s.ScriptMem3 = gui::fromQString(ui->Text26->toPlainText());
  s.ScriptMem4 = textOf(ui->Text24);
  s.ScriptMem5 = textOf(ui->Text20);
  return s;
}

void frmTest::setState(const ScriptState& s) {
  ui->Text17->setText(gui::toQString(s.Hate));
  ui->Text18->setText(gui::toQString(s.Swear));
  ui->Text19->setText(gui::toQString(s.Insults));
  ui->Text16->setText(gui::toQString(s.Compliment));
  ui->Text21->setText(gui::toQString(s.PrevSent));
  ui->Text22->setText(gui::toQString(s.LastResponseTime));
  ui->Text23->setPlainText(gui::toQString(s.ScriptMem2));
  ui->Text26->setPlainText(gui::toQString(s.ScriptMem3));
  ui->Text24->setText(gui::toQString(s.ScriptMem4));
  ui->Text20->setText(gui::toQString(s.ScriptMem5));
}

// Offers to save a changed script, runs the input, then shows the reply, the command and the new
// state before reporting any failure.
void frmTest::Command1_Click() {
  frmScript* editor = m_main.script();
  if (editor && editor->modified()) {
    switch (m_ui.messageBox(braineditor::kSaveBeforeRunQuestion, braineditor::kProgramTitle,
                            vel::MsgButtons::YesNoCancel, vel::MsgIcon::Question)) {
      case vel::MsgResult::Cancel:
        return;
      case vel::MsgResult::Yes:
        // saveFile has already told the user of a failed save; the run is then skipped.
        if (!editor->saveFile(m_main.project().ScriptPath())) return;
        break;
      default:
        break;  // No: the file on disk runs, and the editor keeps its text
    }
  }
  std::string Input = gui::fromQString(ui->Text12->text());
  // Cleared before the run, so the box is empty for the next input whatever the outcome.
  ui->Text12->clear();
  const bool debugMode = ui->Check1->isChecked();
  // The debug marker goes in front of the input, and the reply is shown with the same flag.
  if (debugMode) Input = "<UseDebugMode>" + Input;
  std::string Command;
  // The state is read from the boxes, may be changed by the run, and is written back below, which
  // carries it from one test to the next.
  ScriptState s = state();
  braintools::BrainRunResult run;
  if (m_ScriptControl1)
    run = Module1::TestGetResponse(*m_ScriptControl1, m_main.project().ScriptPath(), Input, textOf(ui->Text1),
                                   textOf(ui->Text2), std::to_string(ui->Slider1->value()),
                                   textOf(ui->Text25), Command, s);
  ui->Text4->setPlainText(gui::toQString(braineditor::replyForDisplay(run.reply, debugMode)));
  ui->Text3->setText(gui::toQString(Command));
  setState(s);
  // A script error leaves without refocusing the input, since the handler moves to the script
  // editor.
  if (run.end == braintools::RunEnd::ScriptError) return ScriptControl1_Error(run);
  if (run.end == braintools::RunEnd::Unreadable)
    m_ui.messageBox(run.failure, braineditor::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  ui->Text12->setFocus();
}

void frmTest::ScriptControl1_Error(const braintools::BrainRunResult& run) {
  m_ui.messageBox(run.failure, braineditor::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  // Opens or shows the script editor through the main window's menu handler before it is looked
  // up.
  m_main.mnuEditScriptClick();
  if (frmScript* editor = m_main.script()) {
    // The editor shows the file that failed; text not yet saved stays unless it was dropped.
    if (!editor->modified()) editor->LoadScript();
    // The reported line is the file's own, counted from 1; the editor's lines count from 0.
    editor->ExecuteCmd(kCmdGotoLine, run.error.Line - 1);
    editor->selectLine(run.error.Line - 1);
  }
}

void frmTest::Command2_Click() {
  // A default state empties every state field; the data path box is emptied too.
  setState({});
  ui->Text25->clear();
}

}  // namespace braineditor
