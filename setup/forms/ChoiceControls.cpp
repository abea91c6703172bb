// The choice controls shared by the options dialog and the first-run wizard.
#include "setup/forms/ChoiceControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "charwin/logic/SkinLoader.h"
#include "core/App.h"
#include "gui/Text.h"
#include "setup/logic/ChoiceRules.h"

namespace setup {

namespace {

// The picture of a bare file name of the folder; a null pixmap when it cannot be loaded.
QPixmap folderPicture(const std::string& folder, const std::string& name) {
  const auto path = SkinLoader::skinPicturePath(folder, name);
  if (!path) return {};
  QImageReader reader(QString::fromStdString(path->string()));
  return QPixmap::fromImage(reader.read());
}

QTableWidgetItem* markItem() {
  auto* item = new QTableWidgetItem("X");
  item->setTextAlignment(Qt::AlignCenter);
  QFont bold = item->font();
  bold.setBold(true);
  item->setFont(bold);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

void setUpSkinPreview(QLabel* imgSkinPrev) {
  imgSkinPrev->move(0, 0);
  imgSkinPrev->setScaledContents(false);
}

void SkinList_Click(const SkinControls& c, const std::vector<SkinEntry>& skins, core::App& app) {
  auto entry = [&]() -> const SkinEntry& { return skins.at(static_cast<size_t>(c.SkinList->currentRow())); };
  if (c.SkinList->currentRow() + 1 <= 0 || c.SkinList->selectedItems().isEmpty()) return;
  vel::skipFailure([&] { c.skinDesc->setText(gui::toQString("Description: " + entry().About)); });
  vel::skipFailure([&] { c.skinAuth->setText(gui::toQString("Author: " + entry().Author)); });
  vel::skipFailure([&] { app.options.SkinINI = entry().File; });
  vel::skipFailure([&] { LoadSkinPrev(c.imgSkinPrev, entry().SkinPic, app.shared.SkinsFolder); });
}

void LoadSkinPrev(QLabel* imgSkinPrev, const std::string& picture, const std::string& skinsFolder) {
  imgSkinPrev->setScaledContents(false);
  imgSkinPrev->hide();
  const QPixmap loaded = isBuiltInSkinPicture(picture) ? QPixmap(":/frmDefaultSkin/imgSkin.png")
                                                       : folderPicture(skinsFolder, picture);
  if (!loaded.isNull()) imgSkinPrev->setPixmap(loaded);
  const QPixmap shown = imgSkinPrev->pixmap();
  if (!shown.isNull()) imgSkinPrev->resize(shown.size());
  imgSkinPrev->show();
  const TwipsSize fitted = fitSkinPreview({static_cast<double>(imgSkinPrev->width()) * kTwipsPerPixel,
                                           static_cast<double>(imgSkinPrev->height()) * kTwipsPerPixel});
  imgSkinPrev->resize(static_cast<int>(vel::roundHalfEven(fitted.width / kTwipsPerPixel)),
                      static_cast<int>(vel::roundHalfEven(fitted.height / kTwipsPerPixel)));
  imgSkinPrev->setScaledContents(true);
}

void DontCrash(std::chrono::milliseconds wait) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QElapsedTimer started;
  started.start();
  while (started.elapsed() <= wait.count()) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(wait.count() - started.elapsed() + 1), &loop, &QEventLoop::quit);
    loop.exec();
  }
  QApplication::restoreOverrideCursor();
}

bool hourglassShown() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

void setUpCharacterGrid(QTableWidget* gridChar, const int (&widthsTwips)[4], int characterCount) {
  gridChar->clear();
  gridChar->setColumnCount(4);
  gridChar->setHorizontalHeaderLabels({"Character Name", "3D", "Detachable", "Lip Sync"});
  gridChar->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int column = 1; column < 4; ++column)
    gridChar->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignCenter);
  // Each column as wide as its width in twips asks, and never narrower than its heading.
  for (int column = 0; column < 4; ++column)
    gridChar->setColumnWidth(column, std::max(widthsTwips[column] / kTwipsPerPixel,
                                              gridChar->horizontalHeader()->sectionSizeHint(column)));
  gridChar->setRowCount(characterCount);
}

void AddCharacter(QTableWidget* gridChar, int row, std::string name, bool is3D, bool isDetachable) {
  auto* nameItem = new QTableWidgetItem(gui::toQString(characterGridName(std::move(name))));
  nameItem->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
  nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  gridChar->setItem(row - 1, 0, nameItem);
  if (is3D) gridChar->setItem(row - 1, 1, markItem());
  if (isDetachable) gridChar->setItem(row - 1, 2, markItem());
  if (is3D || isDetachable) gridChar->setItem(row - 1, 3, markItem());
}

int currentGridRow(const QTableWidget* gridChar) {
  return gridChar->currentRow() + 1;
}

void selectGridRow(QTableWidget* gridChar, int row) {
  gridChar->setCurrentCell(row - 1, 0);
  gridChar->selectRow(row - 1);
}

void showCharacterPreview(QLabel* Picture1, const std::string& charactersFolder, const std::string& preview) {
  QPixmap picture = folderPicture(charactersFolder, preview);
  if (picture.isNull()) picture = folderPicture(charactersFolder, "nopreview.jpg");
  if (!picture.isNull()) Picture1->setPixmap(picture);
}

}  // namespace setup
