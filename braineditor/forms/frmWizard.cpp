// The brain creator wizard.
#include "braineditor/forms/frmWizard.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>

#include "base/Encoding.h"
#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/BrainProject.h"
#include "braineditor/logic/BrainWizard.h"
#include "gui/Text.h"
#include "ui_frmWizard.h"

namespace braineditor {

// Builds the designed pages, then adds the folder label under Label16 on the names page, since its
// text depends on the brain folder given at run time. It then wires the three buttons and shows
// page 1.
frmWizard::frmWizard(vel::Ui& ui, std::filesystem::path templateFolder, std::filesystem::path brainFolder,
                     QWidget* parent)
    : QDialog(parent),
      ui(std::make_unique<Ui::frmWizard>()),
      m_ui(ui),
      m_templateFolder(std::move(templateFolder)),
      m_brainFolder(std::move(brainFolder)) {
  this->ui->setupUi(this);
  // Under the sub folder's name: the folder where the script and its sub folder will be made.
  lblFolder = new QLabel(gui::toQString(braineditor::wizardFolderText(m_brainFolder)), this->ui->picWizard2);
  lblFolder->setObjectName("lblFolder");
  lblFolder->setWordWrap(true);
  this->ui->page2layout->insertWidget(this->ui->page2layout->indexOf(this->ui->Label16) + 1, lblFolder);
  // The shell finds this window by its object name, so it must match the name in the window
  // directory.
  setObjectName(braineditor::window::kFrmWizard);
  this->ui->Image1->setPixmap(QPixmap(":/braineditor/wizard.png"));
  connect(this->ui->Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(this->ui->Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(this->ui->Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  CurrentPage = 1;
  ShowPage();
}

frmWizard::~frmWizard() = default;

// Next on the last page raises CurrentPage to PageCount + 1, so it lands here and runs Finish
// instead of showing a page. Back below page 1 is clamped.
void frmWizard::ShowPage() {
  if (CurrentPage < 1) CurrentPage = 1;
  if (CurrentPage > PageCount) return Finish();
  ui->Command2->setEnabled(CurrentPage != 1);
  ui->Command1->setText(CurrentPage == PageCount ? "Finish" : "Next >>");
  // Pages are zero-based in the stack, so page 3 shows index 2.
  ui->picWizard->setCurrentIndex(CurrentPage - 1);
  // Return moves on: the focus is on Next (or Finish), and on the first name on the last page.
  if (CurrentPage == PageCount)
    ui->Text1->setFocus();
  else
    ui->Command1->setFocus();
}

void frmWizard::Command1_Click() {
  ++CurrentPage;
  ShowPage();
}

void frmWizard::Command2_Click() {
  --CurrentPage;
  ShowPage();
}

// The flag is set before reject(), so the caller can tell Cancel from other closes. NewProjectFile
// stays "".
void frmWizard::Command3_Click() {
  cancelled = true;
  reject();
}

void frmWizard::Finish() {
  // The cleaned names are written back into the boxes, so the user sees exactly what was checked
  // and used.
  const braineditor::WizardNames names =
      braineditor::cleanWizardNames(gui::fromQString(ui->Text1->text()), gui::fromQString(ui->Text2->text()));
  ui->Text1->setText(gui::toQString(names.brainName));
  ui->Text2->setText(gui::toQString(names.subFolder));
  // Every failure returns here. It sets CurrentPage back from PageCount + 1 to PageCount, so
  // pressing Finish again retries. An empty message returns without a box.
  auto stayOnLastPage = [this](const std::string& message, vel::MsgIcon icon) {
    if (!message.empty()) m_ui.messageBox(message, braineditor::kProgramTitle, vel::MsgButtons::Ok, icon);
    CurrentPage = PageCount;
    ShowPage();
  };
  if (std::optional<std::string> failed = braineditor::wizardCheck(m_brainFolder, names))
    return stayOnLastPage(*failed, vel::MsgIcon::None);
  // If the user answers No to reusing the folder, the wizard stays on the page without another
  // message.
  if (std::optional<std::string> question = braineditor::existingFolderQuestion(m_brainFolder, names)) {
    if (m_ui.messageBox(*question, braineditor::kProgramTitle, vel::MsgButtons::YesNo,
                        vel::MsgIcon::Question) != vel::MsgResult::Yes)
      return stayOnLastPage("", vel::MsgIcon::None);
  }
  // The failure text is caught, not shown, inside the try. That way the wait cursor is restored
  // before any message box appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::filesystem::path script;
  std::string failure;
  try {
    // The C locale gives month/day/year with a 12-hour clock and AM/PM, whatever the user's locale
    // is. This stamp goes into the new brain's readme.
    const std::string now =
        gui::fromQString(QLocale::c().toString(QDateTime::currentDateTime(), "M/d/yyyy h:mm:ss AP"));
    script = braineditor::createBrainProject(m_templateFolder, m_brainFolder, names, now);
  } catch (const vel::VelError& e) {
    failure = "The new brain cannot be created: " + e.description();
  }
  QApplication::restoreOverrideCursor();
  if (!failure.empty()) return stayOnLastPage(failure, vel::MsgIcon::Critical);
  // NewProjectFile is filled only on this path. Every failure return leaves it "".
  accept();
  NewProjectFile = script.string();
}

}  // namespace braineditor
