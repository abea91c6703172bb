// Dictation over pocketsphinx.
#include "platform/speech/SphinxDecoder.h"

#include <pocketsphinx.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/VelError.h"

namespace speech {
namespace {

// Silence after speech that ends an utterance, in 10 ms frames: short enough that the phrase
// follows the end of speech quickly, long enough that the pause between words does not split it.
constexpr const char* kSilenceAfterSpeech = "15";
// The cepstral mean is followed as the sound comes ("-cmn live"), so an utterance is decoded while
// it is spoken and its end costs little, rather than all at once when it has ended.
// A hypothesis of the utterance in progress at most this often.
constexpr size_t kHypothesisSamples = SphinxDecoder::kSampleRate / 2;

// Being noreturn lets readWaveFile end in fail() without a return statement.
[[noreturn]] void fail(int number, const std::string& why) {
  throw vel::VelError(number, why);
}

long rootMeanSquare(const int16_t* samples, size_t count) {
  // Guards the division below against zero.
  if (count == 0) return 0;
  double sum = 0;
  for (size_t i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
  // E.g. samples 3 and -4: (9 + 16) / 2 = 12.5, whose root 3.54 rounds to 4.
  return std::lround(std::sqrt(sum / double(count)));
}

}  // namespace

SphinxDecoder::SphinxDecoder(const RecognitionEngine& engine, const std::filesystem::path& speakerProfile) {
  const std::string hmm = engine.acousticModel.string(), lm = engine.languageModel.string(),
                    dict = engine.dictionary.string(), mllr = speakerProfile.string();
  // clang-format off
  m_config = cmd_ln_init(nullptr, ps_args(), TRUE,
                         "-hmm", hmm.c_str(), "-lm", lm.c_str(), "-dict", dict.c_str(),
                         "-logfn", "/dev/null", "-samprate", "16000",
                         "-vad_postspeech", kSilenceAfterSpeech, "-cmn", "live", nullptr);
  // clang-format on
  if (!m_config) fail(vel::kErrInvalidCall, "the speech engine's settings were refused");
  // Adaptation is set only for a named profile; an empty path leaves the models as installed.
  if (!mllr.empty()) cmd_ln_set_str_r(m_config, "-mllr", mllr.c_str());
  m_decoder = ps_init(m_config);
  if (!m_decoder) {
    // The destructor does not run when the constructor throws, so the config is freed here.
    cmd_ln_free_r(m_config);
    m_config = nullptr;
    fail(vel::kErrFileNotFound, "the speech engine " + engine.name + " could not load its models from " +
                                    engine.acousticModel.parent_path().string());
  }
  // Reserved once so buffering partial pieces never reallocates.
  m_piece.reserve(kPieceSamples);
  // An utterance must be started before ps_process_raw is fed, so process() works at once.
  restart();
}

SphinxDecoder::~SphinxDecoder() {
  if (m_decoder) ps_free(m_decoder);
  if (m_config) cmd_ln_free_r(m_config);
}

void SphinxDecoder::restart() {
  // Every utterance end is followed by this, so the decoder always has one open and the tracking
  // starts clear.
  ps_start_utt(m_decoder);
  m_inUtterance = false;
  m_sinceHypothesis = 0;
  m_lastHypothesis.clear();
}

void SphinxDecoder::reset() {
  // Ends the utterance without reading its hypothesis and drops the buffered samples, so nothing
  // reaches the sink.
  ps_end_utt(m_decoder);
  m_piece.clear();
  restart();
}

void SphinxDecoder::process(const int16_t* samples, size_t count, const Sink& sink) {
  while (count > 0) {
    // With nothing buffered, whole pieces go straight from the caller's buffer without a copy.
    if (m_piece.empty() && count >= kPieceSamples) {
      processPiece(samples, kPieceSamples, sink);
      samples += kPieceSamples;
      count -= kPieceSamples;
      continue;
    }
    // Otherwise the buffer is topped up: e.g. 1000 samples give one direct 800-sample piece and
    // 200 buffered; a next call of 700 takes 600 to complete the piece and buffers the last 100.
    const size_t take = std::min(count, kPieceSamples - m_piece.size());
    m_piece.insert(m_piece.end(), samples, samples + take);
    samples += take;
    count -= take;
    if (m_piece.size() == kPieceSamples) {
      processPiece(m_piece.data(), m_piece.size(), sink);
      m_piece.clear();
    }
  }
}

void SphinxDecoder::processPiece(const int16_t* samples, size_t count, const Sink& sink) {
  // The level is reported for every piece, in speech or not.
  sink(Event{Event::Level, rootMeanSquare(samples, count), {}});
  ps_process_raw(m_decoder, samples, count, FALSE, FALSE);
  const bool speech = ps_get_in_speech(m_decoder) != 0;
  // On the piece where speech begins, and the one where it ends, no hypothesis is taken.
  if (speech && !m_inUtterance) {
    m_inUtterance = true;
    sink(Event{Event::UtteranceBegin, 0, {}});
  } else if (!speech && m_inUtterance) {
    endUtterance(sink);
  } else if (m_inUtterance && (m_sinceHypothesis += count) >= kHypothesisSamples) {
    m_sinceHypothesis = 0;
    const char* hyp = ps_get_hyp(m_decoder, nullptr);
    if (hyp && *hyp && m_lastHypothesis != hyp) {
      m_lastHypothesis = hyp;
      sink(Event{Event::Hypothesis, 0, m_lastHypothesis});
    }
  }
}

void SphinxDecoder::endUtterance(const Sink& sink) {
  // The utterance is ended before the hypothesis is read, so the phrase is the final result.
  ps_end_utt(m_decoder);
  const char* hyp = ps_get_hyp(m_decoder, nullptr);
  // The text is copied before restart() opens the next utterance; an empty result gives no phrase.
  const std::string text = hyp ? hyp : "";
  restart();
  if (!text.empty()) sink(Event{Event::Phrase, 0, text});
}

void SphinxDecoder::flush(const Sink& sink) {
  // A last piece shorter than 50 ms is still decoded.
  if (!m_piece.empty()) {
    processPiece(m_piece.data(), m_piece.size(), sink);
    m_piece.clear();
  }
  // Ends the utterance even while the voice detector still hears speech.
  if (m_inUtterance) endUtterance(sink);
}

std::vector<int16_t> readWaveFile(const std::filesystem::path& file, int* rate) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(vel::kErrFileNotFound, "File not found: " + file.string());
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // Little-endian readers of 16- and 32-bit fields at a byte offset.
  auto u16 = [&](size_t at) { return unsigned(uint8_t(bytes[at])) | unsigned(uint8_t(bytes[at + 1])) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  // The 12-byte RIFF header must be present before chunks are walked.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    fail(vel::kErrInvalidCall, "not a WAV file: " + file.string());
  unsigned channels = 0, bits = 0;
  // Each chunk has an 8-byte header of id and size; the loop stops when no whole header is left.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const size_t size = u32(at + 4);
    const size_t body = at + 8;
    // A fmt chunk shorter than 16 bytes is skipped; the sample rate is at offset 4 and the bits
    // per sample at 14.
    if (id == "fmt " && body + 16 <= bytes.size()) {
      if (u16(body) != 1) fail(vel::kErrInvalidCall, "not a PCM WAV file: " + file.string());
      channels = u16(body + 2);
      if (rate) *rate = int(u32(body + 4));
      bits = u16(body + 14);
    } else if (id == "data") {
      // A data chunk before any fmt chunk leaves bits at 0 and fails here.
      if (bits != 16 || channels == 0) fail(vel::kErrInvalidCall, "not a 16-bit WAV file: " + file.string());
      // The declared size is clipped to the bytes present; e.g. stereo with a size of 1000 gives
      // 1000 / 4 = 250 frames.
      const size_t frames = std::min(size, bytes.size() - body) / (2 * channels);
      std::vector<int16_t> samples(frames);
      for (size_t f = 0; f < frames; ++f) {
        long sum = 0;
        for (unsigned c = 0; c < channels; ++c) {
          int16_t s;
          std::memcpy(&s, bytes.data() + body + (f * channels + c) * 2, 2);
          sum += s;
        }
        // Channels are averaged, e.g. 100 and -50 give 25.
        samples[f] = int16_t(sum / long(channels));
      }
      return samples;
    }
    // Chunks are padded to an even size, so a size of 7 puts the next chunk at body + 8.
    at = body + size + (size & 1);
  }
  // Reached when no data chunk was found.
  fail(vel::kErrInvalidCall, "a WAV file without sound: " + file.string());
}

}  // namespace speech
