// The dictionary window.
#include "organizer/forms/frmWordNet.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/WindowNames.h"
#include "core/App.h"
#include "gui/Text.h"
#include "organizer/logic/OrganizerHost.h"
#include "organizer/logic/WordNetLookup.h"
#include "platform/brain/WordNet.h"

// The window frees itself when closed (WA_DeleteOnClose). Controls are created before the layout
// and the signal connections, because both use the control pointers.
frmWordNet::frmWordNet(core::App& app, organizer::OrganizerHost& host, QWidget* parent)
    : QWidget(parent), m_app(app), m_host(host) {
  setObjectName(QString::fromLatin1(vel::window::kFrmWordNet));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Dictionary Lookup"));
  createControls();
  createLayout();
  connectSignals();
}

void frmWordNet::createControls() {
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // The button table is indexed by each of the eight Command slots, so it must hold at least eight
  // entries; each supplies a caption and an object name.
  const auto& buttons = organizer::lookupButtons();
  for (size_t i = 0; i < Command.size(); ++i) {
    Command[i] = new QPushButton(QString::fromLatin1(buttons[i].caption), this);
    Command[i]->setObjectName(QString::fromLatin1(buttons[i].name));
  }
  Text2 = new QPlainTextEdit(this);
  Text2->setObjectName(QStringLiteral("Text2"));
  // Results are shown unwrapped in a fixed-pitch font, with both scroll bars always visible.
  Text2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QFont fixed(QStringLiteral("Monospace"));
  fixed.setStyleHint(QFont::TypeWriter);
  Text2->setFont(fixed);
}

void frmWordNet::createLayout() {
  auto* wordFrame = new QGroupBox(QStringLiteral("Word to Lookup"));
  auto* wordLayout = new QGridLayout(wordFrame);
  wordLayout->addWidget(Text1, 0, 0, 1, 4);
  // The eight buttons sit in two rows of four under the word field; for example, button 5 goes to
  // row 1 + 5/4 = 2, column 5 % 4 = 1.
  for (int i = 0; i < 8; ++i) wordLayout->addWidget(Command[size_t(i)], 1 + i / 4, i % 4);
  auto* resultFrame = new QGroupBox(QStringLiteral("Result"));
  auto* resultLayout = new QVBoxLayout(resultFrame);
  resultLayout->addWidget(Text2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(wordFrame);
  // A stretch of 1 gives the result box all the extra height.
  layout->addWidget(resultFrame, 1);
  resize(560, 440);
}

void frmWordNet::connectSignals() {
  // Each of the first seven buttons runs a lookup with its own index, which selects its options
  // from the button table; the eighth speaks the word.
  for (int i = 0; i < 7; ++i)
    connect(Command[size_t(i)], &QPushButton::clicked, this, [this, i] { lookUp(i); });
  connect(Command[7], &QPushButton::clicked, this, &frmWordNet::Command8_Click);
}

// The answers for the button's switches replace what the result box showed. A dictionary that
// cannot be opened is reported, and the box stays as it was.
void frmWordNet::lookUp(int button) {
  const auto& options = organizer::lookupButtons()[size_t(button)].options;
  try {
    // The dictionary is opened afresh for each lookup inside the try. Any exception from opening
    // or querying it is caught below before setPlainText runs, so the result box keeps its old
    // text.
    const brain::WordNet wordNet;
    const std::string answer =
        organizer::lookUp(gui::fromQString(Text1->text()), options,
                          [&](const std::string& query) { return wordNet.GetWN(query); });
    Text2->setPlainText(gui::toDisplayText(answer));
  } catch (...) {
    m_app.ui().messageBox(organizer::kDictionaryNotAvailable, "Dictionary Lookup", vel::MsgButtons::Ok,
                          vel::MsgIcon::Exclamation);
  }
}

void frmWordNet::Command8_Click() {
  // The typed text is spoken exactly as it stands, without trimming or any check for an empty
  // field.
  m_host.SpeakVel(gui::fromQString(Text1->text()));
}
