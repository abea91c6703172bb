// The text-to-speech control over espeak-ng and Qt Multimedia.
#include "platform/speech/XChantTTS.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <utility>

#include "base/Encoding.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "platform/speech/RetiredAudio.h"

Q_LOGGING_CATEGORY(lcSpeech, "vel.speech")

namespace speech {
namespace {

constexpr const char* kProductName = "eSpeak NG";
constexpr int kFeedMs = 10;         // how often queued audio is offered while the server is full
constexpr int kSinkBufferMs = 200;  // audio held by the sound server ahead of playing
constexpr const char* kDefaultVoice = "gmw/en";

[[noreturn]] void badIndex() {
  throw vel::VelError(vel::kErrInvalidCall, "Invalid procedure call or argument");
}

}  // namespace

XChantTTS::XChantTTS(QObject* parent) : QObject(parent), m_engine(*this) {
  m_feedTimer.setInterval(kFeedMs);
  connect(&m_feedTimer, &QTimer::timeout, this, &XChantTTS::feed);
  m_drainTimer.setSingleShot(true);
  connect(&m_drainTimer, &QTimer::timeout, this, &XChantTTS::drained);
}

// Whatever is under way (a text starting, playing or ending), the control goes without a word:
// synthesis, timers and the text end without an event, and its sink is stopped and left to the
// application's event loop to delete. So no event loop runs while it, or whoever is destroying
// it, is half gone, and the events it had posted go with it unseen.
XChantTTS::~XChantTTS() {
  waitForConnection();
  m_engine.stop();
  endText(false);
  closeSink();
}

int XChantTTS::GetResourceCount(int resource) {
  switch (resource) {
    case CSREngine:
    case CSRSpeaker:
      return int(m_engine.voices().size());
    case CSREvent:
      return int(m_events.size());
    default:
      return 0;
  }
}

ChantResource XChantTTS::GetResource(int resource, int index) {
  if (resource == CSREvent) {
    if (index < 0 || size_t(index) >= m_events.size()) badIndex();
    return m_events[size_t(index)];
  }
  const auto& voices = m_engine.voices();
  if ((resource != CSREngine && resource != CSRSpeaker) || index < 0 || size_t(index) >= voices.size()) {
    badIndex();
  }
  const EspeakEngine::Voice& v = voices[size_t(index)];
  ChantResource r;
  r.Engine = r.Speaker = vel::utf8ToCp1252(v.name);
  r.EngineID = "{eSpeakNG:" + v.identifier + "}";
  r.ProductName = kProductName;
  r.Language = v.language;
  r.Gender = v.gender;
  // The voices raise the same word and audio events as the speech interface the faces' lip sync
  // was made for: the 2-D face's mouth and a package character's mouth follow them.
  r.API = CESAPI4TTS;
  r.Features = CEFWordPositions | CEFMouthPositions;
  return r;
}

void XChantTTS::RemoveResource(int resource, int index) {
  if (resource == CSREvent && index >= 0 && size_t(index) < m_events.size()) {
    m_events.erase(m_events.begin() + index);
  }
}

void XChantTTS::RegisterCallback(int callback) {
  if (callback >= 0 && size_t(callback) < m_registered.size()) m_registered[size_t(callback)] = true;
}

const EspeakEngine::Voice* XChantTTS::findVoice(const std::string& name) {
  const auto& voices = m_engine.voices();
  const std::string utf8 = vel::cp1252ToUtf8(name);
  for (auto match :
       {+[](const EspeakEngine::Voice&v, const std::string&n) { return v.name == n; },
        +[](const EspeakEngine::Voice&v, const std::string&n) { return vel::equalsNoCase(v.name, n); },
        +[](const EspeakEngine::Voice&v, const std::string&n) {
          return v.identifier == n || "{eSpeakNG:" + v.identifier + "}" == n;
        }}) {
    for (const auto& v : voices) {
      if (match(v, utf8)) return &v;
    }
  }
  return nullptr;
}

std::string XChantTTS::GetStringProperty(int property) {
  if (m_voiceId.empty()) SetStringProperty(CSPEngine, kDefaultVoice);
  if (property == CSPEngine) return m_voiceName;
  if (property == CSPEngineID) return m_voiceId.empty() ? "" : "{eSpeakNG:" + m_voiceId + "}";
  return {};
}

void XChantTTS::SetStringProperty(int property, const std::string& value) {
  if (property != CSPEngine && property != CSPEngineID) return;
  const EspeakEngine::Voice* v = findVoice(value);
  if (!v && m_voiceId.empty()) v = findVoice(kDefaultVoice);
  if (!v) {
    if (!value.empty())
      qCInfo(lcSpeech) << "no voice named" << value.c_str() << "- keeping" << m_voiceName.c_str();
    return;
  }
  m_voiceName = vel::utf8ToCp1252(v->name);
  m_voiceId = v->identifier;
  m_engine.setVoice(v->identifier);
}

// Opens the stream to the sound server when none is open, so the answer is what the server says
// now; the open stream then carries the next text without delay.
std::string XChantTTS::silentReason() {
  if (!m_engine.ready()) return m_engine.error();
  if (m_device && m_sink->state() != QAudio::StoppedState) return {};
  closeSink();
  waitForConnection();
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    return "no sound output device: no sound server (PulseAudio or PipeWire) is running";
  }
  if (!openSink()) return "the sound server refused the audio stream: no sound server is running";
  return {};
}

// The stream to the sound server and the voice of the first text, ready before it comes. The
// connection is made on a thread of its own, so the windows go on meanwhile; the stream is then
// opened from the event loop.
void XChantTTS::prepareOutput() {
  if (m_voiceId.empty()) SetStringProperty(CSPEngine, kDefaultVoice);
  if (m_connecting || m_device) return;
  const int rate = m_engine.sampleRate();
  // A QThread: the multimedia back end starts timers on the thread that opens a stream.
  m_connecting.reset(QThread::create([this, rate] {
    // The multimedia back end connects to the server with its first device query, and a stream
    // opened and closed here makes it ready for streams of this format.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) {
      QAudioFormat format;
      format.setSampleRate(rate);
      format.setChannelCount(1);
      format.setSampleFormat(QAudioFormat::Int16);
      QAudioSink sink(device, format);
      sink.start();
      sink.stop();
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
          waitForConnection();
          if (m_device) return;
          const std::string reason = silentReason();
          if (!reason.empty()) qCInfo(lcSpeech) << "no sound yet:" << reason.c_str();
        },
        Qt::QueuedConnection);
  }));
  m_connecting->start();
}

// GUI thread: the connection made at start-up is complete before a stream is opened.
void XChantTTS::waitForConnection() {
  if (!m_connecting) return;
  m_connecting->wait();
  m_connecting.reset();
}

void XChantTTS::StartPlayback(const std::string& text) {
  StopPlayback();
  const std::string reason = silentReason();
  if (!reason.empty()) {
    qCInfo(lcSpeech) << "not speaking:" << reason.c_str();
    return;
  }
  if (m_voiceId.empty()) SetStringProperty(CSPEngine, kDefaultVoice);
  m_text = m_engine.speak(vel::cp1252ToUtf8(text));
}

void XChantTTS::StopPlayback() {
  m_engine.cancel();
  {
    std::lock_guard lock(m_mutex);
    restartIncoming(0);
  }
  if (m_text == 0) return;
  closeSink();  // drops what the server still holds of the text
  endText(m_started);
}

// Synthesis thread: keeps what was made for the GUI thread to take.
void XChantTTS::audio(uint64_t text, const int16_t* samples, size_t count) {
  std::lock_guard lock(m_mutex);
  if (text != m_incomingText) restartIncoming(text);
  const auto* bytes = reinterpret_cast<const char*>(samples);
  m_incoming.insert(m_incoming.end(), bytes, bytes + count * sizeof(int16_t));
  wakeFeeder();
}

void XChantTTS::word(uint64_t text, long position, long length, uint64_t sample) {
  std::lock_guard lock(m_mutex);
  if (text != m_incomingText) restartIncoming(text);
  m_incomingWords.push_back({sample * sizeof(int16_t), position, length});
}

void XChantTTS::finished(uint64_t text) {
  std::lock_guard lock(m_mutex);
  if (text != m_incomingText) restartIncoming(text);
  m_incomingDone = true;
  wakeFeeder();
}

// Called with m_mutex held: drops what was kept and keeps what comes for `text` from now on.
void XChantTTS::restartIncoming(uint64_t text) {
  m_incoming.clear();
  m_incomingWords.clear();
  m_incomingDone = false;
  m_incomingText = text;
}

// Called with m_mutex held: one queued feed at a time.
void XChantTTS::wakeFeeder() {
  if (m_feedPosted) return;
  m_feedPosted = true;
  QMetaObject::invokeMethod(
      this, [this] { feed(); }, Qt::QueuedConnection);
}

// GUI thread: moves what the synthesis made for the current text into the play queue.
void XChantTTS::takeSynthesised() {
  std::lock_guard lock(m_mutex);
  m_feedPosted = false;
  if (m_text == 0 || m_incomingText != m_text) return;
  if (m_queueStart > 0 && m_queueStart * 2 >= m_queue.size()) {
    m_queue.erase(m_queue.begin(), m_queue.begin() + std::ptrdiff_t(m_queueStart));
    m_queueStart = 0;
  }
  m_queue.insert(m_queue.end(), m_incoming.begin(), m_incoming.end());
  m_incoming.clear();
  m_words.insert(m_words.end(), m_incomingWords.begin(), m_incomingWords.end());
  m_incomingWords.clear();
  m_synthesisDone = m_incomingDone;
}

void XChantTTS::feed() {
  takeSynthesised();
  if (m_text == 0) return;
  if (!m_device || m_sink->state() == QAudio::StoppedState) {  // the server went away
    closeSink();
    endText(m_started);
    return;
  }
  writeAudio();
  passWords();
  if (m_queueStart < m_queue.size()) {
    if (!m_feedTimer.isActive()) m_feedTimer.start();
    return;
  }
  m_feedTimer.stop();
  if (m_synthesisDone && !m_drainTimer.isActive()) {
    // What the server still holds plays out before the text counts as spoken.
    const qint64 held = m_device ? std::max<qint64>(0, m_sink->bufferSize() - m_sink->bytesFree()) : 0;
    const int bytesPerMs = std::max(1, m_engine.sampleRate() * 2 / 1000);
    m_drainTimer.start(int(held / bytesPerMs) + kFeedMs);
  }
}

// A sink per stretch of playing: a started sink carries texts one after another, and stopping
// it (to drop what the server still holds) retires it. A retired sink is deleted from the event
// loop, as deleting one right after stopping it can crash inside the sound library's callbacks,
// and deleting one runs the event loop; a sink stopped and started again may be left with almost
// no room.
bool XChantTTS::openSink() {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(m_engine.sampleRate());
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::Int16);
  m_sink = new QAudioSink(device, format);  // no parent: see deleteFromTheEventLoop
  m_sink->setBufferSize(m_engine.sampleRate() * 2 * kSinkBufferMs / 1000);
  m_device = m_sink->start();
  if (!m_device || m_sink->error() != QAudio::NoError) {
    closeSink();
    return false;
  }
  return true;
}

// The sink is let go before it is stopped: stopping lets events run, and a feed that ran then must
// find no sink to write to.
void XChantTTS::closeSink() {
  QAudioSink* sink = std::exchange(m_sink, nullptr);
  m_device = nullptr;
  if (!sink) return;
  sink->stop();
  deleteFromTheEventLoop(sink);
}

// Hands as much queued audio to the server as it takes now. The first piece is the audio start.
void XChantTTS::writeAudio() {
  while (m_queueStart < m_queue.size()) {
    const qint64 room = m_sink->bytesFree() & ~qint64(1);
    if (room <= 0) break;
    const qint64 n = std::min<qint64>(room, qint64(m_queue.size() - m_queueStart));
    const qint64 written = m_device->write(m_queue.data() + m_queueStart, n);
    if (written <= 0) break;
    if (!m_started) {
      m_started = true;
      m_firstAudio = std::chrono::steady_clock::now();
      raise(CCDAudioStart);
    }
    m_queueStart += size_t(written);
    m_written += uint64_t(written);
  }
}

void XChantTTS::passWords() {
  while (!m_words.empty() && m_words.front().byte <= m_written) {
    raise(CCDWordPosition, m_words.front().position, m_words.front().length);
    m_words.pop_front();
  }
}

// The server has played what it was given: the text has been spoken.
void XChantTTS::drained() {
  if (m_text == 0 || m_queueStart < m_queue.size()) return;
  if (!m_started) raise(CCDAudioStart);  // a text without sound still starts and stops
  m_started = true;
  endText(true);
}

void XChantTTS::endText(bool raiseStop) {
  m_feedTimer.stop();
  m_drainTimer.stop();
  m_text = 0;
  m_queue.clear();
  m_queue.shrink_to_fit();
  m_queueStart = 0;
  m_words.clear();
  m_written = 0;
  m_synthesisDone = false;
  m_started = false;
  if (raiseStop) raise(CCDAudioStop);
}

void XChantTTS::raise(int callback, long position, long length) {
  if (size_t(callback) >= m_registered.size() || !m_registered[size_t(callback)]) return;
  ChantResource event;
  event.ChantCallback = callback;
  event.TextPosition = position;
  event.TextLength = length;
  m_events.push_back(event);
  QMetaObject::invokeMethod(
      this, [this] { emit HasEvent(); }, Qt::QueuedConnection);
}

}  // namespace speech
