// The text-to-speech control: espeak-ng's voices as its engines, texts synthesised into memory and
// played through the desktop's sound server (Qt Multimedia), and its events on the GUI thread.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/speech/EspeakEngine.h"
#include "platform/speech/TtsControl.h"

class QAudioSink;
class QIODevice;
class QThread;

namespace speech {

class XChantTTS : public QObject, public TtsControl, private EspeakEngine::Listener {
  Q_OBJECT

 public:
  explicit XChantTTS(QObject* parent = nullptr);
  ~XChantTTS() override;

  int GetResourceCount(int resource) override;
  ChantResource GetResource(int resource, int index) override;
  void RemoveResource(int resource, int index) override;
  void RegisterCallback(int callback) override;
  void StartPlayback(const std::string& text) override;
  void StopPlayback() override;
  std::string GetStringProperty(int property) override;
  void SetStringProperty(int property, const std::string& value) override;
  std::string silentReason() override;
  void prepareOutput() override;

  // When the first audio of the latest text was handed to the sound server.
  std::chrono::steady_clock::time_point firstAudioTime() const { return m_firstAudio; }
  // Whether a text is being spoken now (from StartPlayback to its audio stop).
  bool playing() const { return m_text != 0; }

 signals:
  // An event is pending: GetResource(CSREvent, 0) gives it, RemoveResource(CSREvent, 0) drops it.
  void HasEvent();

 private:
  struct Word {
    uint64_t byte;  // where its audio starts
    long position, length;
  };

  // Listener: called on the synthesis thread.
  void audio(uint64_t text, const int16_t* samples, size_t count) override;
  void word(uint64_t text, long position, long length, uint64_t sample) override;
  void finished(uint64_t text) override;
  void restartIncoming(uint64_t text);
  void wakeFeeder();

  void feed();
  void takeSynthesised();
  void waitForConnection();
  bool openSink();
  void closeSink();
  void writeAudio();
  void passWords();
  void drained();
  void endText(bool raiseStop);
  void raise(int callback, long position = 0, long length = 0);
  const EspeakEngine::Voice* findVoice(const std::string& name);

  EspeakEngine m_engine;
  std::vector<bool> m_registered = std::vector<bool>(32, false);
  std::deque<ChantResource> m_events;
  std::string m_voiceName;
  std::string m_voiceId;

  // Filled by the synthesis thread, taken by the GUI thread.
  std::mutex m_mutex;
  uint64_t m_incomingText = 0;
  std::vector<char> m_incoming;
  std::vector<Word> m_incomingWords;
  bool m_incomingDone = false;
  bool m_feedPosted = false;

  // GUI thread: the text being played.
  uint64_t m_text = 0;
  std::vector<char> m_queue;  // synthesised, not yet handed over
  size_t m_queueStart = 0;
  std::deque<Word> m_words;
  uint64_t m_written = 0;
  bool m_synthesisDone = false;
  bool m_started = false;
  std::chrono::steady_clock::time_point m_firstAudio{};
  QAudioSink* m_sink = nullptr;
  QIODevice* m_device = nullptr;  // the sink's input while it is started
  // Makes the first connection to the sound server, which takes a while, away from the GUI thread
  // at start-up; the GUI thread opens its stream after it, or waits for it when it needs the
  // stream sooner.
  std::unique_ptr<QThread> m_connecting;
  QTimer m_feedTimer;
  QTimer m_drainTimer;
};

}  // namespace speech
