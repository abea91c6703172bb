// "Microphone Settings".
#include "setup/forms/frmMicrophone.h"

#include <QAudioFormat>
#include <QAudioSource>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "base/WindowNames.h"
#include "gui/Text.h"
#include "platform/speech/XChantSR.h"

namespace {

// The desktops' sound settings, the first one installed is offered.
struct SoundSettings {
  const char* program;
  QStringList arguments;
};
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
  connect(this, &QDialog::finished, this, [this] { stopListening(); });
  resize(420, 260);
  listen();
}

frmMicrophone::~frmMicrophone() {
  stopListening();
}

void frmMicrophone::listen() {
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    QString reason = gui::toQString(speech::noMicrophoneReason());
    reason[0] = reason[0].toUpper();
    lblDevice->setText(reason + ".");
    prgLevel->setEnabled(false);
    return;
  }
  lblDevice->setText(device.description());
  QAudioFormat format;
  format.setSampleRate(16000);
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  m_source = new QAudioSource(device, format, this);
  m_input = m_source->start();
  if (!m_input || m_source->error() != QAudio::NoError) {
    lblDevice->setText(device.description() + " (the sound server refused to record from it)");
    prgLevel->setEnabled(false);
    return;
  }
  connect(m_input, &QIODevice::readyRead, this, &frmMicrophone::readLevel);
}

void frmMicrophone::stopListening() {
  if (!m_source) return;
  m_source->disconnect(this);
  m_source->stop();
  delete m_source;
  m_source = nullptr;
  m_input = nullptr;
}

// The loudest sample of what arrived, as a share of full scale.
void frmMicrophone::readLevel() {
  if (!m_input) return;
  const QByteArray bytes = m_input->readAll();
  int peak = 0;
  for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
    int16_t sample = 0;
    std::memcpy(&sample, bytes.constData() + at, sizeof sample);
    peak = std::max(peak, std::abs(int(sample)));
  }
  if (bytes.size() >= 2) prgLevel->setValue(peak * 100 / 32768);
}
