// The keyword-brain editor.
#include "braineditor/forms/frmKeyword.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ErrorTrap.h"
#include "base/Ui.h"
#include "base/VelError.h"
#include "braineditor/forms/EditorWindow.h"
#include "braineditor/logic/BrainEditorNames.h"
#include "braineditor/logic/BrainProject.h"
#include "braineditor/logic/MainPlacement.h"
#include "braintools/BrainScript.h"
#include "gui/Text.h"

namespace braineditor {

namespace {

// Failures retried silently within one handler before the user is asked.
constexpr int kSilentRetries = 100;
// The smallest size of the window in its normal state, in twips.
constexpr int kMinWidthTwips = 9120;
constexpr int kMinHeightTwips = 6030;

// A push button with the given caption and object name, owned by `parent`.
QPushButton* button(const char* caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

// The buttons must exist before connectSignals wires them, so the three steps keep this order.
frmKeyword::frmKeyword(vel::Ui& ui, std::filesystem::path DataPath, QWidget* parent)
    : QWidget(parent), m_ui(ui), m_dataPath(std::move(DataPath)) {
  setObjectName(window::kFrmKeyword);
  setWindowTitle("Edit Brivo Vel Knowledge File");
  setAttribute(Qt::WA_DeleteOnClose);
  createControls();
  createLayout();
  connectSignals();
}

void frmKeyword::createControls() {
  // Each box's object name counts from one, so Text[6], the priority box, is named "Text7".
  for (size_t i = 0; i < Text.size(); ++i) {
    Text[i] = new QLineEdit(this);
    Text[i]->setObjectName(QString("Text%1").arg(i + 1));
  }
  Text[6]->setFixedWidth(60);
  Check1 = new QCheckBox("Repeat user's sentence after the first search text", this);
  Check1->setObjectName("Check1");
  Check2 = new QCheckBox("Learn response and store it in this file", this);
  Check2->setObjectName("Check2");
  Label1 = new QLabel("0", this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setMinimumWidth(60);
  Command3 = button("<<", "Command3", this);
  Command4 = button("<", "Command4", this);
  Command5 = button(">", "Command5", this);
  Command6 = button(">>", "Command6", this);
  Command10 = button("Search...", "Command10", this);
  Command1 = button("Accept Entry", "Command1", this);
  Command7 = button("Delete Entry", "Command7", this);
  Command9 = button("New Entry", "Command9", this);
  Command8 = button("Help", "Command8", this);
  Command2 = button("Close", "Command2", this);
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) b->setFixedWidth(40);
}

// Seven labelled rows hold Text[0] to Text[6], one row holds both check boxes across the two
// columns, and a last row holds Text[7]; below come the paging row and the action row.
void frmKeyword::createLayout() {
  static const char* const labels[] = {"Text to search for:",
                                       "Additional text to search for: (optional)",
                                       "String must not include: (optional)",
                                       "Random Response 1:",
                                       "Random Response 2: (optional)",
                                       "Random Response 3: (optional)",
                                       "Priority level: (optional)"};
  auto* fields = new QGridLayout;
  int row = 0;
  // Each label names its box, also to a screen reader.
  auto label = [this](const char* caption, QLineEdit* box) {
    auto* l = new QLabel(caption, this);
    l->setBuddy(box);
    return l;
  };
  for (; row < 7; ++row) {
    QLineEdit* box = Text[static_cast<size_t>(row)];
    fields->addWidget(label(labels[row], box), row, 0);
    // Only the narrow priority box keeps to the left; every other box fills its column.
    fields->addWidget(box, row, 1, row == 6 ? Qt::AlignLeft : Qt::Alignment());
  }
  auto* checks = new QHBoxLayout;
  checks->addWidget(Check1);
  checks->addWidget(Check2);
  checks->addStretch();
  // row++ moves Text[7] to the row after the check boxes.
  fields->addLayout(checks, row++, 0, 1, 2);
  fields->addWidget(label("Text to add after repearing user:", Text[7]), row, 0);
  fields->addWidget(Text[7], row, 1);
  fields->setColumnMinimumWidth(1, 340);

  auto* paging = new QHBoxLayout;
  for (QWidget* w : std::initializer_list<QWidget*>{Command3, Command4, Label1, Command5, Command6})
    paging->addWidget(w);
  paging->addSpacing(20);
  paging->addWidget(Command10);
  paging->addStretch();

  auto* actions = new QHBoxLayout;
  for (QPushButton* b : {Command1, Command7, Command9, Command8, Command2}) actions->addWidget(b);
  actions->addStretch();

  // The controls keep their place and size when the window grows.
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(6);
  layout->addLayout(paging);
  layout->addLayout(actions);
  layout->addStretch();
  // The minimum size is converted from twips with kTwipsPerPixel. The window starts at that size
  // or at the layout's preferred size, whichever is larger in each direction.
  setMinimumSize(kMinWidthTwips / kTwipsPerPixel, kMinHeightTwips / kTwipsPerPixel);
  resize(minimumSize().expandedTo(sizeHint()));
}

void frmKeyword::connectSignals() {
  // Each button is paired with its handler and connected through a pointer to member, so adding a
  // button takes one entry here.
  const std::pair<QPushButton*, void (frmKeyword::*)()> handlers[] = {
      {Command1, &frmKeyword::Command1_Click}, {Command2, &frmKeyword::Command2_Click},
      {Command3, &frmKeyword::Command3_Click}, {Command4, &frmKeyword::Command4_Click},
      {Command5, &frmKeyword::Command5_Click}, {Command6, &frmKeyword::Command6_Click},
      {Command7, &frmKeyword::Command7_Click}, {Command8, &frmKeyword::Command8_Click},
      {Command9, &frmKeyword::Command9_Click}, {Command10, &frmKeyword::Command10_Click}};
  for (const auto& [b, handler] : handlers)
    connect(b, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
  // Only the priority box is watched, so that it is normalised when the focus leaves it.
  Text[6]->installEventFilter(this);
}

// The filter never consumes an event; it only adds the normalising step when the focus goes to
// another control of this window.
bool frmKeyword::eventFilter(QObject* watched, QEvent* event) {
  // The focus moving to another control of the window; not the window itself losing it.
  if (watched == Text[6] && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) Text7_LostFocus();
  }
  return QWidget::eventFilter(watched, event);
}

// Runs `step` under an ErrorTrap that retries failures silently up to 100 times before asking the
// user. Callers treat a false result as the step not having finished.
bool frmKeyword::trapped(const char* place, const std::function<void()>& step) {
  vel::ErrorTrap trap(m_ui, kProgramTitle, place, kSilentRetries);
  return trap.run(step);
}

void frmKeyword::LoadBrainFile(const std::string& BrainFile, int16_t Index, std::optional<int16_t>) {
  m_file.setPath(braintools::dataFileNamed(m_dataPath.string(), BrainFile));
  MyIndex = Index;
  // The record number moves on by one from its current value before the record is shown.
  RecordNumber += 1;
  ShowRec();
}

void frmKeyword::showBoxes(const KeywordBoxes& boxes) {
  for (size_t i = 0; i < Text.size(); ++i) Text[i]->setText(gui::toQString(boxes.Text[i]));
  Check1->setChecked(boxes.Check1);
  Check2->setChecked(boxes.Check2);
}

// Reads the boxes back in the same index order that showBoxes fills them.
KeywordBoxes frmKeyword::boxes() const {
  KeywordBoxes boxes;
  for (size_t i = 0; i < Text.size(); ++i) boxes.Text[i] = gui::fromQString(Text[i]->text());
  boxes.Check1 = Check1->isChecked();
  boxes.Check2 = Check2->isChecked();
  return boxes;
}

void frmKeyword::closeItself() {
  // The flag records that the window closed itself and was not closed by the user.
  m_closedItself = true;
  closeEditor(this);
}

void frmKeyword::ShowRec() {
  try {
    // The number label changes only after the boxes are filled, so a failure leaves it at the old
    // number. Any VelError is taken as a damaged file: the user is told, and the window closes.
    showBoxes(boxesOf(m_file.show(RecordNumber)));
    Label1->setText(QString::number(RecordNumber));
  } catch (const vel::VelError&) {
    m_ui.messageBox(kKeywordCorrupt, "", vel::MsgButtons::Ok, vel::MsgIcon::None);
    closeItself();
  }
}

void frmKeyword::Command1_Click() {
  // Enter and shortcuts press the button without taking the focus from the priority box.
  if (Text[6]->isModified()) Text7_LostFocus();
  KeywordBoxes edited = boxes();
  // cleanBoxes cleans the copy and reports whether it fits. The cleaned text is shown even when it
  // does not fit, so the user sees what would be stored.
  const bool fits = cleanBoxes(edited);
  showBoxes(edited);
  if (!fits) {
    m_ui.messageBox(kKeywordTooMuch, "", vel::MsgButtons::Ok, vel::MsgIcon::None);
    return;
  }
  bool saved = false;
  // `saved` becomes true only if accept returned inside the trap.
  trapped(": frmKeyword.Command1_Click", [&] {
    m_file.accept(RecordNumber, recordOf(edited));
    saved = true;
  });
  // A record that could not be written stays in the boxes.
  if (saved) ShowRec();
}

void frmKeyword::Command2_Click() {
  trapped(": me.Command2_Click", [this] { closeEditor(this); });
}

void frmKeyword::Command3_Click() {
  trapped(": me.Command3_Click", [this] {
    // Records count from 1.
    RecordNumber = 1;
    ShowRec();
  });
}

void frmKeyword::Command4_Click() {
  trapped(": me.Command4_Click", [this] {
    RecordNumber -= 1;
    ShowRec();
  });
}

void frmKeyword::Command5_Click() {
  trapped(": me.Command5_Click", [this] {
    // Next stops at kKeywordLastRecord, so at the last record it shows the same record again.
    if (RecordNumber < kKeywordLastRecord) RecordNumber += 1;
    ShowRec();
  });
}

void frmKeyword::Command6_Click() {
  trapped(": me.Command6_Click", [this] {
    RecordNumber = kKeywordLastRecord;
    ShowRec();
  });
}

void frmKeyword::Command7_Click() {
  bool kept = true;
  // A step that did not finish shows nothing new. When remove returns false, the window closes
  // instead of showing a record.
  if (!trapped(": me.Command7_Click", [&] { kept = m_file.remove(RecordNumber); })) return;
  if (kept)
    ShowRec();
  else
    closeItself();
}

void frmKeyword::Command8_Click() {
  m_ui.messageBox("To do", "", vel::MsgButtons::Ok, vel::MsgIcon::None);
}

void frmKeyword::Command9_Click() {
  // Only an append that finished moves to kKeywordLastRecord; otherwise the current record stays.
  if (!trapped(": me.Command9_Click", [this] { m_file.append(); })) return;
  RecordNumber = kKeywordLastRecord;
  ShowRec();
}

void frmKeyword::Command10_Click() {
  // An empty answer does nothing. The search starts from the current record, and if nothing is
  // found the message names both the text and that record.
  const std::string text = m_ui.inputBox(searchPrompt(RecordNumber), kKeywordSearchTitle, "");
  if (text.empty()) return;
  if (const std::optional<int32_t> found = m_file.search(RecordNumber, text)) {
    RecordNumber = *found;
    ShowRec();
    return;
  }
  m_ui.messageBox(notFoundMessage(text, RecordNumber), "", vel::MsgButtons::Ok, vel::MsgIcon::None);
}

void frmKeyword::Text7_LostFocus() {
  // Replaces the priority box's text with its normalisePriority form, under the same error trap as
  // the buttons.
  trapped(": me.Text7_LostFocus",
          [this] { Text[6]->setText(gui::toQString(normalisePriority(gui::fromQString(Text[6]->text())))); });
}

}  // namespace braineditor
