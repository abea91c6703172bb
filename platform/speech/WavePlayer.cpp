#include "platform/speech/WavePlayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "platform/speech/RetiredAudio.h"

Q_LOGGING_CATEGORY(lcWave, "vel.speech.wave")

namespace speech {

namespace {

// What is added to a sound's length before its player goes: the sound server's buffers still
// hold the end when the player has handed everything over.
constexpr int kTailMs = 2000;
// The rates and channel counts a sound may have: the sound library divides by a period that comes
// out as zero at a few samples a second, and the sound server takes at most 32 channels.
constexpr uint32_t kLowestRate = 1000;
constexpr uint32_t kHighestRate = 384000;
constexpr uint32_t kMostChannels = 32;
// The wave format tags of plain samples, of floating-point samples, and of a header that names
// its format further on.
constexpr uint32_t kPcm = 1;
constexpr uint32_t kFloat = 3;
constexpr uint32_t kExtensible = 0xFFFE;

uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// Where a wave file's sound is: its format, and where its samples start and how many bytes of
// them the file holds (whole frames only).
struct WaveSound {
  QAudioFormat format;
  qint64 start = 0;
  qint64 length = 0;
};

// The sample format of a wave file's format chunk, when the sound library plays it as it stands
// (8-bit, 16-bit and 32-bit samples, 32-bit floating point) and its frames are as large as its
// channels and sample size make them.
std::optional<QAudioFormat> formatOf(const QByteArray& chunk) {
  if (chunk.size() < 16) return std::nullopt;
  uint32_t tag = littleEndian(chunk, 0, 2);
  const uint32_t channels = littleEndian(chunk, 2, 2);
  const uint32_t rate = littleEndian(chunk, 4, 4);
  const uint32_t frameBytes = littleEndian(chunk, 12, 2);
  const uint32_t bits = littleEndian(chunk, 14, 2);
  if (tag == kExtensible && chunk.size() >= 26) tag = littleEndian(chunk, 24, 2);
  QAudioFormat::SampleFormat sample = QAudioFormat::Unknown;
  if (tag == kPcm && bits == 8) sample = QAudioFormat::UInt8;
  if (tag == kPcm && bits == 16) sample = QAudioFormat::Int16;
  if (tag == kPcm && bits == 32) sample = QAudioFormat::Int32;
  if (tag == kFloat && bits == 32) sample = QAudioFormat::Float;
  if (sample == QAudioFormat::Unknown || channels == 0 || channels > kMostChannels || rate < kLowestRate ||
      rate > kHighestRate || frameBytes != channels * bits / 8)
    return std::nullopt;
  QAudioFormat format;
  format.setSampleFormat(sample);
  format.setChannelCount(static_cast<int>(channels));
  format.setSampleRate(static_cast<int>(rate));
  return format;
}

// The sound of a RIFF wave file in a format formatOf takes; only its header is read. A last frame
// the file holds only part of (a file cut short) is left out: the sound library would refuse it
// and then hang.
std::optional<WaveSound> readWave(QFile& wave) {
  const QByteArray head = wave.read(12);
  if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return std::nullopt;
  std::optional<QAudioFormat> format;
  for (;;) {
    const QByteArray chunk = wave.read(8);
    if (chunk.size() < 8) return std::nullopt;
    const qint64 size = littleEndian(chunk, 4, 4);
    const qint64 body = wave.pos();
    if (chunk.startsWith("fmt ")) {
      format = formatOf(wave.read(std::min<qint64>(size, 64)));
      if (!format) return std::nullopt;
    } else if (chunk.startsWith("data")) {
      if (!format) return std::nullopt;
      qint64 length = std::max<qint64>(std::min(size, wave.size() - body), 0);
      length -= length % format->bytesPerFrame();
      if (length == 0) return std::nullopt;
      return WaveSound{*format, body, length};
    }
    if (!wave.seek(body + size + (size & 1))) return std::nullopt;
  }
}

// The samples of a wave file, read as the sound sink asks for them, whole frames at a time: only
// what is about to play is in memory, however long the sound. A file that turns out shorter than
// its header said ends where its last whole frame does.
class WaveSamples : public QIODevice {
 public:
  WaveSamples(std::unique_ptr<QFile> file, const WaveSound& sound, QObject* parent)
      : QIODevice(parent),
        m_file(std::move(file)),
        m_start(sound.start),
        m_length(sound.length),
        m_frameBytes(sound.format.bytesPerFrame()) {}

  bool open(OpenMode mode) override { return m_file->seek(m_start) && QIODevice::open(mode | Unbuffered); }
  qint64 size() const override { return m_length; }
  bool seek(qint64 at) override {
    return at >= 0 && at <= m_length && m_file->seek(m_start + at) && QIODevice::seek(at);
  }

 protected:
  qint64 readData(char* data, qint64 most) override {
    const qint64 wanted = std::min(most, m_length - pos());
    const qint64 asked = wanted - wanted % m_frameBytes;
    if (asked <= 0) return 0;
    qint64 read = m_file->read(data, asked);
    if (read < asked) {
      // The file ended early: its last whole frame is the sound's end.
      read = std::max<qint64>(read, 0);
      read -= read % m_frameBytes;
      m_length = pos() + read;
    }
    return read;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  std::unique_ptr<QFile> m_file;
  const qint64 m_start;
  qint64 m_length;
  const int m_frameBytes;
};

// One sound played to its end on the default output device, then gone. It ends with the program,
// playing or not.
class WavePlayer : public QObject {
 public:
  WavePlayer(std::unique_ptr<QFile> file, const WaveSound& sound, QObject* parent) : QObject(parent) {
    setObjectName(kWavePlayerName);
    const qint64 lengthMs = std::min<qint64>(sound.format.durationForBytes(sound.length) / 1000, 3600 * 1000);
    m_samples = new WaveSamples(std::move(file), sound, this);
    // Without a parent: the sink is let go through the application (see RetiredAudio.h).
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), sound.format);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      // Everything handed over: the end is still in the server's buffers. The sink goes idle too
      // when the server ran dry before the end (the program was held up on a busy machine): the
      // sound then plays on.
      if (state == QAudio::IdleState && m_samples->atEnd())
        QTimer::singleShot(kTailMs, this, [this] { finish(); });
      if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) finish();
    });
    m_quitting =
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { finish(); });
    if (!m_samples->open(QIODevice::ReadOnly)) {
      qCInfo(lcWave, "the sound cannot be played: its file cannot be read");
      finish();
      return;
    }
    m_sink->start(m_samples);
    if (m_sink->error() != QAudio::NoError) {
      qCInfo(lcWave, "the sound cannot be played: no output device takes it");
      finish();
      return;
    }
    // However the sound library reports (or fails to report) the end.
    QTimer::singleShot(static_cast<int>(lengthMs) + 2 * kTailMs, this, [this] { finish(); });
  }
  // The sink is stopped and cut off from the player before the samples it reads go, and is
  // deleted from the application's event loop: the sound library runs events while a sink is
  // destroyed, and none of them may reach the player that is going.
  ~WavePlayer() override {
    m_finished = true;
    disconnect(m_sink, nullptr, this, nullptr);
    disconnect(m_quitting);
    m_sink->stop();
    speech::deleteFromTheEventLoop(std::exchange(m_sink, nullptr));
  }

 private:
  // Stops the sound and lets the player go from the event loop: deleting a sink right after
  // stopping it can crash inside the sound library's callbacks.
  void finish() {
    if (m_finished) return;
    m_finished = true;
    m_sink->stop();
    deleteLater();
  }

  WaveSamples* m_samples = nullptr;
  QAudioSink* m_sink = nullptr;
  QMetaObject::Connection m_quitting;
  bool m_finished = false;
};

}  // namespace

bool playWaveFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (QCoreApplication::instance() == nullptr || !QFileInfo(file).isFile()) return false;
  auto wave = std::make_unique<QFile>(file);
  std::optional<WaveSound> sound;
  if (wave->open(QIODevice::ReadOnly)) sound = readWave(*wave);
  if (!sound) {
    qCInfo(lcWave, "%s is no wave file of a kind that can be played", path.c_str());
    return false;
  }
  new WavePlayer(std::move(wave), *sound, QCoreApplication::instance());
  return true;
}

}  // namespace speech
