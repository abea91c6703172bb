// Question-and-answer matching: records of an answer line and a line of question words; the
// records whose question line best overlaps the sentence are candidates, one is drawn.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matcher/MatchReply.h"
#include "matcher/RandomSource.h"

namespace matcher {

inline constexpr std::size_t kQaSentenceLimit = 1019;
inline constexpr std::size_t kQaAnswerLimit = 4094;
inline constexpr std::size_t kQaQuestionLimit = 1022;
inline constexpr std::size_t kCandidateLimit = 8;

// The candidate list: a score above best + 4 starts it anew; a positive score above best - 5
// joins it while it holds fewer than eight answers. An answer is kept as an `Item` (its text, or
// where to find it).
template <typename Item>
class QaCandidateList {
 public:
  static constexpr std::size_t kLimit = kCandidateLimit;
  template <typename Answer>
  void offer(int score, const Answer& answer) {
    if (score > m_best + 4) {
      m_best = score;
      m_answers.assign(1, Item(answer));
    } else if (score > 0 && score > m_best - 5 && m_answers.size() < kCandidateLimit) {
      m_answers.emplace_back(answer);
    }
  }
  // True when a record of this score would change the list.
  bool wouldTake(int score) const {
    return score > m_best + 4 || (score > 0 && score > m_best - 5 && m_answers.size() < kCandidateLimit);
  }
  int best() const { return m_best; }
  const std::vector<Item>& answers() const { return m_answers; }

 private:
  int m_best = 0;
  std::vector<Item> m_answers;
};

using QaCandidates = QaCandidateList<std::string>;

// The returned score from the best score and the number n of key words.
int QaFinalScore(int best, int n);

// What a sentence is matched by: its key words (upper case, stop words dropped, each at most
// kWordLimit characters), and the whole sentence in upper case with its blanks collapsed, which
// a question line holding it answers at once when it has three words or more.
struct QaSentence {
  std::vector<std::string> words;
  std::string full;
  bool useFullText = false;
};
QaSentence QaSentenceOf(std::string_view sentence);

// Answers a sentence from records handed over one at a time in file order, as QaMatch answers from
// a file of those records: for a reader that knows which records can score and which key words
// their question lines hold.
class QaRecordScorer {
 public:
  explicit QaRecordScorer(std::string_view sentence);
  ~QaRecordScorer();
  QaRecordScorer(const QaRecordScorer&) = delete;
  QaRecordScorer& operator=(const QaRecordScorer&) = delete;

  const QaSentence& sentence() const;
  // The key words, each once: bit i of mayChange's sets stands for the i-th.
  const std::vector<std::string>& distinctWords() const;
  // False when a question line of `blanks` blanks cannot change the answer: the key words of
  // `whole` stand in it as blank-separated words and those of `inside` (the whole ones among them)
  // occur in it. Always true for more than 64 key words.
  bool mayChange(std::uint64_t whole, std::uint64_t inside, std::size_t blanks);
  // Scores one record that mayChange let through: its answer line and its question line, without
  // their line ends; the bytes from the question line up to `readableEnd` may be read. False when
  // the list does not take it, and so stays as it was, and so do mayChange's answers.
  bool offer(std::string_view answer, std::string_view question, const char* readableEnd);
  // The answer drawn from the records offered.
  MatchReply reply(RandomSource& random) const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// Answers `sentence` from the question-and-answer file at `path`; nullopt when the file cannot be
// opened.
std::optional<MatchReply> QaMatch(std::string_view sentence, const char* path, RandomSource& random);

}  // namespace matcher
