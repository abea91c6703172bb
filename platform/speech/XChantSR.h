// The speech-recognition control: pocketsphinx dictation over the desktop's sound server. The
// microphone (the server's default source) is read through a QAudioSource on a worker thread of
// its own, 16 kHz mono, while a dictation resource is enabled; the decoder's events come back to
// the GUI thread as the control's events.
#pragma once

#include <QObject>
#include <QThread>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/speech/RecognitionModels.h"
#include "platform/speech/SrControl.h"

namespace speech {

// Why there is no microphone to listen with: the sound server offers no recording device, or no
// sound server runs at all.
std::string noMicrophoneReason();

class XChantSR : public QObject, public SrControl {
  Q_OBJECT

 public:
  explicit XChantSR(QObject* parent = nullptr);
  ~XChantSR() override;

  int GetResourceCount(int resource) override;
  ChantResource GetResource(int resource, int index) override;
  void RemoveResource(int resource, int index) override;
  void RegisterCallback(int callback) override;
  void SetStringProperty(int property, const std::string& value) override;
  std::string GetStringProperty(int property) override;
  long DefineResource(int resource, const std::string& descriptor) override;
  void EnableResource(int resource, long id) override;
  void DisableResource(int resource, long id) override;

  // Whether a dictation resource is enabled, so the control listens or is about to.
  bool listening() const { return m_listening; }
  // Whether the microphone is open with the models loaded: from now on what is said is heard.
  bool microphoneOpen() const { return m_open; }

 private:
  class Listener;
  struct Heard;

  const std::vector<RecognitionEngine>& engines();
  void chooseEngine();
  void updateListening();
  void deliver(const Heard& heard);
  void listenerFailed(unsigned session, const std::string& reason);
  void microphoneOpened(unsigned session);
  void raise(ChantResource event);

  std::vector<RecognitionEngine> m_engines;
  bool m_enginesRead = false;
  RecognitionEngine m_engine;  // empty name: none chosen yet
  std::string m_speaker = kDefaultSpeaker;
  std::vector<bool> m_registered = std::vector<bool>(64, false);
  std::deque<ChantResource> m_events;
  std::map<long, bool> m_dictation;  // defined resources: enabled or not
  long m_nextResource = 1;
  bool m_listening = false;
  bool m_open = false;
  unsigned m_session = 0;  // counts the starts of listening; older sessions' events are dropped
  QThread m_thread;
  Listener* m_listener = nullptr;  // lives on m_thread
};

}  // namespace speech
