// The microphone's loudness over Qt Multimedia.
#include "platform/speech/MicrophoneMeter.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/speech/RetiredAudio.h"
#include "platform/speech/XChantSR.h"

namespace speech {
namespace {

// Keeps the default input open for as long as the meter lives and turns each batch of recorded
// bytes into one percentage for m_level.
class MicrophoneMeter : public LevelMeter {
 public:
  MicrophoneMeter(const QAudioDevice& device, std::function<void(int)> level) : m_level(std::move(level)) {
    QAudioFormat format;
    // read() relies on this format: every sample is two bytes of signed 16-bit mono at 16 kHz.
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_source = std::make_unique<QAudioSource>(device, format);
    m_input = m_source->start();
    // When start() fails, m_input stays null, no read is ever connected, and open() reports false.
    if (m_input) QObject::connect(m_input, &QIODevice::readyRead, [this] { read(); });
  }
  // Deleting the source runs the event loop: it is left to the application's loop, with nothing
  // of this meter reached from it.
  ~MicrophoneMeter() override {
    // Stopped before it is handed off; release() gives the source to deleteFromTheEventLoop, so
    // the unique_ptr does not delete it here.
    m_source->stop();
    deleteFromTheEventLoop(m_source.release());
  }

  // Needs both a started input and a source without error.
  bool open() const { return m_input && m_source->error() == QAudio::NoError; }

 private:
  void read() {
    const QByteArray bytes = m_input->readAll();
    int peak = 0;
    // The bound at + 1 < size skips an odd trailing byte, so only whole samples are read.
    for (qsizetype at = 0; at + 1 < bytes.size(); at += 2) {
      int16_t sample = 0;
      std::memcpy(&sample, bytes.constData() + at, sizeof sample);
      // Widened to int before abs, so -32768 gives 32768 instead of staying out of int16_t range.
      peak = std::max(peak, std::abs(int(sample)));
    }
    // Percent of full scale, e.g. a peak of 16384 gives 16384 * 100 / 32768 = 50, and -32768 gives
    // 100; a read of fewer than two bytes reports nothing.
    if (bytes.size() >= 2) m_level(peak * 100 / 32768);
  }

  std::function<void(int)> m_level;
  std::unique_ptr<QAudioSource> m_source;
  QIODevice* m_input = nullptr;
};

}  // namespace

OpenedMeter openMicrophoneMeter(std::function<void(int percent)> level) {
  OpenedMeter opened;
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  // With no default input the result has no meter, an empty device and the reason from
  // noMicrophoneReason().
  if (device.isNull()) {
    opened.failure = noMicrophoneReason();
    return opened;
  }
  opened.device = device.description().toStdString();
  auto meter = std::make_unique<MicrophoneMeter>(device, std::move(level));
  // On failure the meter is destroyed on return, so its destructor stops the source and hands it
  // off.
  if (meter->open())
    opened.meter = std::move(meter);
  else
    opened.failure = "the sound server refused to record from it";
  return opened;
}

}  // namespace speech
