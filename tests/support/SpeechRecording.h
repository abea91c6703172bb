// Recordings of spoken sentences for the recognition tests and benchmarks: made at run time with
// Debian's flite (its voices slt and rms, which the generic English model recognises word for
// word) and brought to 16 kHz mono 16-bit with sox, with a little silence before and after.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/PulseAudioServer.h"

namespace testing_support {

// Why recordings cannot be made here (flite or sox missing), or "" when they can.
std::string speechRecordingUnavailable();
// Makes (once per folder, voice and text) a WAV file of the voice saying the text in `folder`.
// Returns an empty path when flite or sox failed.
std::filesystem::path speechRecording(const std::filesystem::path& folder, const std::string& voice,
                                      const std::string& text);

}  // namespace testing_support

// Skips a test that needs recordings where they cannot be made (fails instead when the test
// command requires sound).
#define VEL_REQUIRE_SPEECH_RECORDINGS()                                                     \
  do {                                                                                      \
    const std::string velRecordingReason = testing_support::speechRecordingUnavailable();   \
    if (!velRecordingReason.empty()) {                                                      \
      if (testing_support::PulseAudioServer::soundRequired()) FAIL() << velRecordingReason; \
      GTEST_SKIP() << velRecordingReason;                                                   \
    }                                                                                       \
  } while (0)
