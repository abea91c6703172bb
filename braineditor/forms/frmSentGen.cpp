// The sentence-generator editor.
#include "braineditor/forms/frmSentGen.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>

#include "base/Ui.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braintools/BrainScript.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

// Converts twips to screen pixels at 15 twips a pixel, rounding down: px(1215) is 81 and px(375)
// is 25.
constexpr int px(int twips) {
  return twips / 15;
}

// Three screen pixels: the window's margin.
constexpr int m = 3;

}  // namespace

// Builds and wires every child. Only the buttons' heights and vertical places are final here;
// resizeEvent sets all other geometry and keeps the y positions of OK and Cancel set below.
frmSentGen::frmSentGen(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_dataPath(std::move(DataPath)) {
  setObjectName(window::kFrmSentGen);
  // The window is deleted once closed, so nothing may hold it after closeEditor or a close.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Sentence Generator");
  m_lblDescription = descriptionLabel(this);
  Label1 = new QLabel("Beggining:", this);
  Label2 = new QLabel("Middle", this);
  Label3 = new QLabel("End:", this);
  Command5 = new QPushButton("OK", this);
  Command4 = new QPushButton("Cancel", this);
  // OK and Cancel are both 81 by 25 pixels; each Add button is sized in the loop below.
  for (QPushButton* button : {Command5, Command4}) button->resize(px(1215), px(375));
  Command5->move(0, m);
  // Cancel sits one margin below OK: y = 3 + 25 + 3 = 31.
  Command4->move(0, Command5->y() + Command5->height() + m);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  // Pointers to the public members, so the loop stores each new widget both in its named member
  // (Text1, List1 and so on) and in m_boxes or m_lists.
  std::array<QPushButton**, 3> adds = {&Command1, &Command2, &Command3};
  std::array<QLineEdit**, 3> boxes = {&Text1, &Text2, &Text3};
  std::array<QListView**, 3> lists = {&List1, &List2, &List3};
  for (int column = 0; column < 3; ++column) {
    const auto i = static_cast<size_t>(column);
    *boxes[i] = m_boxes[i] = new QLineEdit(this);
    *adds[i] = new QPushButton("Add", this);
    (*adds[i])->resize(px(615), m_boxes[i]->sizeHint().height());
    *lists[i] = m_lists[i] = new QListView(this);
    // Each view shows the matching list model held inside m_entries, so a change made through
    // m_entries appears with no copying.
    m_lists[i]->setModel(&m_entries.lists[i]);
    // Entries change only through Add, a double-click or Delete, each of which goes through
    // m_entries.
    m_lists[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Key events of each list pass through eventFilter first, where Delete is handled.
    m_lists[i]->installEventFilter(this);
    connect(*adds[i], &QPushButton::clicked, this, [this, column] { add(column); });
    // A double-click takes the entry out of its list and puts its text back in that column's box
    // for editing.
    connect(m_lists[i], &QListView::doubleClicked, this,
            [this, column](const QModelIndex& index) { takeBack(column, index.row()); });
  }
  // The window closes only when the save succeeded; a failed save leaves it open with its lists.
  connect(Command5, &QPushButton::clicked, this, [this] {
    if (trySave()) closeEditor(this);
  });
  connect(Command4, &QPushButton::clicked, this, [this] { closeEditor(this); });
  // 7380 by 5370 twips is 492 by 358 pixels, also the smallest size allowed.
  setMinimumSize(px(7380), px(5370));
  resize(px(7380), px(5370));
}

// The file type argument is not used.
void frmSentGen::LoadBrainFile(const std::string& BrainFile, int16_t Index, std::optional<int16_t>) {
  DataFilePath = braintools::dataFileNamed(m_dataPath.string(), BrainFile);
  MyIndex = Index;
  // A missing file leaves three empty lists; OK then creates it. A damaged one shows what came
  // before the damage; one that cannot be read is not opened.
  std::string problem;
  // The sentence count goes to the status line only when LoadData returns true.
  if (m_entries.LoadData(DataFilePath, &problem)) StatusBar1->showMessage(gui::toQString(m_entries.status()));
  showChanged(*this, false);
  // Any load problem goes to m_damage, which SaveCurFile consults through confirmSave before
  // writing.
  m_damage.loaded(m_ui, problem);
}

// Order matters: confirm, write, then clear the changed mark; a throwing SaveData skips the last
// step, so the window stays marked changed.
void frmSentGen::SaveCurFile() {
  m_damage.confirmSave(m_ui);
  m_entries.SaveData(DataFilePath);
  showChanged(*this, false);
}

bool frmSentGen::trySave() {
  return saveOrReport(m_ui, [this] { SaveCurFile(); });
}

void frmSentGen::Recount() {
  StatusBar1->showMessage(gui::toQString(m_entries.status()));
  // Run after every edit so the count and the changed mark follow m_entries.
  showChanged(*this, changed());
}

void frmSentGen::add(int column) {
  QLineEdit* box = m_boxes[static_cast<size_t>(column)];
  const AddResult result = m_entries.add(column, gui::fromQString(box->text()));
  // The box is cleared only when the entry was taken; a refused one keeps its text, and the
  // message comes after the status is refreshed.
  if (result.added) box->clear();
  Recount();
  if (!result.message.empty())
    m_ui.messageBox(result.message, "Sentence Generator", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
}

// remove yields the text only when the row held an entry; the count is refreshed either way.
void frmSentGen::takeBack(int column, int row) {
  if (const std::optional<std::string> entry = m_entries.remove(column, row))
    m_boxes[static_cast<size_t>(column)]->setText(gui::toQString(*entry));
  Recount();
}

bool frmSentGen::eventFilter(QObject* watched, QEvent* event) {
  // Delete on a list removes its first selected row and consumes the key; with nothing selected
  // the key goes on to the list.
  if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    for (int column = 0; column < 3; ++column) {
      QListView* list = m_lists[static_cast<size_t>(column)];
      if (watched != list) continue;
      const QModelIndexList selected = list->selectionModel()->selectedIndexes();
      if (selected.isEmpty()) return false;
      m_entries.remove(column, selected.front().row());
      Recount();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmSentGen::closeEvent(QCloseEvent* event) {
  // Whether to ask rests on changed(); the text is the end of the question.
  closeAfterAsking(*event, changed(), m_ui, *this, " Sentence Generator data file?",
                   [this] { return trySave(); });
}

void frmSentGen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int h = height();
  // Width of each column: a third of the window less two margins; a 492-pixel window gives 164 - 6
  // = 158.
  const int c = w / 3 - 2 * m;
  // The description takes the left part, leaving room for the OK column and three margins; its
  // height is px(735), 49 pixels.
  m_lblDescription->setGeometry(m, m, std::max(0, w - Command5->width() - 3 * m), px(735));
  Command5->move(m_lblDescription->width() + 2 * m, Command5->y());
  Command4->move(Command5->x(), Command4->y());
  // Captions start two margins below the lower of the description and Cancel.
  const int captions = std::max(m_lblDescription->height(), Command4->y() + Command4->height()) + 2 * m;
  const std::array<QLabel*, 3> labels = {Label1, Label2, Label3};
  for (int i = 0; i < 3; ++i)
    labels[static_cast<size_t>(i)]->setGeometry(i * w / 3 + (i == 0 ? m : 0), captions, c,
                                                Label1->sizeHint().height());
  const int entryTop = captions + Label1->height() + m;
  const std::array<QPushButton*, 3> adds = {Command1, Command2, Command3};
  int x = m;
  for (size_t i = 0; i < 3; ++i) {
    // The box takes the column less its Add button and a margin: 158 - 41 - 3 = 114 with an Add
    // button of px(615); the next column starts a margin after that button.
    m_boxes[i]->setGeometry(x, entryTop, std::max(0, c - adds[i]->width() - m),
                            m_boxes[i]->sizeHint().height());
    adds[i]->move(m_boxes[i]->x() + m_boxes[i]->width() + m, entryTop);
    x = adds[i]->x() + adds[i]->width() + m;
  }
  const int statusHeight = StatusBar1->sizeHint().height();
  StatusBar1->setGeometry(0, h - statusHeight, w, statusHeight);
  const int listTop = entryTop + m_boxes[0]->height() + m;
  // The lists fill down to a margin above the status bar, never below zero height.
  const int listHeight = std::max(0, h - statusHeight - m - listTop);
  for (size_t i = 0; i < 3; ++i) {
    m_lists[i]->setGeometry(i == 0 ? m : m_lists[i - 1]->x() + m_lists[i - 1]->width() + m, listTop, c,
                            listHeight);
  }
}

}  // namespace braineditor
