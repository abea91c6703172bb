// The topic-focus editor and its add dialog.
#include "braineditor/forms/frmTopicFocus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/forms/GridCellEditor.h"
#include "braineditor/forms/frmQA.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/QaEditorData.h"
#include "braintools/BrainScript.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

// Twips to pixels at 15 twips a pixel, rounding down: px(5400) is 360.
constexpr int px(int twips) {
  return twips / 15;
}

// Asked before the keyword cell of a row that names its topic is edited.
constexpr char kEditNameQuestion[] =
    "Editing this field will change the name of the topic of all associated topic search keywords. Are you "
    "sure you want to edit this field?";
// Asked before a row that names its topic is deleted.
constexpr char kDeleteNameQuestion[] =
    "Deleting this field will change the name of the topic of all associated topic search keywords. Are you "
    "sure you want to edit this field?";

// Rows that name their topic in bold; every topic name in italics and blue.
class TopicStyle : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Bold comes from the model's NamesTopicRole data; the name column also keeps blue text when
    // selected, since HighlightedText is set too.
    if (index.data(TopicFocusModel::NamesTopicRole).toBool()) option->font.setBold(true);
    if (index.column() == TopicFocusModel::NameColumn) {
      option->font.setItalic(true);
      option->palette.setColor(QPalette::Text, Qt::blue);
      option->palette.setColor(QPalette::HighlightedText, Qt::blue);
    }
  }
};

// The open question-and-answer editor with this caption, if any.
QWidget* editorCaptioned(const QString& caption) {
  // Matches on object name, caption and visibility, so a hidden editor with the same caption is
  // never returned; the first match wins.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() == window::kFrmQA && widget->windowTitle() == caption && widget->isVisible())
      return widget;
  }
  return nullptr;
}

void bringToFront(QWidget* editor) {
  // Inside an MDI area the frame is made the active subwindow; a top-level editor is raised and
  // activated instead.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(editor->parentWidget())) {
    if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    editor->setFocus();
    return;
  }
  editor->raise();
  editor->activateWindow();
}

}  // namespace

frmAddTopic::frmAddTopic(vel::Ui& ui, QWidget* parent) : QDialog(parent), m_ui(ui) {
  setObjectName("frmAddTopic");
  setWindowTitle("Add New Topic Word");
  auto* layout = new QGridLayout(this);
  Text1 = new QLineEdit(this);
  Combo1 = new QComboBox(this);
  Combo1->addItem(kCreateNewTopic);
  // Index -1 leaves nothing chosen, so the user must pick an entry; Add refuses otherwise.
  Combo1->setCurrentIndex(-1);
  Command1 = new QPushButton("Add", this);
  Command2 = new QPushButton("Cancel", this);
  layout->addWidget(new QLabel("Topic Search Keyword:", this), 0, 0);
  layout->addWidget(Text1, 0, 1, 1, 2);
  layout->addWidget(new QLabel("Associated Topic:", this), 1, 0);
  layout->addWidget(Combo1, 1, 1, 1, 2);
  layout->addWidget(Command1, 2, 1);
  layout->addWidget(Command2, 2, 2);
  layout->setColumnStretch(1, 1);
  connect(Command1, &QPushButton::clicked, this, [this] {
    const std::string word = gui::fromQString(Text1->text());
    // A word that trims to nothing is refused and the dialog stays open.
    if (vel::trim(word).empty()) {
      m_ui.messageBox("You must enter a topic search word", "", vel::MsgButtons::Ok,
                      vel::MsgIcon::Exclamation);
      return;
    }
    if (Combo1->currentIndex() < 0) {
      m_ui.messageBox(
          "You must associate your topic search word with an existing topic, or create a new topic.", "",
          vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
      return;
    }
    NewTopicWord = word;
    // The topic is the chosen entry's text, which may be the create-new entry itself.
    NewTopicName = gui::fromQString(Combo1->currentText());
    accept();
  });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  // Cancel or closing empties both results, so Command1_Click sees empty strings and adds nothing.
  connect(this, &QDialog::rejected, this, [this] {
    NewTopicWord.clear();
    NewTopicName.clear();
  });
  resize(px(5400), sizeHint().height());
}

void frmAddTopic::LoadTopicList(const std::vector<std::string>& TopicList) {
  for (const std::string& name : TopicList) {
    // Empty names are skipped; the others follow the create-new entry in the given order.
    if (!name.empty()) Combo1->addItem(gui::toQString(name));
  }
  Combo1->setCurrentIndex(-1);
}

frmTopicFocus::frmTopicFocus(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_dataPath(std::move(DataPath)) {
  setObjectName(window::kFrmTopicFocus);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Topic Focus");
  grid = new QTableView(this);
  grid->setModel(&m_model);
  // The delegate is parented to the grid, which deletes it.
  grid->setItemDelegate(new TopicStyle(grid));
  grid->verticalHeader()->hide();
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setColumnWidth(TopicFocusModel::KeywordColumn, px(5000));
  // The keywords take what the window leaves beside the number and the name.
  grid->horizontalHeader()->setSectionResizeMode(TopicFocusModel::KeywordColumn, QHeaderView::Stretch);
  // Wide enough for its heading in the font at hand.
  grid->setColumnWidth(
      TopicFocusModel::NumberColumn,
      std::max(px(1200), grid->horizontalHeader()->sectionSizeHint(TopicFocusModel::NumberColumn)));
  grid->setColumnWidth(TopicFocusModel::NameColumn, px(1600));
  Text1 = new QLineEdit(this);
  m_lblDescription = descriptionLabel(this);
  Command1 = new QPushButton("Add New Topic Word", this);
  Command2 = new QPushButton("Delete Current Row", this);
  Command3 = new QPushButton("OK", this);
  Command4 = new QPushButton("Cancel", this);
  for (QPushButton* button : {Command3, Command4}) button->resize(px(1215), px(375));
  // Text1 is the in-place box for grid cells; the callbacks below tie its edits to this window.
  m_cells = new GridCellEditor(grid, Text1);
  m_cells->changed = [this] { setChanged(true); };
  m_cells->clean = [](const QString& text) {
    // Each edited cell is passed through cleanQuotedCell before it is stored.
    return gui::toQString(cleanQuotedCell(gui::fromQString(text)));
  };
  m_cells->refuses = [this](int row, int column) {
    // Any cell outside the keyword column opens its topic instead of being edited; a keyword cell
    // of a row that names its topic is edited only after Yes.
    if (column != TopicFocusModel::KeywordColumn) {
      openTopic(row);
      return true;
    }
    return m_model.namesTopic(row) && !askAboutTopicName(kEditNameQuestion);
  };
  // After each stored cell the window is marked changed, the edit box hidden and the rows
  // regrouped.
  m_cells->stored = [this](int, int) { UpdateFields(); };
  m_cells->deleting = [this] { DeleteCur(); };
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { DeleteCur(); });
  connect(Command3, &QPushButton::clicked, this, [this] {
    if (trySave()) closeEditor(this);
  });
  connect(Command4, &QPushButton::clicked, this, [this] { closeEditor(this); });
  setMinimumSize(px(7965), px(6735));
  resize(px(7965), px(6735));
}

frmTopicFocus::~frmTopicFocus() = default;

void frmTopicFocus::LoadBrainFile(const std::string& BrainFile, int16_t Index, std::optional<int16_t>) {
  Text1->hide();
  MyIndex = Index;
  DataFilePath = braintools::dataFileNamed(m_dataPath.string(), BrainFile);
  // A damaged file shows the records read before the damage; one that cannot be read is not
  // opened, so nothing is ever written over it.
  std::string problem;
  braintools::createTopicFocusFile(DataFilePath);
  // The read fills problem, which m_damage then reports and keeps for the confirmation before
  // saving.
  m_model.setRecords(braintools::readTopicFocusFile(DataFilePath, &problem));
  // Loading is not a change.
  setChanged(false);
  m_damage.loaded(m_ui, problem);
}

void frmTopicFocus::setChanged(bool changed) {
  Changed = changed;
  showChanged(*this, changed);
}

void frmTopicFocus::SaveCurFile() {
  // Commits a pending cell edit first so typed text is saved; a throw from the write skips
  // setChanged, leaving the window marked changed.
  m_cells->commit();
  m_damage.confirmSave(m_ui);
  braintools::writeTopicFocusFile(DataFilePath, m_model.records());
  setChanged(false);
}

bool frmTopicFocus::trySave() {
  return saveOrReport(m_ui, [this] { SaveCurFile(); });
}

void frmTopicFocus::UpdateFields() {
  setChanged(true);
  Text1->hide();
  m_model.regroup();
}

bool frmTopicFocus::askAboutTopicName(const char* question) {
  return m_ui.messageBox(question, "", vel::MsgButtons::YesNo, vel::MsgIcon::Question) == vel::MsgResult::Yes;
}

void frmTopicFocus::ShowEdit() {
  m_cells->ShowEdit();
}

void frmTopicFocus::DeleteCur() {
  const int row = m_cells->selectedRow();
  if (row < 0) return;
  // No selected row does nothing; a row that names its topic is deleted only after Yes.
  if (m_model.namesTopic(row) && !askAboutTopicName(kDeleteNameQuestion)) return;
  m_cells->DeleteCur();
  UpdateFields();
}

void frmTopicFocus::Command1_Click() {
  frmAddTopic dialog(m_ui, this);
  dialog.LoadTopicList(m_model.topicNames());
  dialog.exec();
  // Empty results mean the dialog was cancelled.
  if (dialog.NewTopicWord.empty() || dialog.NewTopicName.empty()) return;
  const std::string refusal = m_model.addKeyword(dialog.NewTopicWord, dialog.NewTopicName);
  // addKeyword returns an empty string on success and otherwise the reason it refused; a refusal
  // leaves the changed mark alone.
  if (!refusal.empty()) {
    m_ui.messageBox(refusal, "", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    return;
  }
  setChanged(true);
}

void frmTopicFocus::openTopic(int row) {
  // Built from the parsed number alone; a number that is not whole opens nothing.
  const std::optional<std::string> file = m_model.focusFile(row);
  if (!file) return;
  const std::string name = vel::trim(m_model.topicName(row));
  const std::string caption = focusCaption(name);
  // An open editor with this caption is brought forward instead of opening a second one.
  if (QWidget* open = editorCaptioned(gui::toQString(caption))) return bringToFront(open);
  const std::string description = focusDescription(name);
  // When openEditor is set the shell opens the editor; otherwise a frmQA is built here.
  if (openEditor) return openEditor(window::kFrmQA, *file, caption, description);
  auto* editor = new frmQA(m_ui, m_dataPath);
  // A failure while loading is handed to vel::skipFailure; the editor is shown only if it did not
  // close itself over the file.
  vel::skipFailure([&] { editor->LoadBrainFile(*file, 0, std::nullopt); });
  if (editor->closedItself()) return;  // over a file it cannot read
  editor->setWindowTitle(gui::toQString(caption));
  editor->lblDescription()->setText(gui::toQString(description));
  editor->show();
}

void frmTopicFocus::closeEvent(QCloseEvent* event) {
  // Commits a pending cell edit first, so it counts in Changed before the question is decided.
  m_cells->commit();
  closeAfterAsking(*event, Changed, m_ui, *this, " Sentence List?", [this] { return trySave(); });
}

void frmTopicFocus::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layOutGridWindow(*this, m_lblDescription, Command3, Command4, {Command1, Command2}, grid);
}

}  // namespace braineditor
