// Recordings of spoken sentences made with flite and sox.
#include "tests/support/SpeechRecording.h"

#include <vector>

#include "tests/support/ChildProcess.h"

namespace testing_support {

std::string speechRecordingUnavailable() {
  // Checks flite before sox, so when both are missing only flite is named.
  for (const char* program : {"flite", "sox"}) {
    if (!onPath(program))
      return std::string("no speech recordings here: '") + program +
             "' is not installed (Debian packages flite, sox)";
  }
  return {};
}

std::filesystem::path speechRecording(const std::filesystem::path& folder, const std::string& voice,
                                      const std::string& text) {
  std::string name = voice + "-";
  // Only lowercase letters and digits are kept, and every other byte becomes '_': voice slt and
  // text "Hi, there" give slt-_i__there.wav.
  for (char c : text) name += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : '_';
  const auto wav = folder / (name + ".wav");
  // A file already made is reused, so each recording is made once per folder.
  if (std::filesystem::exists(wav)) return wav;
  const auto spoken = folder / (name + ".flite.wav");
  // flite speaks into an intermediate file, and sox turns it into 16 kHz mono 16-bit with 0.3 s of
  // silence before and 0.6 s after; either failing gives an empty path.
  if (!runProgram({"flite", "-voice", voice, "-t", text, "-o", spoken.string()}) ||
      !runProgram(
          {"sox", spoken.string(), "-r", "16000", "-c", "1", "-b", "16", wav.string(), "pad", "0.3", "0.6"}))
    return {};
  std::filesystem::remove(spoken);
  return wav;
}

}  // namespace testing_support
