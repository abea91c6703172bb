// The add-entry window.
#include "organizer/forms/frmAddEntry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Text.h"
#include "base/Ui.h"
#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/Text.h"
#include "organizer/logic/AddEntry.h"

frmAddEntry::frmAddEntry(core::App& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(vel::window::kFrmAddEntry);
  setWindowTitle("Add Calendar Entry");
  // WA_DeleteOnClose makes every close() in the click handlers also delete the dialog, so each
  // dialog object serves one entry, and nothing should use its members after close() returns to
  // the event loop.
  setAttribute(Qt::WA_DeleteOnClose);
  createControls();
  createLayout();
  connectSignals();
}

void frmAddEntry::createControls() {
  Label1 = new QLabel("Event:", this);
  Text1 = new QLineEdit(this);
  Label2 = new QLabel("Time (Hour:Minute AM/PM) (optional)", this);
  Text2 = new QLineEdit(this);
  Command1 = new QPushButton("Ok", this);
  Command2 = new QPushButton("Cancel", this);
  // Being the default button, Ok is pressed by Enter in either line edit, so typing an event and
  // pressing Enter adds it.
  Command1->setDefault(true);
  Command1->setAutoDefault(true);
  Label1->setObjectName("Label1");
  Text1->setObjectName("Text1");
  Label2->setObjectName("Label2");
  Text2->setObjectName("Text2");
  Command1->setObjectName("Command1");
  Command2->setObjectName("Command2");
  Text1->setMinimumWidth(280);
}

void frmAddEntry::createLayout() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Text1);
  layout->addSpacing(6);
  layout->addWidget(Label2);
  layout->addWidget(Text2);
  layout->addSpacing(10);
  layout->addLayout(buttons);
}

void frmAddEntry::connectSignals() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

// Every message goes through the app's UI with the app title as caption and a single Ok button;
// only the icon varies by case.
void frmAddEntry::message(const std::string& text, vel::MsgIcon icon) {
  m_app.ui().messageBox(text, m_app.appTitle(), vel::MsgButtons::Ok, icon);
}

void frmAddEntry::Command1_Click() {
  using organizer::AddEntryStatus;
  // The event text, the time text (which may be empty, the time being optional) and the day left
  // in shared state by the appointment book are all handed to addEntry, whose status alone decides
  // what the window does.
  const auto result = organizer::addEntry(gui::fromQString(Text1->text()), gui::fromQString(Text2->text()),
                                          m_app.shared.AddEntryDate);
  // Only Added closes the window; NoEvent and InvalidTime show a plain message and leave both
  // boxes as typed so the user can correct them.
  switch (result.status) {
    case AddEntryStatus::NoEvent:
      message("Please enter an event", vel::MsgIcon::None);
      return;
    case AddEntryStatus::InvalidTime:
      message("The time entered is invalid", vel::MsgIcon::None);
      return;
    case AddEntryStatus::NotStored:
      // The event is not in the book: the user is told, and the window stays with what was typed.
      message(result.reply, vel::MsgIcon::Exclamation);
      return;
    case AddEntryStatus::Added:
      close();
      return;
  }
}

void frmAddEntry::Command2_Click() {
  close();
}
