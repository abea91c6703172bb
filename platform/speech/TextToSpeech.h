// The text-to-speech control as the program holds it. The working control (XChantTTS, espeak-ng
// played through the sound server) lives in the speech module, which is opened on first use, or
// ahead of it by loadInBackground(); until then a voice chosen is kept and applied once it is there.
#pragma once

#include <QObject>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/speech/TtsControl.h"

namespace speech {

class TextToSpeech : public QObject, public TtsControl {
  Q_OBJECT

 public:
  explicit TextToSpeech(QObject* parent = nullptr);
  ~TextToSpeech() override;

  // Opens the speech module and sets the synthesiser up on a thread of its own now, and makes the
  // control on the GUI thread as soon as that is done, so that the first use finds it ready.
  void loadInBackground();

  int GetResourceCount(int resource) override;
  ChantResource GetResource(int resource, int index) override;
  void RemoveResource(int resource, int index) override;
  void RegisterCallback(int callback) override;
  void StartPlayback(const std::string& text) override;
  void StopPlayback() override;
  std::string GetStringProperty(int property) override;
  void SetStringProperty(int property, const std::string& value) override;
  // Also says why the speech module cannot be opened.
  std::string silentReason() override;
  void prepareOutput() override;

  // Whether a text is being spoken now (from StartPlayback to its audio stop).
  bool playing() const;

 signals:
  // An event is pending: GetResource(CSREvent, 0) gives it, RemoveResource(CSREvent, 0) drops it.
  void HasEvent();

 private:
  // The working control, made on first use; fails with vel::VelError without the speech module.
  TtsControl& control();

  std::unique_ptr<TtsControl> m_control;
  std::optional<std::string> m_voice;  // chosen before the control was made
  // Tells the opening thread whether this object still exists to be told.
  struct Watch {
    std::mutex mutex;
    QObject* target = nullptr;
  };
  std::shared_ptr<Watch> m_watch = std::make_shared<Watch>();
};

}  // namespace speech
