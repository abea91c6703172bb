#include "platform/speech/WavePlayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <optional>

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

// The sound of a wave file: its format and its samples, whole frames only.
struct WaveSound {
  QAudioFormat format;
  QByteArray samples;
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

// The sound of a RIFF wave file in a format formatOf takes. A last frame the file holds only part
// of (a file cut short) is left out: the sound library would refuse it and then hang.
std::optional<WaveSound> readWave(const QString& file) {
  QFile wave(file);
  if (!wave.open(QIODevice::ReadOnly)) return std::nullopt;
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
      QByteArray samples = wave.read(std::min(size, wave.size() - body));
      samples.truncate(samples.size() - samples.size() % format->bytesPerFrame());
      if (samples.isEmpty()) return std::nullopt;
      return WaveSound{*format, std::move(samples)};
    }
    if (!wave.seek(body + size + (size & 1))) return std::nullopt;
  }
}

// One sound played to its end on the default output device, then gone. It ends with the program,
// playing or not.
class WavePlayer : public QObject {
 public:
  WavePlayer(WaveSound sound, QObject* parent) : QObject(parent) {
    setObjectName(kWavePlayerName);
    const qint64 lengthMs =
        std::min<qint64>(sound.format.durationForBytes(sound.samples.size()) / 1000, 3600 * 1000);
    m_samples.setData(sound.samples);
    m_samples.open(QIODevice::ReadOnly);
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), sound.format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
      // Everything handed over: the end is still in the server's buffers.
      if (state == QAudio::IdleState) QTimer::singleShot(kTailMs, this, [this] { finish(); });
      if (state == QAudio::StoppedState && m_sink->error() != QAudio::NoError) finish();
    });
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { finish(); });
    m_sink->start(&m_samples);
    if (m_sink->error() != QAudio::NoError) {
      qCInfo(lcWave, "the sound cannot be played: no output device takes it");
      finish();
      return;
    }
    // However the sound library reports (or fails to report) the end.
    QTimer::singleShot(static_cast<int>(lengthMs) + 2 * kTailMs, this, [this] { finish(); });
  }
  // The sink goes before the samples it reads.
  ~WavePlayer() override { delete m_sink; }

 private:
  // Stops the sound and lets the player go from the event loop: deleting a sink right after
  // stopping it can crash inside the sound library's callbacks.
  void finish() {
    if (m_finished) return;
    m_finished = true;
    m_sink->stop();
    deleteLater();
  }

  QBuffer m_samples;
  QAudioSink* m_sink = nullptr;
  bool m_finished = false;
};

}  // namespace

bool playWaveFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (QCoreApplication::instance() == nullptr || !QFileInfo(file).isFile()) return false;
  std::optional<WaveSound> sound = readWave(file);
  if (!sound) {
    qCInfo(lcWave, "%s is no wave file of a kind that can be played", path.c_str());
    return false;
  }
  new WavePlayer(std::move(*sound), QCoreApplication::instance());
  return true;
}

}  // namespace speech
