// Wave files played through a private sound server.
#include "platform/speech/WavePlayer.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <string>

#include "tests/support/CoreApplication.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TempDir.h"

using testing_support::PulseAudioServer;

namespace {

// A RIFF wave file of `seconds` of a 440 Hz tone, 16-bit mono at 22,050 Hz.
std::string toneWave(double seconds) {
  const uint32_t rate = 22050;
  const auto count = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < count; ++i) {
    const auto sample = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / rate));
    data += static_cast<char>(sample & 0xff);
    data += static_cast<char>((sample >> 8) & 0xff);
  }
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
         u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" + u32(static_cast<uint32_t>(data.size())) +
         data;
}

TEST(WavePlayer, AWaveFileIsHeardAndAMissingOneRefused) {
  testing_support::coreApplication();
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::TempDir dir;
  EXPECT_FALSE(speech::playWaveFile((dir / "missing.wav").string()));
  EXPECT_FALSE(speech::playWaveFile(dir.path().string()));

  auto recording = server.record();
  ASSERT_TRUE(recording);
  ASSERT_TRUE(speech::playWaveFile(dir.write("tone.wav", toneWave(1.0)).string()));
  // The call returned at once; the whole second of sound plays meanwhile, and the player goes.
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return QCoreApplication::instance()->findChild<QObject*>(speech::kWavePlayerName) == nullptr; },
      20000));
  EXPECT_GT(testing_support::loudSamples(recording->stop()), 12000u);
}

}  // namespace
