// The choice controls shared by the options dialog and the first-run wizard.
#include "setup/forms/ChoiceControls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QTableView>
#include <QTimer>
#include <algorithm>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "core/App.h"
#include "gui/NestedWait.h"
#include "gui/Text.h"
#include "platform/speech/TtsControl.h"
#include "setup/logic/ChoiceRules.h"
#include "skin/SkinLoader.h"

namespace setup {

namespace {

// The picture of a bare file name of the folder; a null pixmap when it cannot be loaded.
QPixmap folderPicture(const std::string& folder, const std::string& name) {
  // The path is empty when no picture of that name is found for the folder, giving a null pixmap.
  const auto path = SkinLoader::skinPicturePath(folder, name);
  if (!path) return {};
  QImageReader reader(QString::fromStdString(path->string()));
  // A file that QImageReader cannot read gives a null image, and so a null pixmap.
  return QPixmap::fromImage(reader.read());
}

// The character grid's model as the grid shows it: each "X" in bold.
class BoldMarksGridModel : public CharacterGridModel {
 public:
  using CharacterGridModel::CharacterGridModel;
  // Only the font role is changed. Rows whose MarkRole is false get an empty value, and so the
  // view's normal font.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::FontRole) return CharacterGridModel::data(index, role);
    if (!CharacterGridModel::data(index, MarkRole).toBool()) return {};
    QFont bold;
    bold.setBold(true);
    return bold;
  }
};

}  // namespace

void setUpSkinPreview(QLabel* imgSkinPrev) {
  imgSkinPrev->move(0, 0);
  imgSkinPrev->setScaledContents(false);
}

// row is -1 when the list has no current item, and the function then returns before touching
// skins. Each step runs on its own inside vel::skipFailure. entry() uses at(), which throws
// std::out_of_range for a row past the end of skins.
void SkinList_Click(const SkinControls& c, const std::vector<SkinEntry>& skins, core::App& app) {
  const int row = currentListRow(c.SkinList);
  auto entry = [&]() -> const SkinEntry& { return skins.at(static_cast<size_t>(row)); };
  if (row + 1 <= 0 || !c.SkinList->selectionModel()->hasSelection()) return;
  vel::skipFailure([&] { c.skinDesc->setText(gui::toQString("Description: " + entry().About)); });
  vel::skipFailure([&] { c.skinAuth->setText(gui::toQString("Author: " + entry().Author)); });
  vel::skipFailure([&] { app.options.SkinINI = entry().File; });
  vel::skipFailure([&] { LoadSkinPrev(c.imgSkinPrev, entry().SkinPic, app.shared.SkinsFolder); });
}

// Scaling is off while the picture is set, so the label can take the picture's own size. That size
// is converted to twips for fitSkinPreview, and the fitted size is rounded half to even back into
// pixels. Scaling is then turned on, so the picture stretches to the fitted box. If loading fails,
// the label keeps and refits the pixmap it already had.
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

// The wait cursor is shown while nested event loops run, so events keep being handled during the
// wait. The while checks the clock again each time a loop returns, and the wait lasts at least
// wait ms. For wait = 500 at elapsed 0, the timer fires at 501 ms, past the limit, so the while
// ends.
void DontCrash(std::chrono::milliseconds wait) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QElapsedTimer started;
  started.start();
  gui::NestedWait nested;
  while (started.elapsed() <= wait.count()) {
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(wait.count() - started.elapsed() + 1), &loop, &QEventLoop::quit);
    loop.exec();
  }
  QApplication::restoreOverrideCursor();
}

// Voices are ordered by their list text, ignoring case. stable_sort keeps the engine's own order
// among voices whose texts are equal.
std::vector<speech::ChantResource> voicesByName(speech::TtsControl& tts) {
  const int count = tts.GetResourceCount(speech::CSREngine);
  std::vector<std::pair<QString, speech::ChantResource>> named;
  for (int i = 0; i < count; ++i) {
    speech::ChantResource e = tts.GetResource(speech::CSREngine, i);
    named.emplace_back(gui::toQString(voiceListItem(e.ProductName, e.Engine, e.API, e.Features)),
                       std::move(e));
  }
  std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  std::vector<speech::ChantResource> voices;
  for (auto& [item, e] : named) voices.push_back(std::move(e));
  return voices;
}

// True only while the top override cursor is the wait cursor, as DontCrash sets it.
bool hourglassShown() {
  const QCursor* cursor = QApplication::overrideCursor();
  return cursor && cursor->shape() == Qt::WaitCursor;
}

core::TextListModel* setUpChoiceList(QListView* list) {
  auto* model = new core::TextListModel(list, core::TextListModel::Use::Choices);
  list->setModel(model);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  return model;
}

// -1 stands for no current item, which callers test before indexing.
int currentListRow(const QAbstractItemView* list) {
  const QModelIndex current = list->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void selectListRow(QAbstractItemView* list, int row) {
  list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

// Columns are set after the model, whose columns and headings the header's size hints depend on.
CharacterGridModel* setUpCharacterGrid(QTableView* gridChar, const int (&widthsTwips)[4]) {
  auto* model = new BoldMarksGridModel(gridChar);
  gridChar->setModel(model);
  // Each column as wide as its width in twips asks, and never narrower than its heading.
  for (int column = 0; column < CharacterGridModel::ColumnCount; ++column)
    gridChar->setColumnWidth(column, std::max(widthsTwips[column] / kTwipsPerPixel,
                                              gridChar->horizontalHeader()->sectionSizeHint(column)));
  return model;
}

// Grid rows are 1-based here, and 0 means no current row.
int currentGridRow(const QTableView* gridChar) {
  return currentListRow(gridChar) + 1;
}

// row is 1-based, as from currentGridRow, and is turned into the model's 0-based row.
void selectGridRow(QTableView* gridChar, int row) {
  gridChar->setCurrentIndex(gridChar->model()->index(row - 1, 0));
  gridChar->selectRow(row - 1);
}

// If the preview cannot be loaded, nopreview.jpg of the same folder is tried. If that also fails,
// the label keeps its old picture.
void showCharacterPreview(QLabel* Picture1, const std::string& charactersFolder, const std::string& preview) {
  QPixmap picture = folderPicture(charactersFolder, preview);
  if (picture.isNull()) picture = folderPicture(charactersFolder, "nopreview.jpg");
  if (!picture.isNull()) Picture1->setPixmap(picture);
}

}  // namespace setup
