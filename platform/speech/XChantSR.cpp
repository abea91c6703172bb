// The speech-recognition control over pocketsphinx and Qt Multimedia.
#include "platform/speech/XChantSR.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QLoggingCategory>
#include <QMediaDevices>

#include <optional>

#include "base/VelError.h"
#include "platform/speech/SphinxDecoder.h"

// Failures of speech input are logged under this category as warnings by listenerFailed.
Q_LOGGING_CATEGORY(lcRecognition, "vel.recognition")

namespace speech {
namespace {

constexpr const char* kProductName = "PocketSphinx";
// chooseEngine takes the engine of this name when it is installed, else the first one engines()
// lists.
constexpr const char* kPreferredEngine = "PocketSphinx en-us";
// Sound the server holds for us before we read it: small, so the end of speech is heard soon, yet
// enough that a busy moment of this process loses none.
constexpr int kSourceBufferBytes = SphinxDecoder::kSampleRate * 2 / 20;  // 50 ms

// Every invalid index, unknown kind, unknown name or undefined resource ends here, as a
// vel::VelError with kErrInvalidCall.
[[noreturn]] void badCall() {
  throw vel::VelError(vel::kErrInvalidCall, "Invalid procedure call or argument");
}

}  // namespace

// What the worker heard, for the GUI thread.
struct XChantSR::Heard {
  // The session current when the sound was read; deliver drops the event once listening has
  // stopped or restarted since.
  unsigned session;
  SphinxDecoder::Event event;
};

// Lives on the control's worker thread: the audio source and the decoder.
class XChantSR::Listener : public QObject {
 public:
  // Calls back to the control only through queued invocations, so the control's state is touched
  // on its own thread alone.
  explicit Listener(XChantSR& control) : m_control(control) {}
  ~Listener() override { stop(); }

  // Loads the decoder when the engine or speaker changed, then opens the microphone.
  void start(unsigned session, const RecognitionEngine& engine, const std::filesystem::path& profile,
             const QAudioDevice& device) {
    // Closes any earlier microphone and resets the decoder before the new session's number is
    // taken.
    stop();
    m_session = session;
    try {
      // The decoder is only rebuilt when the engine name or profile changed. Resetting first frees
      // the old model before the new one loads; if loading throws, m_decoder stays null and the
      // next start tries again.
      if (!m_decoder || engine.name != m_engineName || profile != m_profile) {
        m_decoder.reset();
        m_decoder = std::make_unique<SphinxDecoder>(engine, profile);
        m_engineName = engine.name;
        m_profile = profile;
      }
    } catch (const vel::VelError& e) {
      return failed(e.what());
    }
    // A null device means the server has no default input.
    if (device.isNull()) return failed(noMicrophoneReason());
    QAudioFormat format;
    format.setSampleRate(SphinxDecoder::kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_source = new QAudioSource(device, format, this);
    // With the 16 kHz mono 16-bit format: 16000 * 2 / 20 = 1600 bytes, 800 samples, 50 ms.
    m_source->setBufferSize(kSourceBufferBytes);
    m_input = m_source->start();
    if (!m_input || m_source->error() != QAudio::NoError) {
      return failed("the sound server refused to record from " + device.description().toStdString());
    }
    connect(m_input, &QIODevice::readyRead, this, &Listener::read);
    // The control only marks the microphone open if this session is still the current one when the
    // call arrives.
    QMetaObject::invokeMethod(
        &m_control, [control = &m_control, session] { control->microphoneOpened(session); },
        Qt::QueuedConnection);
    connect(m_source, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
      // A stop with an error means the server went away; stop() disconnects first, so its own stop
      // does not get here.
      if (state == QAudio::StoppedState && m_source && m_source->error() != QAudio::NoError)
        failed("the microphone stopped: the sound server went away");
    });
  }

  // Disconnecting before stop() keeps the source's own StoppedState from calling failed. The
  // decoder is reset but kept, so a restart with the same engine and profile skips loading.
  void stop() {
    if (m_source) {
      m_source->disconnect(this);
      m_source->stop();
      delete m_source;
      m_source = nullptr;
      m_input = nullptr;
    }
    if (m_decoder) m_decoder->reset();
  }

 private:
  // Two bytes per 16-bit sample. The session is copied at read time so each decoded event carries
  // the session it was heard in.
  void read() {
    if (!m_input) return;
    const QByteArray bytes = m_input->readAll();
    const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
    const unsigned session = m_session;
    m_decoder->process(samples, size_t(bytes.size()) / 2, [this, session](const SphinxDecoder::Event& e) {
      QMetaObject::invokeMethod(
          &m_control, [control = &m_control, heard = Heard{session, e}] { control->deliver(heard); },
          Qt::QueuedConnection);
    });
  }

  // Stops first, then queues the reason with the session it belongs to; the control ignores it if
  // that session has passed.
  void failed(const std::string& reason) {
    stop();
    QMetaObject::invokeMethod(
        &m_control,
        [control = &m_control, session = m_session, reason] { control->listenerFailed(session, reason); },
        Qt::QueuedConnection);
  }

  XChantSR& m_control;
  unsigned m_session = 0;
  std::unique_ptr<SphinxDecoder> m_decoder;
  // The engine and profile the loaded decoder was made for.
  std::string m_engineName;
  std::filesystem::path m_profile;
  QAudioSource* m_source = nullptr;
  QIODevice* m_input = nullptr;
};

// An output device present means a sound server runs, so the missing part is a recording device.
std::string noMicrophoneReason() {
  // A server that plays sound runs all the same: it has no recording device to offer.
  if (!QMediaDevices::defaultAudioOutput().isNull())
    return std::string(kNoMicrophone) + ": the sound server offers no recording device";
  return std::string(kNoMicrophone) + ": no sound server (PulseAudio or PipeWire) is running";
}

XChantSR::XChantSR(QObject* parent) : QObject(parent) {
  m_thread.setObjectName("recognition");
  // Made without a parent so it can move to m_thread; the destructor deletes it there.
  m_listener = new Listener(*this);
  m_listener->moveToThread(&m_thread);
  m_thread.start();
}

// The blocking call waits until the listener and its audio source are destroyed on their own
// thread before that thread quits.
XChantSR::~XChantSR() {
  QMetaObject::invokeMethod(
      m_listener, [listener = m_listener] { delete listener; }, Qt::BlockingQueuedConnection);
  m_thread.quit();
  m_thread.wait();
}

const std::vector<RecognitionEngine>& XChantSR::engines() {
  // Engines are looked up once and cached for the control's life.
  if (!m_enginesRead) {
    m_engines = recognitionEngines();
    m_enginesRead = true;
  }
  return m_engines;
}

// Without a choice the control takes the US English model, or else the first one installed.
void XChantSR::chooseEngine() {
  if (!m_engine.name.empty()) return;
  for (const auto& e : engines()) {
    // No break: with duplicate names the last match wins.
    if (e.name == kPreferredEngine) m_engine = e;
  }
  if (m_engine.name.empty() && !engines().empty()) m_engine = engines().front();
}

int XChantSR::GetResourceCount(int resource) {
  switch (resource) {
    case CSREngine:
      return int(engines().size());
    case CSRSpeaker:
      chooseEngine();
      // Speakers are those of the chosen engine, choosing one first if none is.
      return int(recognitionSpeakers(m_engine.name).size());
    case CSREvent:
      return int(m_events.size());
    default:
      return 0;
  }
}

ChantResource XChantSR::GetResource(int resource, int index) {
  if (index < 0) badCall();
  const auto at = size_t(index);
  ChantResource r;
  if (resource == CSREvent) {
    if (at >= m_events.size()) badCall();
    return m_events[at];
  }
  if (resource == CSREngine) {
    if (at >= engines().size()) badCall();
    r.Engine = engines()[at].name;
    // For example "{PocketSphinx:" followed by the acoustic model's path and "}".
    r.EngineID = "{PocketSphinx:" + engines()[at].acousticModel.string() + "}";
    r.ProductName = kProductName;
    return r;
  }
  if (resource == CSRSpeaker) {
    chooseEngine();
    const auto speakers = recognitionSpeakers(m_engine.name);
    if (at >= speakers.size()) badCall();
    r.Speaker = speakers[at];
    r.Engine = m_engine.name;
    return r;
  }
  badCall();
}

// Events are kept oldest first, so index 0 is the oldest; an index out of range is ignored.
void XChantSR::RemoveResource(int resource, int index) {
  if (resource == CSREvent && index >= 0 && size_t(index) < m_events.size())
    m_events.erase(m_events.begin() + index);
}

void XChantSR::RegisterCallback(int callback) {
  // Kinds outside 0 to 63 are ignored; raise only queues events of registered kinds.
  if (callback >= 0 && size_t(callback) < m_registered.size()) m_registered[size_t(callback)] = true;
}

void XChantSR::SetStringProperty(int property, const std::string& value) {
  if (property == CSPEngine) {
    const RecognitionEngine* found = nullptr;
    for (const auto& e : engines()) {
      if (e.name == value) found = &e;
    }
    if (!found) badCall();
    if (found->name == m_engine.name) return;
    // The speaker's profile stays chosen when the new engine has a profile of that speaker too.
    const auto speakers = recognitionSpeakers(found->name);
    // A speaker the new engine has no profile for falls back to kDefaultSpeaker.
    if (std::find(speakers.begin(), speakers.end(), m_speaker) == speakers.end()) m_speaker = kDefaultSpeaker;
    m_engine = *found;
  } else if (property == CSPSpeaker) {
    chooseEngine();
    const auto speakers = recognitionSpeakers(m_engine.name);
    if (std::find(speakers.begin(), speakers.end(), value) == speakers.end()) badCall();
    if (value == m_speaker) return;
    m_speaker = value;
  } else {
    badCall();
  }
  // A change while listening restarts it: with m_listening false, updateListening sees wanted true
  // differ, bumps the session and starts the listener with the new engine or speaker.
  if (m_listening) {
    m_listening = false;
    updateListening();
  }
}

std::string XChantSR::GetStringProperty(int property) {
  chooseEngine();
  if (property == CSPEngine) return m_engine.name;
  if (property == CSPSpeaker) return m_engine.name.empty() ? "" : m_speaker;
  return {};
}

long XChantSR::DefineResource(int resource, const std::string& descriptor) {
  // Only a dictation vocabulary described as "text" is accepted; ids count up from 1 and start
  // disabled.
  if (resource != CSRDictationVocab || descriptor != "text") badCall();
  const long id = m_nextResource++;
  m_dictation[id] = false;
  return id;
}

void XChantSR::EnableResource(int resource, long id) {
  // An id never defined throws rather than being created.
  if (resource != CSRDictationVocab || !m_dictation.count(id)) badCall();
  m_dictation[id] = true;
  updateListening();
}

void XChantSR::DisableResource(int resource, long id) {
  if (resource != CSRDictationVocab || !m_dictation.count(id)) badCall();
  m_dictation[id] = false;
  updateListening();
}

// Listens while any dictation resource is enabled.
void XChantSR::updateListening() {
  // Listening is wanted while any dictation resource is enabled; two enabled, one disabled, still
  // listens.
  bool wanted = false;
  for (const auto& [id, on] : m_dictation) wanted = wanted || on;
  if (wanted == m_listening) return;
  m_listening = wanted;
  // Each change starts a new session and drops pending events, so nothing heard before it is
  // reported after.
  m_open = false;
  ++m_session;
  m_events.clear();
  if (!wanted) {
    QMetaObject::invokeMethod(
        m_listener, [l = m_listener] { l->stop(); }, Qt::QueuedConnection);
    return;
  }
  chooseEngine();
  if (m_engine.name.empty()) {
    const std::string reason =
        "no speech recognition engine is installed (Debian package pocketsphinx-en-us)";
    // Queued to itself so this failure arrives later, like a listener's, and under the same
    // session.
    QMetaObject::invokeMethod(
        this, [this, s = m_session, reason] { listenerFailed(s, reason); }, Qt::QueuedConnection);
    return;
  }
  // The sound server's devices are asked for here: the multimedia back end answers on this thread.
  QMetaObject::invokeMethod(
      m_listener,
      [l = m_listener, s = m_session, e = m_engine, p = speakerProfile(m_engine, m_speaker),
       d = QMediaDevices::defaultAudioInput()] { l->start(s, e, p, d); },
      Qt::QueuedConnection);
}

void XChantSR::microphoneOpened(unsigned session) {
  if (session == m_session && m_listening) m_open = true;
}

void XChantSR::listenerFailed(unsigned session, const std::string& reason) {
  // All dictation resources are disabled, so the caller must enable one again to listen; the
  // session bump drops the listener's late events.
  if (session != m_session || !m_listening) return;
  qCWarning(lcRecognition) << "speech input stopped:" << reason.c_str();
  for (auto& [id, on] : m_dictation) on = false;
  m_listening = false;
  m_open = false;
  ++m_session;
  if (HasFailed) HasFailed(reason);
}

// An utterance's phrase is raised once: as a phrase when that is asked for, else as text.
void XChantSR::deliver(const Heard& heard) {
  if (heard.session != m_session || !m_listening) return;
  const SphinxDecoder::Event& e = heard.event;
  ChantResource r;
  switch (e.kind) {
    case SphinxDecoder::Event::UtteranceBegin:
      r.ChantCallback = CCSRUtteranceBegin;
      break;
    case SphinxDecoder::Event::Level:
      r.ChantCallback = CCSRAudioLevel;
      r.Level = e.level;
      break;
    case SphinxDecoder::Event::Hypothesis:
      r.ChantCallback = CCSRHasPhraseHypothesis;
      r.Phrase = e.text;
      break;
    case SphinxDecoder::Event::Phrase:
      // Without CCSRHasPhrase registered a finished phrase comes as CCSRHasText, with Phrase and
      // Text both set.
      r.ChantCallback = m_registered[CCSRHasPhrase] ? CCSRHasPhrase : CCSRHasText;
      r.Phrase = r.Text = e.text;
      break;
  }
  raise(std::move(r));
}

void XChantSR::raise(ChantResource event) {
  // Kinds not registered are dropped; HasEvent is only called after the event is queued, so
  // GetResource(CSREvent, 0) finds it.
  if (!m_registered[size_t(event.ChantCallback)]) return;
  m_events.push_back(std::move(event));
  if (HasEvent) HasEvent();
}

}  // namespace speech
