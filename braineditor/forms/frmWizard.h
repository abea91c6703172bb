// The brain creator wizard: three pages (welcome, target software, names), then Finish makes the
// new brain from the template and the default data set.
#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <string>

class QLabel;

namespace Ui {
class frmWizard;
}
namespace vel {
class Ui;
}

namespace braineditor {

class frmWizard : public QDialog {
 public:
  // The new brain is made in `brainFolder` from the template brain in `templateFolder`.
  frmWizard(vel::Ui& ui, std::filesystem::path templateFolder, std::filesystem::path brainFolder,
            QWidget* parent = nullptr);
  ~frmWizard() override;

  // Shows the current page; beyond the last page runs Finish.
  void ShowPage();
  void Command1_Click();  // Next >> / Finish
  void Command2_Click();  // << Back
  void Command3_Click();  // Cancel

  int CurrentPage = 1;
  static constexpr int PageCount = 3;
  std::string NewProjectFile;  // the new script's path (UTF-8); "" when none was made
  bool cancelled = false;
  std::unique_ptr<Ui::frmWizard> ui;
  QLabel* lblFolder = nullptr;  // the last page: where the new brain will be made

 private:
  void Finish();

  vel::Ui& m_ui;
  std::filesystem::path m_templateFolder;
  std::filesystem::path m_brainFolder;
};

}  // namespace braineditor
