// Dictation over pocketsphinx: 16 kHz mono samples in, utterances out. The decoder's voice
// activity detection cuts the sound into utterances, each giving one phrase; the loudness of
// every 50 ms piece is reported as the audio level. Used on one thread at a time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/speech/RecognitionModels.h"

struct ps_decoder_s;
struct cmd_ln_s;

namespace speech {

class SphinxDecoder {
 public:
  static constexpr int kSampleRate = 16000;
  static constexpr size_t kPieceSamples = kSampleRate / 20;  // 50 ms

  struct Event {
    enum Kind { UtteranceBegin, Level, Hypothesis, Phrase };
    Kind kind;
    long level = 0;    // Level: root mean square of the piece, 0 to 32767
    std::string text;  // Hypothesis, Phrase: the words, lower case, separated by blanks
  };
  using Sink = std::function<void(const Event&)>;

  // Loads the engine's models, adapted to the speaker's profile when one is given. Throws
  // vel::VelError with the reason when they cannot be loaded.
  SphinxDecoder(const RecognitionEngine& engine, const std::filesystem::path& speakerProfile = {});
  ~SphinxDecoder();
  SphinxDecoder(const SphinxDecoder&) = delete;
  SphinxDecoder& operator=(const SphinxDecoder&) = delete;

  // Feeds samples; events go to the sink as they happen.
  void process(const int16_t* samples, size_t count, const Sink& sink);
  // The sound has ended: an utterance in progress ends and gives its phrase.
  void flush(const Sink& sink);
  // Drops what was heard of an utterance in progress, without a phrase.
  void reset();

 private:
  void processPiece(const int16_t* samples, size_t count, const Sink& sink);
  void endUtterance(const Sink& sink);
  void restart();

  cmd_ln_s* m_config = nullptr;
  ps_decoder_s* m_decoder = nullptr;
  bool m_inUtterance = false;
  std::vector<int16_t> m_piece;  // samples waiting for a whole piece
  size_t m_sinceHypothesis = 0;
  std::string m_lastHypothesis;
};

// The samples of a 16-bit PCM WAV file; several channels are mixed down to one. Throws
// vel::VelError when the file cannot be read or is not such a file. `rate` gets its sample rate.
std::vector<int16_t> readWaveFile(const std::filesystem::path& file, int* rate = nullptr);

}  // namespace speech
