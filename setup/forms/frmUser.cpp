// The "Change User" dialog.
#include "setup/forms/frmUser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/WindowNames.h"
#include "core/App.h"
#include "core/TextListModel.h"
#include "gui/Text.h"
#include "setup/forms/ChoiceControls.h"
#include "setup/logic/UserSwitch.h"

using gui::toQString;

// Form_Load runs only once the controls, layout and signals all exist.
frmUser::frmUser(core::App& app, QWidget* parent) : QDialog(parent), m_app(app) {
  setObjectName(vel::window::kFrmUser);
  setWindowTitle("Change User");
  createControls();
  createLayout();
  connectSignals();
  resize(400, 320);
  Form_Load();
}

void frmUser::createControls() {
  Label1 = new QLabel(this);
  Label2 = new QLabel("Please select a different user and click ok.", this);
  File1 = new QListView(this);
  // m_files is the list model behind File1; Form_Load fills it and Command1_Click reads the chosen
  // entry from it.
  m_files = setup::setUpChoiceList(File1);
  Label3 = new QLabel(
      "Note: To make a new user, go into Brivo Vel Options and change the username and Vel will "
      "automaticaly create a new user file.  Each user has their own user defined brain and configuration.",
      this);
  Label3->setWordWrap(true);
  Command1 = new QPushButton("OK", this);
  Command2 = new QPushButton("Cancel", this);
  // Enter presses OK.
  Command1->setDefault(true);
  Label1->setObjectName("Label1");
  Label2->setObjectName("Label2");
  File1->setObjectName("File1");
  Label3->setObjectName("Label3");
  Command1->setObjectName("Command1");
  Command2->setObjectName("Command2");
}

void frmUser::connectSignals() {
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  // Double-clicking a user file acts like pressing OK.
  connect(File1, &QListView::doubleClicked, this, [this] { Command1_Click(); });
}

void frmUser::createLayout() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(File1);
  layout->addWidget(Label3);
  layout->addLayout(buttons);
}

void frmUser::Form_Load() {
  // One call supplies both the current-user label and the list of user files.
  const core::UserChoice choice = core::userChoice(m_app);
  Label1->setText(toQString(choice.Label1));
  m_files->setEntries(choice.File1);
}

void frmUser::Command1_Click() {
  const int row = setup::currentListRow(File1);
  // A current row counts only when it is also selected; otherwise an empty name is passed to
  // switchUser.
  const bool selected = row >= 0 && File1->selectionModel()->isRowSelected(row, QModelIndex());
  std::string chosen = selected ? m_files->entry(row) : std::string();
  // Any result other than Switched leaves the dialog open so the user can choose again.
  if (core::switchUser(m_app, chosen) == core::UserSwitchResult::Switched) accept();
}

void frmUser::Command2_Click() {
  reject();
}
