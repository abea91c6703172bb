// The user-defined events window.
#include "organizer/forms/frmEvents.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/ErrorTrap.h"
#include "base/Text.h"
#include "base/Ui.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/TextListModel.h"
#include "gui/Text.h"
#include "organizer/logic/UserEventRecord.h"

using gui::fromQString;
using gui::toQString;

namespace {

// Item i gets the code i + 1, so codes start at 1: the third item of a list carries code 3.
template <size_t N>
void fillCodes(QComboBox* combo, const std::array<const char*, N>& items) {
  for (size_t i = 0; i < N; ++i) combo->addItem(toQString(items[i]), static_cast<int>(i + 1));
  // Index -1 leaves the box showing no item until the user picks or types one.
  combo->setCurrentIndex(-1);
}

// The code of the chosen item; 0 when the text was typed rather than chosen.
int chosenCode(const QComboBox* combo) {
  const int index = combo->currentIndex();
  // The boxes are editable, so the text can differ from the item at the current index; typed text
  // that no longer matches that item gives 0.
  if (index < 0 || combo->currentText() != combo->itemText(index)) return 0;
  return combo->itemData(index).toInt();
}

void clearChoice(QComboBox* combo) {
  combo->setCurrentIndex(-1);
  combo->clearEditText();
}

}  // namespace

// Qt::Window makes this a top-level window even when a parent is given.
frmEvents::frmEvents(core::App& app, QWidget* parent) : QWidget(parent, Qt::Window), m_app(app) {
  setObjectName(vel::window::kFrmEvents);
  setWindowTitle("Set User-Defined Events");
  // Closing destroys the window; closeEvent has saved by then, so the destructor's own save is
  // skipped.
  setAttribute(Qt::WA_DeleteOnClose);
  createControls();
  createLayout();
  connectSignals();
  Form_Load();
}

// The program may be ending: the list is written without the application's message boxes.
frmEvents::~frmEvents() {
  // closeEvent has already written the list, whether or not that write succeeded.
  if (m_saved) return;
  try {
    // Any failure is swallowed so that no exception leaves the destructor.
    organizer::writeEventLines(m_file, m_list->entries());
  } catch (const std::exception&) {
  }
}

int frmEvents::selectedRow() const {
  const QModelIndex current = List1->currentIndex();
  // A current index can remain after the selection is cleared, so the row counts only while it is
  // also selected.
  return current.isValid() && List1->selectionModel()->isSelected(current) ? current.row() : -1;
}

void frmEvents::createControls() {
  Label2 = new QLabel("Keyword for event:", this);
  Text1 = new QLineEdit(this);
  Label3 = new QLabel("Reminders (days):", this);
  Combo1 = new QComboBox(this);
  Label5 = new QLabel("Reminders (minutes)", this);
  Combo2 = new QComboBox(this);
  Label4 = new QLabel("Repeat event:", this);
  Combo3 = new QComboBox(this);
  Command1 = new QToolButton(this);
  Command2 = new QToolButton(this);
  Label1 = new QLabel("Event List:", this);
  m_list = new core::TextListModel(this);
  List1 = new QListView(this);
  List1->setModel(m_list);
  // Rules are never edited in place; they change only through the arrow buttons and Delete.
  List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Command4 = new QPushButton("Delete", this);
  Command3 = new QPushButton("Close", this);
  for (QComboBox* combo : {Combo1, Combo2, Combo3}) {
    combo->setEditable(true);
    // NoInsert keeps typed text out of the item list, so chosenCode sees the mismatch and returns
    // 0.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(330);
  }
  fillCodes(Combo1, organizer::kDaysItems);
  fillCodes(Combo2, organizer::kMinutesItems);
  fillCodes(Combo3, organizer::kRepeatItems);
  Command1->setArrowType(Qt::RightArrow);
  Command2->setArrowType(Qt::LeftArrow);
  Command1->setToolTip("Add to the event list");
  Command2->setToolTip("Edit the selected event");
  for (QToolButton* arrow : {Command1, Command2}) arrow->setFixedSize(40, 32);
  List1->setMinimumWidth(230);
  // The filter in eventFilter turns the Delete key in the list into the Delete button.
  List1->installEventFilter(this);
  const std::pair<QWidget*, const char*> names[] = {
      {Label2, "Label2"},     {Text1, "Text1"},       {Label3, "Label3"}, {Combo1, "Combo1"},
      {Label5, "Label5"},     {Combo2, "Combo2"},     {Label4, "Label4"}, {Combo3, "Combo3"},
      {Command1, "Command1"}, {Command2, "Command2"}, {Label1, "Label1"}, {List1, "List1"},
      {Command4, "Command4"}, {Command3, "Command3"}};
  // Each widget's object name matches its member name, so findChild can reach it by that name.
  for (const auto& [widget, name] : names) widget->setObjectName(name);
}

void frmEvents::createLayout() {
  auto* fields = new QVBoxLayout;
  for (QWidget* w :
       std::initializer_list<QWidget*>{Label2, Text1, Label3, Combo1, Label5, Combo2, Label4, Combo3})
    fields->addWidget(w);
  fields->addStretch();
  auto* arrows = new QVBoxLayout;
  arrows->addStretch();
  arrows->addWidget(Command1);
  arrows->addWidget(Command2);
  arrows->addStretch();
  auto* list = new QVBoxLayout;
  list->addWidget(Label1);
  list->addWidget(List1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command4);
  buttons->addStretch();
  buttons->addWidget(Command3);
  list->addLayout(buttons);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(arrows);
  // Only the list column gets the stretch factor of 1, so extra width goes to the list.
  layout->addLayout(list, 1);
}

void frmEvents::connectSignals() {
  connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QToolButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

bool frmEvents::warn(const char* text, bool exclamation) {
  m_app.ui().messageBox(text, m_app.appTitle(), vel::MsgButtons::Ok,
                        exclamation ? vel::MsgIcon::Exclamation : vel::MsgIcon::None);
  // Always false; callers discard the result with a cast to void.
  return false;
}

void frmEvents::Form_Load() {
  // The path is kept for the write at unload; the read below does not take it.
  m_file = organizer::userEventsFile();
  m_list->setEntries(organizer::readEventLines());
}

void frmEvents::Form_Unload() {
  // The entries are copied before the trap runs, and a failed write is reported through the
  // application's message box.
  const std::vector<std::string> lines = m_list->entries();
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), ": frmEvents.Form_Unload");
  trap.run([&] { organizer::writeEventLines(m_file, lines); });
}

void frmEvents::Command1_Click() {
  organizer::UserEventRecord rule;
  // Trimming makes a keyword of only spaces count as empty.
  rule.Keyword = vel::trim(fromQString(Text1->text()));
  if (rule.Keyword.empty()) return (void)warn("Please enter a keyword for this event");
  const std::tuple<QComboBox*, int*, const char*> lists[] = {
      {Combo1, &rule.DaysCode, "Please select a reminder (days)"},
      {Combo2, &rule.MinutesCode, "Please select a reminder (minutes)"},
      {Combo3, &rule.RepeatCode, "Please select how often you want this event repeated"}};
  for (const auto& [combo, code, missing] : lists) {
    // The boxes are checked in order days, minutes, repeat, and the first failure stops the add;
    // an empty box gets its own message, text that is not a listed item gets the shared one
    // without an icon.
    if (combo->currentText().isEmpty()) return (void)warn(missing);
    *code = chosenCode(combo);
    if (*code == 0) return (void)warn("Please select all entries from the drop down lists.", false);
  }
  // When the days and minutes codes add up to 18 the user is asked to confirm; answering No leaves
  // all fields as they are.
  if (rule.DaysCode + rule.MinutesCode == 18 &&
      m_app.ui().messageBox("There are no reminders for this event.  Are you sure you want to continue",
                            m_app.appTitle(), vel::MsgButtons::YesNo,
                            vel::MsgIcon::Question) == vel::MsgResult::No)
    return;
  // The rule is appended as one formatted line, and the fields are cleared only after that.
  m_list->append(organizer::formatEventLine(rule));
  Text1->clear();
  for (QComboBox* combo : {Combo1, Combo2, Combo3}) clearChoice(combo);
}

void frmEvents::Command2_Click() {
  const int row = selectedRow();
  if (row < 0) return (void)warn("Please select an item from the events list box", false);
  auto rule = organizer::parseEventLine(m_list->entries()[static_cast<size_t>(row)]);
  // A line that does not parse gives the same warning as no selection, and the list is left
  // unchanged.
  if (!rule) return (void)warn("Please select an item from the events list box", false);
  // Code n goes back to index n - 1, the inverse of fillCodes: code 1 selects the first item.
  Combo1->setCurrentIndex(rule->DaysCode - 1);
  Combo2->setCurrentIndex(rule->MinutesCode - 1);
  Combo3->setCurrentIndex(rule->RepeatCode - 1);
  Text1->setText(toQString(rule->Keyword));
  // The rule leaves the list now and returns only when added again with the right arrow, so a rule
  // taken back and never re-added is not saved.
  m_list->take(row);
}

void frmEvents::Command3_Click() {
  close();
}

void frmEvents::Command4_Click() {
  const int row = selectedRow();
  // Without a selection nothing happens and no message is shown.
  if (row >= 0) m_list->take(row);
}

bool frmEvents::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
    Command4_Click();
    // Returning true consumes the key so the list view never handles it.
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmEvents::closeEvent(QCloseEvent* event) {
  // m_saved is set before writing, so a failed write is not tried again by the destructor; the
  // close is accepted either way.
  if (!m_saved) {
    m_saved = true;
    Form_Unload();
  }
  event->accept();
}
