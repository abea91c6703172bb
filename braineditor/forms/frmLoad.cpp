// "Open Brain Project".
#include "braineditor/forms/frmLoad.h"

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/Encoding.h"
#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/logic/BrainEditorLogging.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/BrainProject.h"
#include "braintools/BrainScript.h"
#include "gui/Text.h"
#include "ui_frmLoad.h"

namespace braineditor {

frmLoad::frmLoad(vel::Ui& ui, const QString& folder, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmLoad>()), m_ui(ui) {
  this->ui->setupUi(this);
  setObjectName(braineditor::window::kFrmLoad);
  // The drives: the file system's root, the home folder and every other mounted volume.
  QStringList roots{QDir::rootPath(), QDir::homePath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()) &&
        !volume.rootPath().startsWith("/proc") && !volume.rootPath().startsWith("/sys") &&
        !volume.rootPath().startsWith("/dev") && !volume.rootPath().startsWith("/run"))
      roots << volume.rootPath();
  this->ui->Drive1->addItems(roots);
  m_folders = new QFileSystemModel(this);
  m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  m_folders->setRootPath(QDir::rootPath());
  this->ui->Dir1->setModel(m_folders);
  for (int column = 1; column < m_folders->columnCount(); ++column) this->ui->Dir1->hideColumn(column);
  connect(this->ui->Drive1, &QComboBox::activated, this, [this](int index) {
    const QString root = this->ui->Drive1->itemText(index);
    this->ui->Dir1->setRootIndex(m_folders->index(root));
    setFolder(root);
  });
  connect(this->ui->Dir1, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { setFolder(m_folders->filePath(index)); });
  connect(this->ui->Dir1, &QTreeView::activated, this,
          [this](const QModelIndex& index) { setFolder(m_folders->filePath(index)); });
  // The folder list loads in the background: the chosen folder comes into view once it is there.
  connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this] {
    this->ui->Dir1->scrollTo(this->ui->Dir1->currentIndex(), QAbstractItemView::PositionAtCenter);
  });
  auto open = [this] {
    LoadItem();
    if (!ChosenProject.empty()) accept();
  };
  connect(this->ui->OKButton, &QPushButton::clicked, this, open);
  connect(this->ui->List1, &QListWidget::itemDoubleClicked, this, open);
  connect(this->ui->CancelButton, &QPushButton::clicked, this, [this] {
    ChosenProject.clear();
    reject();
  });
  ChosenProject.clear();
  setFolder(folder.isEmpty() ? QDir::currentPath() : folder);
}

frmLoad::~frmLoad() = default;

void frmLoad::setFolder(const QString& folder) {
  m_folder = QDir(folder).absolutePath();
  // The drive that holds the folder: the longest root it lies under.
  int drive = 0;
  for (int i = 0; i < ui->Drive1->count(); ++i)
    if (m_folder.startsWith(ui->Drive1->itemText(i)) &&
        ui->Drive1->itemText(i).size() > ui->Drive1->itemText(drive).size())
      drive = i;
  ui->Drive1->setCurrentIndex(drive);
  const QModelIndex index = m_folders->index(m_folder);
  ui->Dir1->setCurrentIndex(index);
  ui->Dir1->scrollTo(index);
  ui->Dir1->expand(index);
  LoadList();
}

namespace {

// Why a brain script that the list cannot read is unreadable, in words for the author.
std::string unreadableReason(const std::filesystem::path& file, const std::string& fallback) {
  std::error_code error;
  if (std::filesystem::is_symlink(file, error) && !std::filesystem::exists(file, error))
    return "it is a link to a file that does not exist";
  if (!std::filesystem::is_regular_file(file, error)) return "it is not a file";
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open() && errno != 0) return std::strerror(errno);
  return fallback;
}

}  // namespace

void frmLoad::LoadList() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ui->List1->clear();
  // Links that lead nowhere and other entries that are not plain files are listed too, so that
  // every brain script the list cannot read is shown with the reason.
  const QFileInfoList files =
      QDir(m_folder).entryInfoList({"*.bvp"}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
  for (const QFileInfo& file : files) {
    std::optional<std::string> name;
    try {
      name = braintools::brainNameForOpenList(file.filesystemFilePath());
    } catch (const vel::VelError& error) {
      // Listed greyed, naming the file and why it cannot be opened.
      const std::string why = unreadableReason(file.filesystemFilePath(), error.what());
      qCWarning(lcBrainEditor, "%s cannot be read: %s", qUtf8Printable(file.filePath()), why.c_str());
      auto* line = new QListWidgetItem(file.fileName() + " - cannot be read: " + QString::fromStdString(why),
                                       ui->List1);
      line->setFlags(Qt::NoItemFlags);
      line->setToolTip(line->text());
      continue;
    }
    if (!name) continue;
    auto* line = new QListWidgetItem(file.fileName() + " <" + gui::toQString(*name) + ">", ui->List1);
    // The file's own name, whatever the listed text holds.
    line->setData(Qt::UserRole, file.fileName());
  }
  QApplication::restoreOverrideCursor();
}

void frmLoad::LoadItem() {
  const QListWidgetItem* line = ui->List1->currentItem();
  if (!line || !line->isSelected() || !(line->flags() & Qt::ItemIsEnabled)) return;
  ChosenProject = QDir(m_folder).filePath(line->data(Qt::UserRole).toString()).toStdString();
}

}  // namespace braineditor
