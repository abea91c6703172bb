// "Select Engine & Speaker".
#include "charwin/forms/frmSpeaker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/WindowNames.h"
#include "charwin/logic/SpeakerChoice.h"
#include "core/App.h"
#include "gui/Text.h"
#include "platform/speech/SrControl.h"

using gui::fromQString;
using gui::toQString;

namespace {

// This is empty when there is no current item or the current item is not selected, so a deselected
// row counts as no choice.
QString textOf(const QListWidget* list) {
  const QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

}  // namespace

frmSpeaker::frmSpeaker(core::App& app, speech::SrControl& recogniser, QWidget* parent)
    : QDialog(parent), m_app(app), m_sr(recogniser) {
  setObjectName(vel::window::kFrmSpeaker);
  setWindowTitle("Select Engine & Speaker");
  createControls();
  createLayout();
  connectSignals();
  resize(360, 340);
}

frmSpeaker::~frmSpeaker() {
  // This restores the cursor if the dialog closes during the five-second wait that List2_Click
  // starts.
  setHourglass(false);
}

void frmSpeaker::createControls() {
  Label2 = new QLabel("To change recognizer, select one from the list.", this);
  List2 = new QListWidget(this);
  Label1 = new QLabel("Who is the current speaker?", this);
  List1 = new QListWidget(this);
  Command1 = new QPushButton("OK", this);
  Command1->setDefault(true);
  // The timer repeats at 5000 ms, but Timer1_Timer stops it on its first timeout, so it acts as
  // one five-second delay.
  Timer1.setInterval(5000);
  Timer1.setSingleShot(false);
  Label2->setObjectName("Label2");
  List2->setObjectName("List2");
  Label1->setObjectName("Label1");
  List1->setObjectName("List1");
  Command1->setObjectName("Command1");
  Timer1.setObjectName("Timer1");
}

void frmSpeaker::createLayout() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label2);
  layout->addWidget(List2, 1);
  layout->addWidget(Label1);
  layout->addWidget(List1, 2);
  layout->addLayout(buttons);
}

void frmSpeaker::connectSignals() {
  connect(List2, &QListWidget::itemSelectionChanged, this, [this] {
    // itemSelectionChanged also fires on deselection, so List2_Click runs only for a selected
    // current item; setCurrentItem in fill also selects the item, so fill reaches List2_Click too.
    if (List2->currentItem() && List2->currentItem()->isSelected()) List2_Click();
  });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// If listing the engines fails, List2 stays empty; a stored or current engine that matches no
// entry exactly, case included, leaves no engine selected.
void frmSpeaker::fill() {
  List2->clear();
  std::vector<std::string> engines;
  try {
    engines = charwin::recognitionEngineNames(m_sr);
  } catch (const std::exception&) {
  }
  for (const auto& name : engines) List2->addItem(toQString(name));
  std::string chosen = charwin::storedRecognitionEngine();
  if (chosen.empty()) {
    try {
      chosen = m_sr.GetStringProperty(speech::CSPEngine);
    } catch (const std::exception&) {
    }
  }
  const auto found = List2->findItems(toQString(chosen), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (!found.isEmpty()) List2->setCurrentItem(found.front());
  // The speakers of the engine now in use, with the stored speaker (or the current one) chosen.
  List1->clear();
  // List1 is rebuilt here even if List2_Click has just filled it, so the speaker list matches what
  // the recogniser reports after the engine selection.
  try {
    for (const auto& name : charwin::recognitionSpeakerNames(m_sr)) List1->addItem(toQString(name));
  } catch (const std::exception&) {
  }
  std::string speaker = charwin::storedRecognitionSpeaker();
  if (speaker.empty()) {
    try {
      speaker = m_sr.GetStringProperty(speech::CSPSpeaker);
    } catch (const std::exception&) {
    }
  }
  if (!speaker.empty()) selectSpeaker(speaker);
}

// The first entry of exactly that name, if any.
void frmSpeaker::selectSpeaker(const std::string& name) {
  const auto found = List1->findItems(toQString(name), Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (!found.isEmpty()) List1->setCurrentItem(found.front());
}

// A failing recogniser call is told to the user and leaves the lists as far as they came.
void frmSpeaker::List2_Click() {
  const std::string engine = fromQString(textOf(List2));
  // The speaker chosen so far is read before List1 is cleared, so it can be chosen again among the
  // new engine's speakers.
  const std::string chosenSpeaker = fromQString(textOf(List1));
  charwin::SpeakerList speakers;
  List1->clear();
  try {
    speakers = charwin::chooseRecognitionEngine(m_sr, engine);
  } catch (const std::exception& e) {
    m_app.ui().messageBox("The speech recogniser could not switch to " + engine + ": " + e.what(),
                          "Select Engine & Speaker", vel::MsgButtons::Ok, vel::MsgIcon::Exclamation);
    // After a failed switch, List1 stays empty and no wait cursor is shown.
    return;
  }
  // The wait cursor stays up for five seconds after a switch, until Timer1_Timer takes it down.
  if (!Timer1.isActive()) Timer1.start();
  setHourglass(true);
  for (const auto& name : speakers.names) List1->addItem(toQString(name));
  // A negative index means the recogniser marks no speaker; when the new engine lists the earlier
  // choice, that choice wins over the recogniser's selection.
  if (speakers.selected >= 0) List1->setCurrentRow(speakers.selected);
  if (!chosenSpeaker.empty()) selectSpeaker(chosenSpeaker);
}

void frmSpeaker::Command1_Click() {
  // The engine is the current List2 row whether or not it is selected, while the speaker must be
  // selected; either one is stored as empty when absent.
  charwin::storeRecognitionChoice(
      fromQString(List2->currentItem() ? List2->currentItem()->text() : QString()),
      fromQString(textOf(List1)));
  accept();
}

void frmSpeaker::Timer1_Timer() {
  setHourglass(false);
  Timer1.stop();
}

void frmSpeaker::setHourglass(bool on) {
  // The flag pairs each setOverrideCursor with exactly one restoreOverrideCursor, since Qt stacks
  // override cursors.
  if (on == m_hourglass) return;
  m_hourglass = on;
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
