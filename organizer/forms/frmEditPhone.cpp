// The phone book editor.
#include "organizer/forms/frmEditPhone.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ErrorTrap.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "core/PhoneBookFile.h"
#include "gui/Text.h"

using gui::fromQString;
using gui::toQString;

namespace {

// Creates a button owned by `parent` with its caption and object name, so each button carries the
// same name as its member, as the line edits and combo box do.
QPushButton* button(const char* caption, const char* name, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

frmEditPhone::frmEditPhone(core::App& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_book(core::userPhonePath(app)) {
  setObjectName(vel::window::kFrmEditPhone);
  setWindowTitle("Edit Brivo Vel Phone Book");
  // Close only hides this window instead of deleting it, so the object and its record index
  // outlive a close.
  setAttribute(Qt::WA_DeleteOnClose, false);
  createControls();
  createLayout();
  connectSignals();
  Form_Load();
}

void frmEditPhone::createControls() {
  Text1 = new QLineEdit(this);
  Text2 = new QLineEdit(this);
  Text3 = new QLineEdit(this);
  Combo1 = new QComboBox(this);
  Combo1->setEditable(false);
  // The four standard kinds fill items 0 to 3; ShowRec relies on this count when it strips extra
  // items from index 4 on.
  Combo1->addItems({"Unknown", "Home", "Office", "Mobile"});
  Label1 = new QLabel("0", this);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setMinimumWidth(48);
  Text1->setObjectName("Text1");
  Text2->setObjectName("Text2");
  Text3->setObjectName("Text3");
  Combo1->setObjectName("Combo1");
  Label1->setObjectName("Label1");
  Command3 = button("<<", "Command3", this);
  Command4 = button("<", "Command4", this);
  Command5 = button(">", "Command5", this);
  Command6 = button(">>", "Command6", this);
  Command1 = button("Accept Entry", "Command1", this);
  Command7 = button("Delete Entry", "Command7", this);
  Command9 = button("New Entry", "Command9", this);
  Command2 = button("Close", "Command2", this);
  for (QPushButton* b : {Command3, Command4, Command5, Command6}) b->setFixedWidth(40);
}

void frmEditPhone::createLayout() {
  auto* fields = new QFormLayout;
  fields->addRow("Person's Name:", Text1);
  fields->addRow("Person's Phone Number:", Text2);
  fields->addRow("Phrase Explaining Person's Phone Number:", Text3);
  fields->addRow("Phone Type:", Combo1);
  fields->setRowWrapPolicy(QFormLayout::WrapLongRows);
  auto* paging = new QHBoxLayout;
  paging->addStretch();
  for (QWidget* w :
       {static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4), static_cast<QWidget*>(Label1),
        static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6)})
    paging->addWidget(w);
  paging->addStretch();
  auto* actions = new QHBoxLayout;
  actions->addWidget(Command1);
  actions->addWidget(Command7);
  actions->addWidget(Command9);
  actions->addStretch();
  actions->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addSpacing(6);
  layout->addLayout(paging);
  layout->addLayout(actions);
  resize(620, sizeHint().height());
}

void frmEditPhone::connectSignals() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
  // The filter catches focus leaving the name and number boxes, so their text is cleaned as soon
  // as the user moves on.
  Text1->installEventFilter(this);
  Text2->installEventFilter(this);
}

bool frmEditPhone::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == Text1) Text1_LostFocus();
    if (watched == Text2) Text2_LostFocus();
  }
  // The base filter's result is returned, so the focus event still reaches the line edit after the
  // text is cleaned.
  return QWidget::eventFilter(watched, event);
}

void frmEditPhone::trapped(const char* place, const std::function<void()>& body) {
  vel::ErrorTrap trap(m_app.ui(), m_app.appTitle(), place);
  trap.run(body);
}

void frmEditPhone::ShowRec() {
  trapped(": frmEditPhone.ShowRec", [this] {
    using Model = organizer::PhoneBookModel;
    // The model is read again from the book on every showing, so after an accept, delete or append
    // the boxes show what the file now holds.
    m_records.reload(m_book);
    // m_index counts records from 1 and is clamped to the records read; with 5 records, the
    // 100000000 set by >> or New Entry becomes 5, and row becomes 4.
    m_index = organizer::clampRecordIndex(m_index, static_cast<size_t>(m_records.rowCount()));
    const int row = m_index - 1;
    const auto box = [&](Model::Column column) { return m_records.index(row, column).data().toString(); };
    Text1->setText(box(Model::Name));
    Text2->setText(box(Model::Number));
    Text3->setText(box(Model::Phrase));
    // A kind other than the four (written by hand) is offered as it stands, so Accept keeps it.
    const QString kind = box(Model::Kind);
    while (Combo1->count() > 4) Combo1->removeItem(4);
    if (Combo1->findText(kind) < 0) Combo1->addItem(kind);
    Combo1->setCurrentIndex(Combo1->findText(kind));
    // The counter shows the model's vertical header for the row rather than m_index itself.
    Label1->setText(m_records.headerData(row, Qt::Vertical).toString());
  });
}

void frmEditPhone::Form_Load() {
  m_index = 1;
  ShowRec();
}

void frmEditPhone::Command1_Click() {
  // Enter and shortcuts press the button without moving the focus: clean the boxes here too.
  Text1_LostFocus();
  Text2_LostFocus();
  // The four boxes are written as one record at m_index; Combo1's current text includes a kind
  // added by ShowRec, so such a kind is written back unchanged.
  trapped(": frmEditPhone.Command1_Click", [this] {
    m_book.accept(m_index, {fromQString(Text1->text()), fromQString(Text2->text()),
                            fromQString(Text3->text()), fromQString(Combo1->currentText())});
  });
  // The record is shown again from the file even when the trapped body failed, so the boxes never
  // keep text the file does not hold.
  ShowRec();
}

void frmEditPhone::Command2_Click() {
  close();
}

void frmEditPhone::Command3_Click() {
  m_index = 1;
  ShowRec();
}

void frmEditPhone::Command4_Click() {
  // The index may drop to 0 here; ShowRec's clamp brings it back into range.
  m_index -= 1;
  ShowRec();
}

void frmEditPhone::Command5_Click() {
  m_index += 1;
  ShowRec();
}

void frmEditPhone::Command6_Click() {
  // Any index past the end is clamped to the last record by ShowRec.
  m_index = 100000000;
  ShowRec();
}

void frmEditPhone::Command7_Click() {
  // kept starts true, so the window closes only when remove itself returns false.
  bool kept = true;
  trapped(": frmEditPhone.Command7_Click", [&] { kept = m_book.remove(m_index); });
  if (kept)
    ShowRec();
  else
    close();
}

void frmEditPhone::Command9_Click() {
  trapped(": frmEditPhone.Command9_Click", [this] { m_book.append(); });
  // The new record is appended at the end, so the index jumps past it and the clamp lands on it.
  m_index = 100000000;
  ShowRec();
}

void frmEditPhone::Text1_LostFocus() {
  // Applied on leaving the box and again before Accept, so the name is always cleaned before it is
  // written.
  Text1->setText(toQString(organizer::cleanPhoneName(fromQString(Text1->text()))));
}

void frmEditPhone::Text2_LostFocus() {
  Text2->setText(toQString(organizer::cleanPhoneNumber(fromQString(Text2->text()))));
}
