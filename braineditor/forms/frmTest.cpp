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
#include "gui/Text.h"
#include "platform/script/ScriptControl.h"
#include "ui_frmTest.h"

namespace braineditor {

using braineditor::TesterState;

namespace {

std::string textOf(const QLineEdit* box) { return gui::fromQString(box->text()); }

}  // namespace

frmTest::frmTest(vel::Ui& ui, frmMain& main, std::shared_ptr<script::ScriptControl> ScriptControl1, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmTest>()), m_ui(ui), m_main(main),
      m_ScriptControl1(std::move(ScriptControl1)) {
  this->ui->setupUi(this);
  setObjectName(braineditor::window::kFrmTest);
  connect(this->ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(this->ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(this->ui->Text12, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
  // Form_Load
  this->ui->Text25->setText(gui::toQString(m_main.project().DataPath()));
  setMinimumSize(626, 486);
}

frmTest::~frmTest() = default;

void frmTest::focusInput() { ui->Text12->setFocus(); }

TesterState frmTest::state() const {
  TesterState s;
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

void frmTest::setState(const TesterState& s) {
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

void frmTest::Command1_Click() {
  frmScript* editor = m_main.script();
  if (editor && editor->modified()) {
    switch (m_ui.messageBox(braineditor::kSaveBeforeRunQuestion, braineditor::kProgramTitle,
                            vel::MsgButtons::YesNoCancel, vel::MsgIcon::Question)) {
      case vel::MsgResult::Cancel: return;
      case vel::MsgResult::Yes:
        if (!editor->saveFile(m_main.project().ScriptPath())) return;
        break;
      default: break;  // No: the file on disk runs, and the editor keeps its text
    }
  }
  braineditor::TesterInput input;
  input.ScriptFile = m_main.project().ScriptPath();
  input.Input = gui::fromQString(ui->Text12->text());
  ui->Text12->clear();
  const bool debugMode = ui->Check1->isChecked();
  if (debugMode) input.Input = "<UseDebugMode>" + input.Input;
  input.UserName = textOf(ui->Text1);
  input.ComputerName = textOf(ui->Text2);
  input.LearnLevel = std::to_string(ui->Slider1->value());
  input.WorkingDir = textOf(ui->Text25);
  TesterState s = state();
  braineditor::TesterResult result;
  if (m_ScriptControl1) result = braineditor::TestGetResponse(*m_ScriptControl1, input, s);
  ui->Text4->setPlainText(gui::toQString(braineditor::replyForDisplay(result.reply, debugMode)));
  ui->Text3->setText(gui::toQString(result.Command));
  setState(s);
  if (!result.fileError.empty())
    m_ui.messageBox(result.fileError, braineditor::kProgramTitle, vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
  if (result.error) ScriptControl1_Error(*result.error);
  else ui->Text12->setFocus();
}

void frmTest::ScriptControl1_Error(const braineditor::TesterScriptError& error) {
  m_ui.messageBox(braineditor::scriptErrorMessage(error), braineditor::kProgramTitle, vel::MsgButtons::Ok,
                  vel::MsgIcon::Exclamation);
  m_main.mnuEditScriptClick();
  if (frmScript* editor = m_main.script()) {
    // The editor shows the file that failed; text not yet saved stays unless it was dropped.
    if (!editor->modified()) editor->LoadScript();
    // The reported line counts from 1, the editor's lines from 0: the failing line is selected.
    editor->ExecuteCmd(kCmdGotoLine, error.line - 1);
    editor->selectLine(error.line - 1);
  }
}

void frmTest::Command2_Click() {
  setState({});
  ui->Text25->clear();
}

}  // namespace braineditor
