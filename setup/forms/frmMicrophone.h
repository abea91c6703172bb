// "Microphone Settings": the microphone the assistant listens with (the sound server's default
// recording device) and a live level of what it hears, so the user can check it before speaking to
// the assistant. Where the desktop's sound settings are installed, a button opens them to choose
// another microphone or change its volume.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QAudioSource;
class QIODevice;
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
  void readLevel();

  QAudioSource* m_source = nullptr;
  QIODevice* m_input = nullptr;
  QString m_settingsProgram;
  QStringList m_settingsArguments;
};
