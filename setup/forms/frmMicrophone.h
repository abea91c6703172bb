// "Microphone Settings": the microphone the assistant listens with (the sound server's default
// recording device) and a live level of what it hears, so the user can check it before speaking to
// the assistant. Where the desktop's sound settings are installed, a button opens them to choose
// another microphone or change its volume.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace speech {
class LevelMeter;
}

class QLabel;
class QProgressBar;
class QPushButton;

class frmMicrophone : public QDialog {
 public:
  explicit frmMicrophone(QWidget* parent = nullptr);
  ~frmMicrophone() override;

  QLabel* lblDevice;
  QProgressBar* prgLevel;
  QLabel* lblNote;
  QPushButton* cmdSoundSettings;
  QPushButton* cmdClose;

 private:
  void listen();
  void stopListening();

  std::unique_ptr<speech::LevelMeter> m_meter;
  QString m_settingsProgram;
  QStringList m_settingsArguments;
};
