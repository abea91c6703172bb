// espeak-ng on its own worker thread.
#include "platform/speech/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cstring>

namespace speech {
namespace {

// espeak-ng keeps one state for the whole process: it is set up once, and one text at a time is
// made, whichever engine object asks.
std::mutex g_espeak;
bool g_initialised = false;
int g_rate = -1;
std::vector<EspeakEngine::Voice> g_voices;
std::string g_currentVoice;  // the voice espeak-ng has loaded

// Called with g_espeak held.
void useVoice(const std::string& voice) {
  if (voice != g_currentVoice && espeak_SetVoiceByName(voice.c_str()) == EE_OK) g_currentVoice = voice;
}

// The text being made on this worker thread, for the synthesis callback.
struct Running {
  EspeakEngine::Listener* listener = nullptr;
  const std::atomic<uint64_t>* latest = nullptr;
  uint64_t text = 0;
  uint64_t samples = 0;  // samples passed on so far
  uint64_t lead = 0;     // samples of silence left out before the text's first sound
  int rate = 0;
};
thread_local Running t_running;

std::string genderName(unsigned char gender) {
  return gender == 1 ? "Male" : gender == 2 ? "Female" : "";
}

// Voices that need the separate MBROLA synthesiser are left out: it is not part of espeak-ng.
std::vector<EspeakEngine::Voice> listVoices() {
  std::vector<EspeakEngine::Voice> voices;
  const espeak_VOICE** list = espeak_ListVoices(nullptr);
  for (; list && *list; ++list) {
    const espeak_VOICE& v = **list;
    if (!v.name || !v.identifier || std::strncmp(v.identifier, "mb/", 3) == 0) continue;
    // languages: a priority byte, then a zero-terminated name; the first one is the main one.
    std::string language = v.languages && v.languages[0] ? v.languages + 1 : "";
    voices.push_back({v.name, v.identifier, language, genderName(v.gender)});
  }
  return voices;
}

}  // namespace

EspeakEngine::EspeakEngine(Listener& listener) : m_listener(listener) {
  m_thread = std::thread([this] { run(); });
}

EspeakEngine::~EspeakEngine() {
  stop();
}

void EspeakEngine::stop() {
  if (!m_thread.joinable()) return;
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
    m_latest = ~uint64_t(0);  // cancels the text being made
  }
  m_wake.notify_all();
  m_thread.join();
}

bool EspeakEngine::ready() {
  std::unique_lock lock(m_mutex);
  m_wake.wait(lock, [this] { return m_started; });
  return m_ready;
}

const std::string& EspeakEngine::error() {
  ready();
  return m_error;
}

int EspeakEngine::sampleRate() {
  ready();
  return m_rate;
}

const std::vector<EspeakEngine::Voice>& EspeakEngine::voices() {
  ready();
  return m_voices;
}

void EspeakEngine::setVoice(const std::string& identifier) {
  {
    std::lock_guard lock(m_mutex);
    m_voice = identifier;
  }
  m_wake.notify_all();
}

uint64_t EspeakEngine::speak(std::string utf8) {
  uint64_t text;
  {
    std::lock_guard lock(m_mutex);
    text = ++m_latest;
    m_pendingText = text;
    m_pendingUtf8 = std::move(utf8);
  }
  m_wake.notify_all();
  return text;
}

void EspeakEngine::cancel() {
  std::lock_guard lock(m_mutex);
  ++m_latest;
  m_pendingText = 0;
  m_pendingUtf8.clear();
}

void EspeakEngine::initialiseShared() {
  std::lock_guard espeak(g_espeak);
  if (g_initialised) return;
  g_initialised = true;
  // Pieces of 20 ms reach the listener as soon as they are made.
  g_rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 20, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (g_rate > 0) {
    espeak_SetSynthCallback(
        [](short* wav, int count, espeak_EVENT* events) { return synthCallback(wav, count, events); });
    g_voices = listVoices();
  }
}

void EspeakEngine::initialise() {
  initialiseShared();
  std::lock_guard espeak(g_espeak);
  std::lock_guard lock(m_mutex);
  m_rate = g_rate > 0 ? g_rate : 0;
  m_ready = g_rate > 0;
  if (!m_ready) m_error = "espeak-ng could not start (is the espeak-ng-data package installed?)";
  m_voices = g_voices;
  m_started = true;
}

void EspeakEngine::run() {
  initialise();
  m_wake.notify_all();
  for (;;) {
    uint64_t text;
    std::string utf8, voice;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_quit || m_pendingText != 0 || m_voice != m_loadedVoice; });
      if (m_quit) return;
      if (m_pendingText == 0) {
        // A voice chosen before any text: its data is loaded now rather than with the first text.
        voice = m_loadedVoice = m_voice;
        lock.unlock();
        if (m_ready) {
          std::lock_guard espeak(g_espeak);
          useVoice(voice);
        }
        continue;
      }
      text = m_pendingText;
      m_pendingText = 0;
      utf8.swap(m_pendingUtf8);
      voice = m_loadedVoice = m_voice;
    }
    if (m_ready) synthesise(text, utf8, voice);
  }
}

void EspeakEngine::synthesise(uint64_t text, const std::string& utf8, const std::string& voice) {
  std::lock_guard espeak(g_espeak);
  useVoice(voice);
  t_running = {&m_listener, &m_latest, text, 0, 0, m_rate};
  espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr);
  if (m_latest == text) m_listener.finished(text);
  t_running = {};
}

// Passes a piece of audio and its word events on; returns 1 (stop) once the text is cancelled.
// The silence before the text's first sound (the closed lips or tongue of an opening "t", "p" or
// "k": up to some 40 ms of zero samples) is left out, so that a text is heard as soon as it is
// handed over whichever sound it opens with; its words are placed in the audio passed on.
int EspeakEngine::synthCallback(short* wav, int count, void* eventList) {
  Running& r = t_running;
  if (!r.listener || *r.latest != r.text) return 1;
  const int16_t* samples = reinterpret_cast<const int16_t*>(wav);
  size_t n = wav && count > 0 ? size_t(count) : 0;
  if (r.samples == 0) {
    const size_t silent =
        size_t(std::find_if(samples, samples + n, [](int16_t s) { return s != 0; }) - samples);
    r.lead += silent;
    samples += silent;
    n -= silent;
  }
  for (auto* e = static_cast<espeak_EVENT*>(eventList); e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type == espeakEVENT_WORD) {
      const uint64_t at = uint64_t(e->audio_position) * uint64_t(r.rate) / 1000;
      r.listener->word(r.text, e->text_position, e->length, at > r.lead ? at - r.lead : 0);
    }
  }
  if (n > 0) {
    r.listener->audio(r.text, samples, n);
    r.samples += n;
  }
  return 0;
}

}  // namespace speech
