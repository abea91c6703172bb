// Wave files played through a private sound server.
#include "platform/speech/WavePlayer.h"

#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CoreApplication.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TempDir.h"

using testing_support::PulseAudioServer;

namespace {

// A RIFF wave file of `seconds` of a 440 Hz tone, 16-bit at 22,050 Hz, the same on every channel,
// with `extra` after the samples in its data chunk (counted in its size).
std::string toneWave(double seconds, uint16_t channels = 1, const std::string& extra = "") {
  const uint32_t rate = 22050;
  const auto count = static_cast<uint32_t>(seconds * rate);
  std::string data;
  for (uint32_t i = 0; i < count; ++i) {
    const auto sample = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / rate));
    for (uint16_t c = 0; c < channels; ++c) {
      data += static_cast<char>(sample & 0xff);
      data += static_cast<char>((sample >> 8) & 0xff);
    }
  }
  data += extra;
  auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  const auto frame = static_cast<uint16_t>(2 * channels);
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) +
         u16(channels) + u32(rate) + u32(rate * frame) + u16(frame) + u16(16) + "data" +
         u32(static_cast<uint32_t>(data.size())) + data;
}

bool playersGone() {
  return QCoreApplication::instance()->findChild<QObject*>(speech::kWavePlayerName) == nullptr;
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
  EXPECT_TRUE(QTest::qWaitFor(playersGone, 20000));
  EXPECT_GT(testing_support::loudSamples(recording->stop()), 12000u);
}

// Sounds whose last frame the file holds only in part (a stereo file cut short) are heard, their
// whole frames played; players still playing when the program quits end with it; and the program
// then ends (the sound library, handed such a frame, refused it and hung the program's end).
TEST(WavePlayer, SoundsCutShortArePlayedAndTheProgramEndsWhilePlaying) {
  if (testing_support::rerunInOwnProcess(120)) return;
  testing_support::coreApplication();
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::TempDir dir;
  auto recording = server.record();
  ASSERT_TRUE(recording);
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(speech::playWaveFile(
        dir.write("cut" + std::to_string(i) + ".wav", toneWave(0.5, 2, std::string(2, '\x10'))).string()));
  EXPECT_TRUE(QTest::qWaitFor(playersGone, 30000));
  EXPECT_GT(testing_support::loudSamples(recording->stop()), 6000u);

  // Four more, long ones, still playing when the program's event loop ends.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(speech::playWaveFile(
        dir.write("long" + std::to_string(i) + ".wav", toneWave(20.0, 2, std::string(2, '\x10'))).string()));
  QTimer::singleShot(500, QCoreApplication::instance(), &QCoreApplication::quit);
  QCoreApplication::exec();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(playersGone());
}

// Files that are no wave files the player takes are refused at once rather than handed to the
// sound library: a rate of one sample a second (which made the sound library divide by zero), a
// frame size that does not match the channels, a compressed format, no data.
TEST(WavePlayer, UnplayableFormatsAreRefused) {
  testing_support::coreApplication();
  testing_support::TempDir dir;
  std::string oneHertz = toneWave(0.1);
  oneHertz.replace(24, 4, std::string("\x01\0\0\0", 4));
  std::string oddFrame = toneWave(0.1);
  oddFrame[32] = 3;
  std::string compressed = toneWave(0.1);
  compressed[20] = 2;  // ADPCM
  std::string empty = toneWave(0);
  for (const auto& [name, content] :
       std::vector<std::pair<std::string, std::string>>{{"onehertz.wav", oneHertz},
                                                        {"oddframe.wav", oddFrame},
                                                        {"adpcm.wav", compressed},
                                                        {"empty.wav", empty},
                                                        {"text.wav", "not a wave file"}}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(speech::playWaveFile(dir.write(name, content).string()));
  }
  EXPECT_TRUE(playersGone());
}

}  // namespace
