// The welcome menu.
#include "braineditor/forms/frmMenu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "braineditor/forms/frmMain.h"
#include "braineditor/logic/BrainEditorNames.h"

namespace braineditor {

// Without a parent of its own the dialog takes the main window as parent, so the menu always has
// one; `m_main` is kept separately for the About box.
frmMenu::frmMenu(frmMain& main, QWidget* parent) : QDialog(parent ? parent : &main), m_main(main) {
  setObjectName(braineditor::window::kFrmMenu);
  setWindowTitle("Welcome to the Brivo Vel Brain Editor");
  setModal(true);
  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(QPixmap(":/braineditor/welcome.png"));
  Command1 = new QPushButton("Create New Project", this);
  Command2 = new QPushButton("Load Existing Project", this);
  Command3 = new QPushButton("About", this);
  Command4 = new QPushButton("Exit", this);
  auto* buttons = new QVBoxLayout;
  auto* heading = new QLabel("<b>What would you like to do?</b>", this);
  buttons->addWidget(heading);
  buttons->addSpacing(8);
  int index = 1;
  // Numbers the buttons in list order, so each object name matches its field: the post-increment
  // gives the first button "Command1" and the last "Command4".
  for (QPushButton* button : {Command1, Command2, Command3, Command4}) {
    button->setObjectName(QString("Command%1").arg(index++));
    button->setMinimumSize(190, 36);
    buttons->addWidget(button);
  }
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Image1);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  // Runs after every widget is in the layout, so the size hint covers the picture and all four
  // buttons; the user cannot resize the menu.
  setFixedSize(sizeHint());
  // Enter chooses Create New Project.
  Command1->setDefault(true);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmMenu::Command1_Click() {
  // The choice is set before accept(), so it is already in place when exec() returns to the main
  // window.
  choice = Choice::NewProject;
  accept();
}

void frmMenu::Command2_Click() {
  choice = Choice::LoadProject;
  accept();
}

void frmMenu::Command3_Click() {
  // About leaves the menu open and leaves the choice as it was.
  m_main.showAbout(this);
}

void frmMenu::Command4_Click() {
  // Exit is a rejection that still records a choice, unlike Escape or the close box, which leave
  // the choice unchanged.
  choice = Choice::Exit;
  reject();
}

}  // namespace braineditor
