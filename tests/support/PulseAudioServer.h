// A private PulseAudio daemon for one test process, in a temporary runtime folder, reached through
// $PULSE_SERVER: a null sink whose monitor records what was played and is also offered as the
// default source, the "microphone" (a source remapped from the monitor, since sound clients such as
// Qt Multimedia list no monitors as inputs). Qt Multimedia connects to the sound server once per
// process: start the daemon before the first sound call, and use one daemon a process
// (VEL_START_SOUND_SERVER runs its test in a process of its own).
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class PulseAudioServer {
 public:
  // Recording of the null sink's monitor: 16-bit mono samples at the rate asked for.
  class Recording {
   public:
    Recording(pid_t pid, std::filesystem::path file);
    ~Recording();
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;
    // Stops the recorder with SIGINT (so it writes out what it buffered) and returns the samples.
    std::vector<int16_t> stop();

   private:
    pid_t m_pid;
    std::filesystem::path m_file;
  };

  explicit PulseAudioServer(std::string sinkName = "velnull");
  ~PulseAudioServer();
  PulseAudioServer(const PulseAudioServer&) = delete;
  PulseAudioServer& operator=(const PulseAudioServer&) = delete;

  // Starts the daemon and waits until it answers. Points $PULSE_SERVER of this process at it, so
  // a sound client started afterwards (Qt Multimedia included) plays into the null sink. Returns
  // false with a reason in error() when the daemon cannot run here.
  bool start();
  // Stops the daemon and its recorders; $PULSE_SERVER is restored.
  void stop();
  bool running() const { return m_pid > 0; }
  const std::string& error() const { return m_error; }

  const std::string& sinkName() const { return m_sinkName; }
  // The default source: what is played into the sink, heard again.
  std::string microphoneName() const { return m_sinkName + "_mic"; }
  // "unix:<socket>", as $PULSE_SERVER holds it.
  std::string serverAddress() const;
  // Starts recording the sink's monitor (parec), 16-bit mono at `rate` Hz. The recorder asks for
  // `latency`: the sink then plays in blocks about that long and the monitor passes each on once
  // played, so a time counted back from the recording's end is good to about one block.
  std::unique_ptr<Recording> record(int rate = 16000,
                                    std::chrono::milliseconds latency = std::chrono::milliseconds(20));
  // Plays a sound file into the sink (paplay) and returns when it has been played; the sink's
  // monitor, and so the default source, hears it as a microphone would. A failure, with the reason,
  // when it could not play, and when the player ran dry on the way (a block of the sound dropped:
  // the sink heard a gap instead, as happens on a heavily loaded machine), so that a test does not
  // take what was heard then for a fault of its own. With `stallAt`, the player is held still for
  // two seconds that long after it starts, as a busy machine would hold it.
  testing::AssertionResult play(const std::filesystem::path& file,
                                std::optional<std::chrono::milliseconds> stallAt = std::nullopt) const;
  // Plays a sound file until one playback is clean, at most kCleanPlayTries times, so that a test
  // judges what a whole sound brought, not how busy the machine was. After a playback that dropped
  // a block, `settle` runs before the next: it waits out what that playback brought (a listener
  // still hearing it) and puts back what the test judges. A failure when the file could not be
  // played, or no playback was clean. `stallFirstAt` holds the first playback still as play()'s
  // `stallAt` does.
  testing::AssertionResult playCleanly(
      const std::filesystem::path& file, const std::function<void()>& settle,
      std::optional<std::chrono::milliseconds> stallFirstAt = std::nullopt) const;
  static constexpr int kCleanPlayTries = 5;
  // Runs a pactl command against the daemon; returns its standard output, or "" when it failed.
  std::string pactl(const std::vector<std::string>& args) const;

  // Why a sound test cannot run here, or "" when it can: the daemon's program is missing. With
  // VEL_REQUIRE_SOUND=1 in the environment (the test command sets it) a missing daemon is a
  // failure, not a skip.
  static std::string unavailableReason();
  static bool soundRequired();

 private:
  enum class Played { Clean, DroppedBlock, Failed };
  Played playOnce(const std::filesystem::path& file, std::optional<std::chrono::milliseconds> stallAt,
                  std::string& log) const;

  std::string m_sinkName;
  TempDir m_dir;
  pid_t m_pid = -1;
  std::string m_error;
  std::string m_oldPulseServer;
  bool m_hadPulseServer = false;
};

// Starts a test's sound server in a process of the test's own (the test runs there once more, and
// returns here), or skips the test saying why it cannot run here (fails instead when the test
// command requires sound).
#define VEL_START_SOUND_SERVER(server)                                                         \
  do {                                                                                         \
    const std::string velSoundReason = testing_support::PulseAudioServer::unavailableReason(); \
    if (!velSoundReason.empty()) {                                                             \
      if (testing_support::PulseAudioServer::soundRequired()) FAIL() << velSoundReason;        \
      GTEST_SKIP() << velSoundReason;                                                          \
    }                                                                                          \
    if (testing_support::rerunInOwnProcess()) return;                                          \
    ASSERT_TRUE((server).start()) << (server).error();                                         \
  } while (0)

// Loudness helpers for recorded samples.
double rootMeanSquare(const std::vector<int16_t>& samples);
// Number of samples whose magnitude exceeds `threshold`.
size_t loudSamples(const std::vector<int16_t>& samples, int threshold = 500);

}  // namespace testing_support
