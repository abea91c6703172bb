// "Microphone Settings".
#include "setup/forms/frmMicrophone.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/VelError.h"
#include "base/WindowNames.h"
#include "gui/Text.h"
#include "platform/speech/SpeechModule.h"

namespace {

// The desktops' sound settings, the first one installed is offered.
struct SoundSettings {
  // Shows a dialog that names the recording device the speech module meters and shows its live
  // level in a 0 to 100 bar. The constructor builds the controls and picks the first
  // sound-settings program found on the search path. It then lays everything out and calls listen,
  // which asks the speech module for a level meter whose callback sets the bar. The meter lives in
  // m_meter, and stopListening releases it both when the dialog finishes and when it is destroyed.
  const char* program;
  QStringList arguments;
};
// Tried in this order; the first one found on the search path is kept with its own arguments.
const SoundSettings kSoundSettings[] = {{"pavucontrol", {"--tab=4"}},
                                        {"gnome-control-center", {"sound"}},
                                        {"systemsettings", {"kcm_pulseaudio"}}};

}  // namespace

frmMicrophone::frmMicrophone(QWidget* parent) : QDialog(parent) {
  setObjectName(vel::window::kFrmMicrophone);
  setWindowTitle("Microphone Settings");
  lblDevice = new QLabel(this);
  lblDevice->setObjectName("lblDevice");
  lblDevice->setWordWrap(true);
  QFont bold = lblDevice->font();
  bold.setBold(true);
  lblDevice->setFont(bold);
  prgLevel = new QProgressBar(this);
  prgLevel->setObjectName("prgLevel");
  prgLevel->setRange(0, 100);
  prgLevel->setTextVisible(false);
  lblNote = new QLabel(
      "Speak a sentence as you would to the assistant: the bar should move well up while you talk and "
      "fall back when you stop. The assistant listens to the desktop's default recording device; choose "
      "another one or change its volume in the desktop's sound settings.",
      this);
  lblNote->setObjectName("lblNote");
  lblNote->setWordWrap(true);
  cmdSoundSettings = new QPushButton("Sound Settings...", this);
  cmdSoundSettings->setObjectName("cmdSoundSettings");
  cmdClose = new QPushButton("Close", this);
  cmdClose->setObjectName("cmdClose");
  cmdClose->setDefault(true);

  // The arguments are copied on every pass, so after a break they belong to the program found.
  // When none is found the program stays empty and the button is hidden.
  for (const SoundSettings& settings : kSoundSettings) {
    m_settingsProgram = QStandardPaths::findExecutable(QString::fromLatin1(settings.program));
    m_settingsArguments = settings.arguments;
    if (!m_settingsProgram.isEmpty()) break;
  }
  cmdSoundSettings->setVisible(!m_settingsProgram.isEmpty());

  auto* heading = new QLabel("The assistant listens with:", this);
  auto* level = new QLabel("Level:", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdSoundSettings);
  buttons->addStretch();
  buttons->addWidget(cmdClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(lblDevice);
  layout->addSpacing(6);
  layout->addWidget(level);
  layout->addWidget(prgLevel);
  layout->addSpacing(6);
  layout->addWidget(lblNote);
  layout->addStretch();
  layout->addLayout(buttons);

  connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdSoundSettings, &QPushButton::clicked, this,
          [this] { QProcess::startDetached(m_settingsProgram, m_settingsArguments); });
  // Releasing the meter when the dialog finishes stops the bar's updates as soon as it closes, not
  // only when it is freed.
  connect(this, &QDialog::finished, this, [this] { stopListening(); });
  resize(420, 260);
  listen();
}

frmMicrophone::~frmMicrophone() {
  stopListening();
}

void frmMicrophone::listen() {
  speech::OpenedMeter opened;
  try {
    // A thrown VelError becomes the failure text, so the code below handles a thrown failure and a
    // returned one alike.
    opened = speech::speechModule().openLevelMeter([this](int percent) { prgLevel->setValue(percent); });
  } catch (const vel::VelError& error) {
    opened.failure = error.description();
  }
  m_meter = std::move(opened.meter);
  if (m_meter) {
    lblDevice->setText(QString::fromStdString(opened.device));
    return;
  }
  // Without a device name the failure text stands alone, with its first letter upper-cased and a
  // full stop added. With a device name, the failure follows it in brackets.
  if (opened.device.empty()) {
    QString reason = QString::fromStdString(opened.failure);
    reason[0] = reason[0].toUpper();
    lblDevice->setText(reason + ".");
  } else {
    lblDevice->setText(QString::fromStdString(opened.device) + " (" + QString::fromStdString(opened.failure) +
                       ")");
  }
  // With no meter open, the bar is disabled so it stays visibly idle.
  prgLevel->setEnabled(false);
}

void frmMicrophone::stopListening() {
  m_meter.reset();
}
