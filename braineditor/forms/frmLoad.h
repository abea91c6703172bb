// "Open Brain Project": a drive and folder browser and the brains of the chosen folder, each
// listed with its name; the chosen script's path is the dialog's result.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

namespace Ui {
class frmLoad;
}
namespace vel {
class Ui;
}
class QFileSystemModel;

namespace braineditor {

class frmLoad : public QDialog {
 public:
  // Starts in `folder` (where new brains go).
  frmLoad(vel::Ui& ui, const QString& folder, QWidget* parent = nullptr);
  ~frmLoad() override;

  // Fills the brain list from the current folder's ".bvp" files of type Brain.
  void LoadList();
  // Takes the selected brain as ChosenProject; nothing when no line is selected.
  void LoadItem();
  // Shows a folder in the folder list (and its brains).
  void setFolder(const QString& folder);

  std::string ChosenProject;  // UTF-8 path; "" when nothing was chosen
  std::unique_ptr<Ui::frmLoad> ui;

 private:
  vel::Ui& m_ui;
  QFileSystemModel* m_folders = nullptr;
  QString m_folder;
};

}  // namespace braineditor
