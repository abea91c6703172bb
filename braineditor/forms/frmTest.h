// The brain tester: the current script run on a typed input as the assistant runs it, with the
// script-controlled state shown, editable, and carried from one test to the next.
#pragma once

#include <QWidget>
#include <memory>

#include "braintools/BrainRun.h"

class QLineEdit;

namespace Ui {
class frmTest;
}
namespace vel {
class Ui;
}
namespace script {
class ScriptControl;
}
namespace braineditor {

class frmMain;

class frmTest : public QWidget {
 public:
  frmTest(vel::Ui& ui, frmMain& main, std::shared_ptr<script::ScriptControl> ScriptControl1,
          QWidget* parent = nullptr);
  ~frmTest() override;

  void Command1_Click();  // Get Response
  void Command2_Click();  // Reset Memory
  void focusInput();

  // The state fields as one record, and back.
  braintools::ScriptState state() const;
  void setState(const braintools::ScriptState& state);

  std::unique_ptr<Ui::frmTest> ui;

 private:
  void ScriptControl1_Error(const braintools::BrainRunResult& run);

  vel::Ui& m_ui;
  frmMain& m_main;
  std::shared_ptr<script::ScriptControl> m_ScriptControl1;
};

}  // namespace braineditor
