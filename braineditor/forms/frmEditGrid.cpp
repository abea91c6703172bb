// The pair-file grid editor.
#include "braineditor/forms/frmEditGrid.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "base/Text.h"
#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/forms/GridCellEditor.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/QaEditorData.h"
#include "braintools/BrainScript.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

// Converts twips to pixels at 15 twips per pixel, rounding down: 1695 becomes 113, and 375 becomes
// 25.
constexpr int px(int twips) {
  return twips / 15;
}

// The two column headings and their widths in twips for one kind of pair file.
struct GridKind {
  const char* first;
  const char* second;
  int firstWidth;
  int secondWidth;
};

// TOPICSEARCH, and any value not named here, gets the default headings with widths of 4200 and
// 3000 twips, which are 280 and 200 pixels.
GridKind kindOf(braintools::PairFileType type) {
  switch (type) {
    case braintools::PairFileType::TOPICSEARCHTRUE:
      return {"Text string to search for:", "String returned if found:", 5200, 1700};
    case braintools::PairFileType::SUBSTITUTION:
      return {"Search word:", "Replace with:", 3600, 3600};
    case braintools::PairFileType::TOPICSEARCHFIXED:
      return {"Text string to search for:", "Text string to return if found:", 1900, 5200};
    case braintools::PairFileType::TOPICSEARCH:
      break;
  }
  return {"Text string to search for:", "Text string to return if found:", 4200, 3000};
}

}  // namespace

// Text1 has the same parent as the grid, as GridCellEditor requires, because it places the box
// using the grid's geometry within that parent.
frmEditGrid::frmEditGrid(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_dataPath(std::move(DataPath)) {
  setObjectName(window::kFrmEditGrid);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Grid Editor");
  grid = new QTableWidget(this);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Text1 = new QLineEdit(this);
  m_lblDescription = descriptionLabel(this);
  Command1 = new QPushButton("Add New Row", this);
  Command2 = new QPushButton("Delete Current Row", this);
  Command3 = new QPushButton("OK", this);
  Command4 = new QPushButton("Cancel", this);
  for (QPushButton* button : {Command1, Command2})
    button->resize(std::max(px(1695), button->sizeHint().width()), px(375));
  for (QPushButton* button : {Command3, Command4}) button->resize(px(1215), px(375));
  m_cells = new GridCellEditor(grid, Text1);
  m_cells->changed = [this] { setChanged(true); };
  m_cells->clean = [](const QString& text) {
    return gui::toQString(cleanQuotedCell(gui::fromQString(text)));
  };
  // In TOPICSEARCHFIXED files the key column is fixed. In TOPICSEARCHTRUE files any cell that
  // reads "True" is fixed, and loading and storing both put that text in the value column.
  m_cells->locked = [this](int row, int column) {
    if (LockedRows && column == 0) return true;
    const QTableWidgetItem* item = grid->item(row, column);
    return TrueColumn && item && item->text() == "True";
  };
  // Refusing exactly the locked cells means that Enter or a double click on a locked cell opens
  // nothing.
  m_cells->refuses = m_cells->locked;
  // In a TOPICSEARCHTRUE file, storing any cell of a row sets its value cell to "True", so a newly
  // typed row gets it too.
  m_cells->stored = [this](int row, int) {
    if (TrueColumn) grid->setItem(row, 1, new QTableWidgetItem("True"));
  };
  connect(Command1, &QPushButton::clicked, this, [this] { m_cells->AddRow(); });
  connect(Command2, &QPushButton::clicked, this, [this] { DeleteCur(); });
  // OK closes the window only after a successful save; if the save fails, the window stays open
  // with its edits.
  connect(Command3, &QPushButton::clicked, this, [this] {
    if (trySave()) closeEditor(this);
  });
  connect(Command4, &QPushButton::clicked, this, [this] { closeEditor(this); });
  setMinimumSize(px(7965), px(6735));
  resize(px(7965), px(6735));
}

void frmEditGrid::LoadBrainFile(const std::string& BrainFile, int16_t Index,
                                std::optional<int16_t> FileType) {
  Text1->hide();
  // A missing FileType is read as type 0.
  m_type = braintools::pairFileType(FileType.value_or(0));
  TrueColumn = m_type == braintools::PairFileType::TOPICSEARCHTRUE;
  LockedRows = m_type == braintools::PairFileType::TOPICSEARCHFIXED;
  // A fixed file's rows can be neither added nor removed, by the Delete key or by either button.
  m_cells->deleteKey = !LockedRows;
  Command1->setEnabled(!LockedRows);
  Command2->setEnabled(!LockedRows);
  const GridKind kind = kindOf(m_type);
  grid->setColumnCount(2);
  grid->setHorizontalHeaderLabels({kind.first, kind.second});
  grid->setColumnWidth(0, px(kind.firstWidth));
  grid->setColumnWidth(1, px(kind.secondWidth));
  DataFilePath = braintools::dataFileNamed(m_dataPath.string(), BrainFile);
  MyIndex = Index;
  std::vector<braintools::PairRecord> records;
  // A missing or empty file shows no pairs, a damaged one the pairs read before the damage. One
  // that cannot be read is not opened, so nothing is ever written over it.
  std::string problem;
  try {
    records = braintools::readPairFile(DataFilePath, &problem);
  } catch (const vel::VelError& error) {
    // Only a missing file is accepted, leaving no records; any other read error goes up to the
    // caller and the window is not filled.
    if (error.number() != vel::kErrFileNotFound) throw;
  }
  // One extra empty row at the end takes a new pair; for example, 3 records give 4 rows.
  grid->setRowCount(static_cast<int>(records.size()) + 1);
  for (int i = 0; i < static_cast<int>(records.size()); ++i) {
    grid->setItem(i, 0, new QTableWidgetItem(gui::toQString(records[i].KeyText)));
    grid->setItem(i, 1,
                  new QTableWidgetItem(TrueColumn ? QString("True") : gui::toQString(records[i].ValueText)));
  }
  setChanged(false);
  // Any read problem goes to m_damage, which SaveCurFile consults before it writes.
  m_damage.loaded(m_ui, problem);
}

void frmEditGrid::setChanged(bool changed) {
  Changed = changed;
  showChanged(*this, changed);
}

// A row without an item gives an empty string for that column.
std::vector<braintools::PairRecord> frmEditGrid::pairs() const {
  std::vector<braintools::PairRecord> result;
  for (int i = 0; i < grid->rowCount(); ++i) {
    const QTableWidgetItem* key = grid->item(i, 0);
    const QTableWidgetItem* value = grid->item(i, 1);
    result.push_back({key ? gui::fromQString(key->text()) : std::string(),
                      value ? gui::fromQString(value->text()) : std::string()});
  }
  return result;
}

void frmEditGrid::SaveCurFile() {
  // The open box is committed first, so its text is in the grid before pairs() reads it. If
  // writePairFile throws, setChanged(false) is skipped.
  m_cells->commit();
  m_damage.confirmSave(m_ui);
  braintools::writePairFile(DataFilePath, pairs(), m_type);
  setChanged(false);
}

bool frmEditGrid::trySave() {
  // saveOrReport runs SaveCurFile, and its result decides whether OK and the close question may go
  // on.
  return saveOrReport(m_ui, [this] { SaveCurFile(); });
}

void frmEditGrid::ShowEdit() {
  m_cells->ShowEdit();
}

void frmEditGrid::DeleteCur() {
  // The Delete key already goes through GridCellEditor, whose deleteKey is false in fixed files;
  // this guard covers calls from the button.
  if (!LockedRows) m_cells->DeleteCur();
}

void frmEditGrid::closeEvent(QCloseEvent* event) {
  // Committing before asking makes text still in the box count as a change and get saved.
  m_cells->commit();
  closeAfterAsking(*event, Changed, m_ui, *this, " Sentence List?", [this] { return trySave(); });
}

// The layout is placed by hand. OK and Cancel sit 3 pixels from the right edge, at 8 and 40 pixels
// down. The description fills the top left up to 9 pixels before OK and is 65 pixels high. Add and
// Delete sit at the bottom left, and the grid fills the space between with 6-pixel gaps, never
// getting a negative height.
void frmEditGrid::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int h = height();
  Command3->move(w - Command3->width() - 3, px(120));
  Command4->move(w - Command4->width() - 3, px(600));
  m_lblDescription->setGeometry(3, 3, std::max(0, Command3->x() - 9), px(975));
  Command1->move(3, h - Command1->height() - 3);
  Command2->move(Command1->x() + Command1->width() + 6, Command1->y());
  const int top = std::max(m_lblDescription->geometry().bottom(), Command4->geometry().bottom()) + 6;
  grid->setGeometry(3, top, w - 6, std::max(0, Command1->y() - 6 - top));
}

}  // namespace braineditor
