// espeak-ng on a worker thread of its own: voices, and texts synthesised into memory piece by
// piece, so the first words can be played while the rest is still being made.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace speech {

class EspeakEngine {
 public:
  struct Voice {
    std::string name;        // "English (Great Britain)"
    std::string identifier;  // voice file, "gmw/en"
    std::string language;    // first language, "en-gb"
    std::string gender;      // "Male", "Female" or ""
  };

  // What the synthesis produces, called on the worker thread. `text` numbers the text (from
  // StartText); pieces of a text that was cancelled are not passed on.
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void audio(uint64_t text, const int16_t* samples, size_t count) = 0;
    // A word starts at sample `sample` of the text's audio.
    virtual void word(uint64_t text, long position, long length, uint64_t sample) = 0;
    virtual void finished(uint64_t text) = 0;
  };

  explicit EspeakEngine(Listener& listener);
  // Sets espeak-ng up for the whole process and lists its voices, once, on the calling thread; an
  // engine made afterwards starts at once. Later calls return at once.
  static void initialiseShared();
  ~EspeakEngine();
  EspeakEngine(const EspeakEngine&) = delete;
  EspeakEngine& operator=(const EspeakEngine&) = delete;

  // These wait until the synthesiser has started (the first call only).
  bool ready();
  const std::string& error();  // why it could not start
  int sampleRate();
  const std::vector<Voice>& voices();
  // The voice for the next text, by file identifier.
  void setVoice(const std::string& identifier);

  // Cancels the text being made and starts making this one (UTF-8). Returns its number.
  uint64_t speak(std::string utf8);
  // Cancels the text being made.
  void cancel();
  // Cancels and ends the worker; the listener is not called afterwards. Safe to call twice.
  void stop();

 private:
  void run();
  void initialise();
  void synthesise(uint64_t text, const std::string& utf8, const std::string& voice);
  static int synthCallback(short* wav, int count, void* events);

  Listener& m_listener;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_started = false;
  bool m_quit = false;
  bool m_ready = false;
  std::string m_error;
  int m_rate = 0;
  std::vector<Voice> m_voices;
  std::string m_voice;
  std::string m_loadedVoice;          // the voice the worker last took up
  std::atomic<uint64_t> m_latest{0};  // number of the newest text; older ones are cancelled
  uint64_t m_pendingText = 0;         // a text waiting for the worker, 0 when none
  std::string m_pendingUtf8;
  std::thread m_thread;
};

}  // namespace speech
