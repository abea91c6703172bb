#include "platform/speech/WavePlayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>

namespace speech {

namespace {

// What is added to a sound's length before its player goes: the sound server's buffers still
// hold the end when the player has handed everything over.
constexpr int kTailMs = 2000;

uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The length of a RIFF wave file's sound in milliseconds, from its format and data chunks; 0 when
// the header does not say.
int64_t waveLengthMs(const QString& file) {
  QFile wave(file);
  if (!wave.open(QIODevice::ReadOnly)) return 0;
  const QByteArray head = wave.read(4096);
  if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return 0;
  uint32_t byteRate = 0;
  for (qsizetype at = 12; at + 8 <= head.size();) {
    const QByteArray id = head.mid(at, 4);
    const uint32_t size = littleEndian(head, at + 4, 4);
    if (id == "fmt " && at + 20 <= head.size()) byteRate = littleEndian(head, at + 16, 4);
    if (id == "data") return byteRate == 0 ? 0 : static_cast<int64_t>(size) * 1000 / byteRate;
    at += 8 + static_cast<qsizetype>(size) + (size & 1);
  }
  return 0;
}

}  // namespace

bool playWaveFile(const std::string& path) {
  const QString file = QString::fromStdString(path);
  if (QCoreApplication::instance() == nullptr || !QFileInfo(file).isFile()) return false;
  auto* effect = new QSoundEffect(QCoreApplication::instance());
  effect->setObjectName(kWavePlayerName);
  // The effect still says it is playing once its one play has ended, so it goes when the sound's
  // length has passed since it was loaded and began (counted from the moment it has handed
  // everything over, for a file whose header does not say).
  const int64_t length = std::min<int64_t>(waveLengthMs(file), 3600 * 1000);
  QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect, length] {
    if (effect->status() == QSoundEffect::Error) effect->deleteLater();
    if (effect->status() == QSoundEffect::Ready && length > 0)
      QTimer::singleShot(static_cast<int>(length) + kTailMs, effect, &QObject::deleteLater);
  });
  if (length == 0) {
    QObject::connect(effect, &QSoundEffect::loopsRemainingChanged, effect, [effect] {
      if (effect->loopsRemaining() == 0) QTimer::singleShot(kTailMs * 3, effect, &QObject::deleteLater);
    });
  }
  effect->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
  effect->play();
  return true;
}

}  // namespace speech
