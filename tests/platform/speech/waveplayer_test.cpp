// Wave files played through a private sound server.
#include "platform/speech/WavePlayer.h"

#include <QTest>
#include <QTimer>

#include <QFile>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/CoreApplication.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TempDir.h"

using testing_support::PulseAudioServer;

namespace {

std::string u32(uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}
std::string u16(uint16_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
}

// How a wave file's header describes its samples: a plain format chunk, or an extensible one that
// names the format further on; and the size its data chunk claims (0: the size it has).
struct Header {
  bool extensible = false;
  uint32_t claimedData = 0;
};

// A RIFF wave file of `seconds` of a 440 Hz tone, 16-bit at 22,050 Hz, the same on every channel,
// with `extra` after the samples in its data chunk (counted in its size).
std::string toneWave(double seconds, uint16_t channels = 1, const std::string& extra = "",
                     Header header = {}) {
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
  const auto frame = static_cast<uint16_t>(2 * channels);
  std::string format = u16(header.extensible ? 0xFFFE : 1) + u16(channels) + u32(rate) + u32(rate * frame) +
                       u16(frame) + u16(16);
  // The extension: its size, the valid bits, the channel mask, and the format's tag (plain samples)
  // at the start of its identifier.
  if (header.extensible)
    format += u16(22) + u16(16) + u32(channels == 1 ? 0x4 : 0x3) + u16(1) +
              std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
  const uint32_t claimed = header.claimedData ? header.claimedData : static_cast<uint32_t>(data.size());
  const std::string chunks =
      "fmt " + u32(static_cast<uint32_t>(format.size())) + format + "data" + u32(claimed);
  return "RIFF" + u32(static_cast<uint32_t>(4 + chunks.size()) + claimed) + "WAVE" + chunks + data;
}

// What a recording (at 16,000 samples a second) holds of a tone: how long it sounds, in seconds,
// counted in loud hundredths of a second (a gap where the server ran short on a busy machine is
// not counted), and its pitch, in Hz, from how often the sound crosses zero in them.
struct ToneHeard {
  double seconds = 0;
  double pitch = 0;
};
ToneHeard heardTone(const std::vector<int16_t>& samples) {
  constexpr size_t kWindow = 160;
  size_t loudWindows = 0, crossings = 0;
  for (size_t start = 0; start + kWindow <= samples.size(); start += kWindow) {
    const auto [low, high] = std::minmax_element(samples.begin() + start, samples.begin() + start + kWindow);
    if (std::max(-*low, static_cast<int>(*high)) <= 2000) continue;
    ++loudWindows;
    for (size_t i = start + 1; i < start + kWindow; ++i)
      if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
  }
  if (loudWindows == 0) return {};
  const double seconds = static_cast<double>(loudWindows * kWindow) / 16000;
  return {seconds, static_cast<double>(crossings) / 2 / seconds};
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

// What a file holds is heard as it was written: a second of the tone, at its pitch, from a plain
// header, from an extensible header that names plain 16-bit samples further on, and from a file
// cut short, whose header claims half a minute it does not hold.
TEST(WavePlayer, WaveFilesSoundAsWritten) {
  testing_support::coreApplication();
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::TempDir dir;
  const struct {
    const char* name;
    Header header;
  } cases[] = {
      {"plain.wav", {}},
      {"extensible.wav", {.extensible = true}},
      {"cutshort.wav", {.claimedData = 30 * 22050 * 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto recording = server.record();
    ASSERT_TRUE(recording);
    ASSERT_TRUE(speech::playWaveFile(dir.write(c.name, toneWave(1.0, 1, "", c.header)).string()));
    EXPECT_TRUE(QTest::qWaitFor(playersGone, 20000));
    const ToneHeard heard = heardTone(recording->stop());
    EXPECT_NEAR(heard.seconds, 1.0, 0.15);
    EXPECT_NEAR(heard.pitch, 440, 15);
  }
}

// The position the program reads a file at, from the kernel's record of its open file; -1 while
// the program does not have it open.
qint64 readPosition(const std::filesystem::path& file) {
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code failed;
    if (std::filesystem::read_symlink(fd.path(), failed) != file) continue;
    std::ifstream info("/proc/self/fdinfo/" + fd.path().filename().string());
    std::string key;
    qint64 position = -1;
    while (info >> key)
      if (key == "pos:" && info >> position) return position;
  }
  return -1;
}

// Waits while the program reads the file on, until it has read past `position`: false when the
// file was closed first (its player went) or the reading stood still for 20 s (the player stopped).
// How fast it reads, which is as fast as the sound plays, is not judged.
bool readsOnUntil(const std::filesystem::path& file, qint64 position) {
  qint64 at = readPosition(file);
  while (at >= 0 && at <= position) {
    if (!QTest::qWaitFor([&] { return readPosition(file) != at; }, 20000)) {
      ADD_FAILURE() << "the reading stood still at " << at;
      return false;
    }
    at = readPosition(file);
  }
  if (at < 0) ADD_FAILURE() << "the file was closed before " << position << " bytes were read";
  return at > position;
}

// Holds the whole process still for `still`, as a busy machine may hold a program: the sound
// server plays on and runs dry. Returns when the process runs again.
void holdStill(std::chrono::milliseconds still) {
  const pid_t self = ::getpid();
  const pid_t holder = ::fork();
  if (holder == 0) {
    const timespec pause{static_cast<time_t>(still.count() / 1000),
                         static_cast<long>(still.count() % 1000) * 1000000};
    ::kill(self, SIGSTOP);
    ::nanosleep(&pause, nullptr);
    ::kill(self, SIGCONT);
    ::_exit(0);
  }
  ASSERT_GT(holder, 0);
  int status = 0;
  while (::waitpid(holder, &status, 0) < 0 && errno == EINTR) {
  }
}

// The most memory the process has held (its peak resident size), in bytes.
qint64 peakMemory() {
  std::ifstream status("/proc/self/status");
  std::string key;
  qint64 kilobytes = 0;
  while (status >> key)
    if (key == "VmHWM:" && status >> kilobytes) return kilobytes * 1024;
  return 0;
}

// A file of two gigabytes (a second of the tone, then silence the file system holds as a hole)
// with a valid header: the player reads its samples as they play, a little ahead, so the call
// returns at once, memory stays small, and the tone is heard as written.
TEST(WavePlayer, AHugeFileIsReadAsItPlays) {
  testing_support::coreApplication();
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.write("huge.wav", toneWave(1.0, 1, "", {.claimedData = 0xFFFFFF00}));
  std::filesystem::resize_file(file, 2LL << 30);
  const qint64 memoryBefore = peakMemory();
  auto recording = server.record();
  ASSERT_TRUE(recording);
  ASSERT_TRUE(speech::playWaveFile(file.string()));
  EXPECT_LT(peakMemory() - memoryBefore, 64 << 20);
  // Played on past the tone: three seconds of samples read, however slowly a busy machine plays.
  EXPECT_TRUE(readsOnUntil(file, 44 + 3 * 22050 * 2));
  EXPECT_LT(readPosition(file), 16 << 20);
  EXPECT_LT(peakMemory() - memoryBefore, 64 << 20);
  // The program ends while it plays: the player goes, and its file is closed.
  QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
  QCoreApplication::exec();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(playersGone());
  EXPECT_EQ(readPosition(file), -1);
  const ToneHeard heard = heardTone(recording->stop());
  EXPECT_NEAR(heard.seconds, 1.0, 0.15);
  EXPECT_NEAR(heard.pitch, 440, 15);
}

// A program held still while its sound plays (a busy machine): the sound server runs dry, and the
// sound plays on to its end once the program runs again, all of it heard.
TEST(WavePlayer, ASoundHeldUpPlaysOnToItsEnd) {
  testing_support::coreApplication();
  PulseAudioServer server;
  VEL_START_SOUND_SERVER(server);
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.write("long.wav", toneWave(4.0));
  auto recording = server.record();
  ASSERT_TRUE(recording);
  ASSERT_TRUE(speech::playWaveFile(file.string()));
  // Once the sound has begun: its first samples read, then more.
  ASSERT_TRUE(readsOnUntil(file, 44 + 22050));
  holdStill(std::chrono::milliseconds(2000));
  // The player's own end comes 4 s after the sound's: this bound is not reached by a sound that ends.
  EXPECT_TRUE(QTest::qWaitFor(playersGone, 60000));
  const ToneHeard heard = heardTone(recording->stop());
  EXPECT_NEAR(heard.seconds, 4.0, 0.15);
  EXPECT_NEAR(heard.pitch, 440, 15);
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
