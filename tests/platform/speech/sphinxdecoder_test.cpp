// Dictation decoding of recorded sentences, fed straight to the decoder, and the engine and
// speaker lists found on disk.
#include "platform/speech/SphinxDecoder.h"

#include <gtest/gtest.h>

#include "base/VelError.h"
#include "tests/support/SpeechRecording.h"
#include "tests/support/TempDir.h"

namespace {

using speech::SphinxDecoder;
using Event = SphinxDecoder::Event;

const char* const kEnUs = "PocketSphinx en-us";

std::vector<Event> decode(SphinxDecoder& decoder, const std::vector<int16_t>& samples, size_t chunk) {
  std::vector<Event> events;
  const auto sink = [&](const Event& e) { events.push_back(e); };
  for (size_t at = 0; at < samples.size(); at += chunk)
    decoder.process(samples.data() + at, std::min(chunk, samples.size() - at), sink);
  decoder.flush(sink);
  return events;
}

TEST(SphinxDecoder, RecordedSentencesGiveOnePhraseEachWithTheirWords) {
  VEL_REQUIRE_SPEECH_RECORDINGS();
  const auto engine = speech::findRecognitionEngine(kEnUs);
  ASSERT_TRUE(engine) << "pocketsphinx-en-us is not installed";
  SphinxDecoder decoder(*engine);
  testing_support::TempDir dir;
  const struct {
    const char* voice;
    const char* text;
    size_t chunk;  // samples handed over at a time, as a sound source would
  } cases[] = {
      {"slt", "hello", 800},
      {"rms", "hello", 333},
      {"slt", "what time is it", 1024},
      {"rms", "what time is it", 4096},
      {"slt", "tell me a joke", 160},
      {"rms", "tell me a joke", 100000},
  };
  for (const auto& c : cases) {
    const auto file = testing_support::speechRecording(dir.path(), c.voice, c.text);
    ASSERT_FALSE(file.empty()) << c.voice << " " << c.text;
    int rate = 0;
    const auto samples = speech::readWaveFile(file, &rate);
    EXPECT_EQ(rate, 16000);
    const auto events = decode(decoder, samples, c.chunk);
    std::vector<std::string> phrases;
    size_t begins = 0, levels = 0;
    long loudest = 0;
    for (const auto& e : events) {
      if (e.kind == Event::Phrase) phrases.push_back(e.text);
      begins += e.kind == Event::UtteranceBegin;
      if (e.kind == Event::Level) loudest = std::max(loudest, e.level), ++levels;
    }
    EXPECT_EQ(phrases, std::vector<std::string>{c.text}) << c.voice;
    EXPECT_EQ(begins, 1u) << c.voice << " " << c.text;
    EXPECT_EQ(levels, samples.size() / SphinxDecoder::kPieceSamples +
                          (samples.size() % SphinxDecoder::kPieceSamples != 0));
    EXPECT_GT(loudest, 300) << c.text;
    ASSERT_EQ(events.front().kind, Event::Level);
  }
  // Silence gives levels only; dropping an utterance in progress gives no phrase.
  const std::vector<int16_t> silence(16000, 0);
  for (const auto& e : decode(decoder, silence, 800)) EXPECT_EQ(e.kind, Event::Level);
  const auto half =
      speech::readWaveFile(testing_support::speechRecording(dir.path(), "slt", "tell me a joke"));
  std::vector<Event> events;
  decoder.process(half.data(), half.size() / 2, [&](const Event& e) { events.push_back(e); });
  decoder.reset();
  decoder.flush([&](const Event& e) { events.push_back(e); });
  for (const auto& e : events) EXPECT_NE(e.kind, Event::Phrase);
}

TEST(SphinxDecoder, WaveFilesThatAreNotSixteenBitPcmAreRefused) {
  testing_support::TempDir dir;
  const std::string header = std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20);
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text.wav", "hello"},
      {"float.wav", header + std::string("\3\0\1\0\x80\x3e\0\0\0\x7d\0\0\4\0\x20\0data\0\0\0\0", 24)},
      {"eight-bit.wav", header + std::string("\1\0\1\0\x80\x3e\0\0\x80\x3e\0\0\1\0\x08\0data\0\0\0\0", 24)},
      {"no-data.wav", header + std::string("\1\0\1\0\x80\x3e\0\0\0\x7d\0\0\2\0\x10\0", 16)},
  };
  for (const auto& c : cases)
    EXPECT_THROW(speech::readWaveFile(dir.write(c.name, c.bytes)), vel::VelError) << c.name;
  EXPECT_THROW(speech::readWaveFile(dir / "missing.wav"), vel::VelError);
  // Two channels are mixed to one.
  const auto stereo = dir.write(
      "stereo.wav",
      header + std::string(
                   "\1\0\2\0\x80\x3e\0\0\0\xfa\0\0\4\0\x10\0data\x08\0\0\0\x10\0\x30\0\xf0\xff\xf0\xff", 32));
  int rate = 0;
  EXPECT_EQ(speech::readWaveFile(stereo, &rate), (std::vector<int16_t>{0x20, -16}));
  EXPECT_EQ(rate, 16000);
}

TEST(RecognitionModels, EnginesAreInstalledModelsAndSpeakersTheirProfiles) {
  testing_support::TempDir dir;
  const auto models = dir / "models";
  const auto write = [&](const std::string& name) { dir.write("models/" + name, "x"); };
  for (const char* f : {"en-us/en-us/mdef", "en-us/en-us/means", "en-us/en-us.lm.bin",
                        "en-us/en-us-phone.lm.bin", "en-us/cmudict-en-us.dict", "fr/fr/mdef", "fr/fr/means",
                        "fr/fr.lm", "fr/fr.dic", "half/half/mdef", "half/half.lm", "half/half.dict"})
    write(f);
  ::setenv("VEL_SPEECH_MODELS", models.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
  dir.write("config/VelAsst/speakers/en-us/Mary.mllr", "m");
  dir.write("config/VelAsst/speakers/en-us/Bob.mllr", "b");
  dir.write("config/VelAsst/speakers/en-us/notes.txt", "n");
  const auto engines = speech::recognitionEngines();
  ASSERT_EQ(engines.size(), 2u);
  EXPECT_EQ(engines[0].name, "PocketSphinx en-us");
  EXPECT_EQ(engines[0].languageModel, models / "en-us/en-us.lm.bin");
  EXPECT_EQ(engines[0].dictionary, models / "en-us/cmudict-en-us.dict");
  EXPECT_EQ(engines[1].name, "PocketSphinx fr");
  EXPECT_EQ(speech::recognitionSpeakers("PocketSphinx en-us"),
            (std::vector<std::string>{"default", "Bob", "Mary"}));
  EXPECT_EQ(speech::recognitionSpeakers("PocketSphinx fr"), (std::vector<std::string>{"default"}));
  EXPECT_TRUE(speech::recognitionSpeakers("PocketSphinx half").empty());
  EXPECT_EQ(speech::speakerProfile(engines[0], "Mary"), dir / "config/VelAsst/speakers/en-us/Mary.mllr");
  for (const char* none : {"default", "", "Nobody", "../en-us/Mary", "notes"})
    EXPECT_TRUE(speech::speakerProfile(engines[0], none).empty()) << none;
  ::unsetenv("VEL_SPEECH_MODELS");
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
