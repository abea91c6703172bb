// espeak-ng on its worker thread: the audio and word places a text is made into.
#include "platform/speech/EspeakEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

using speech::EspeakEngine;

namespace {

// What the engine made of one text.
class Made : public EspeakEngine::Listener {
 public:
  struct Word {
    long position;
    uint64_t sample;
  };

  void audio(uint64_t, const int16_t* samples, size_t count) override {
    std::lock_guard lock(m_mutex);
    m_audio.insert(m_audio.end(), samples, samples + count);
  }
  void word(uint64_t, long position, long, uint64_t sample) override {
    std::lock_guard lock(m_mutex);
    m_words.push_back({position, sample});
  }
  void finished(uint64_t) override {
    std::lock_guard lock(m_mutex);
    m_finished = true;
    m_done.notify_all();
  }

  bool wait() {
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, std::chrono::seconds(30), [this] { return m_finished; });
  }
  const std::vector<int16_t>& audio() const { return m_audio; }
  const std::vector<Word>& words() const { return m_words; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  std::vector<int16_t> m_audio;
  std::vector<Word> m_words;
};

// Where the sound comes back after the longest stretch of zero samples.
size_t endOfLongestSilence(const std::vector<int16_t>& audio) {
  size_t best = 0, bestLength = 0, start = 0;
  for (size_t i = 0; i < audio.size(); ++i) {
    if (audio[i] != 0) {
      if (i - start > bestLength) bestLength = i - start, best = i;
      start = i + 1;
    }
  }
  return best;
}

}  // namespace

// A text is passed on from its first sound: the silence of an opening "t" or "p" is left out, so
// the text is heard as soon as it is handed over, as one opening with a vowel is; its words stay
// where their sound is.
TEST(EspeakEngine, ATextStartsWithItsFirstSoundAndItsWordsWhereTheirSoundIs) {
  for (const std::string text : {"Today. Monday.", "Perhaps. Monday.", "It is. Monday."}) {
    Made made;
    EspeakEngine engine(made);
    ASSERT_TRUE(engine.ready()) << engine.error();
    engine.setVoice("gmw/en");
    engine.speak(text);
    ASSERT_TRUE(made.wait()) << text;
    ASSERT_GT(made.audio().size(), size_t(engine.sampleRate()) / 2) << text;
    EXPECT_NE(made.audio().front(), 0) << text << ": the audio opens with silence";
    ASSERT_GE(made.words().size(), 2u) << text;
    EXPECT_EQ(made.words()[0].sample, 0u) << text;
    // "Monday" begins where the sound comes back after the pause between the sentences.
    const double apart = (double(made.words().back().sample) - double(endOfLongestSilence(made.audio()))) /
                         engine.sampleRate() * 1000;
    EXPECT_NEAR(apart, 0, 10) << text << ": \"Monday\" is placed " << apart << " ms from its sound";
  }
}
