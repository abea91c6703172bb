// Question-and-answer matching.
#include "matcher/Qbrain.h"

#include "matcher/DataFile.h"
#include "matcher/KeyedRecordReader.h"
#include "matcher/NeedleScanner.h"
#include "matcher/ScoreMatch.h"
#include "matcher/TextHelpers.h"

namespace matcher {
namespace {

// The sentence's key words: upper case, stop words dropped, blanks collapsed and trimmed.
std::string keyText(std::string_view sentence) {
  std::string key(sentence);
  PadBlanks(key);
  ToUpperAscii(key);
  DropStopWords(key);
  ReplaceAllBySpace(key, "  ");
  TrimBlanks(key);
  return key;
}

// The whole sentence in upper case, blanks collapsed and trimmed, stop words kept.
std::string fullText(std::string_view sentence) {
  std::string full(sentence);
  ToUpperAscii(full);
  ReplaceAllBySpace(full, "  ");
  TrimBlanks(full);
  return full;
}

}  // namespace

void QaCandidates::offer(int score, std::string_view answer) {
  if (score > m_best + 4) {
    m_best = score;
    m_answers.assign(1, std::string(answer));
  } else if (score > 0 && score > m_best - 5 && m_answers.size() < kCandidateLimit) {
    m_answers.emplace_back(answer);
  }
}

int QaFinalScore(int best, int n) {
  int s = static_cast<int>(best * 1.06);
  if (s > 100) s = 100;
  if (s > 30) {
    if (n < 3) s = static_cast<int>(s * 0.9);
    if (s > 30 && n == 1) s = static_cast<int>(s * 0.85);
  }
  return s;
}

std::optional<MatchReply> QaMatch(std::string_view sentence, const char* path, RandomSource& random) {
  sentence = sentence.substr(0, kQaSentenceLimit);
  std::string key = keyText(sentence);
  const std::size_t n = CountWords(key);
  const std::string full = fullText(sentence);
  const bool useFullText = CountWords(full) >= 3;
  key += ' ';
  DataFile file;
  if (!file.open(path)) return std::nullopt;
  const std::vector<std::string> words = SplitWords(key, n);

  // A record scores only when one of the key words occurs in its question line; the key words are
  // pieces of the full text, so they occur wherever it does.
  std::vector<std::string> needles = words;
  if (useFullText && needles.empty()) needles.push_back(full);
  NeedleScanner scanner(needles);
  QaCandidates candidates;
  std::string question;
  std::string_view record[2];  // the answer line and the question line
  KeyedRecordReader records(file, 2, 1, scanner);
  while (records.next(record)) {
    question.assign(record[1].substr(0, kQaQuestionLimit));
    question += ' ';
    const int score = useFullText && FindFirst(question, full) > 0 ? 100 : ScoreMatch(question, words);
    if (score > 0) candidates.offer(score, record[0].substr(0, kQaAnswerLimit));
  }

  MatchReply reply;
  int best = candidates.best();
  if (!candidates.answers().empty()) {
    reply.text = candidates.answers()[random.pick(candidates.answers().size())];
    if (best < 5) {
      reply.text.clear();
      best = 0;
    }
  }
  reply.result = QaFinalScore(best, static_cast<int>(n));
  return reply;
}

}  // namespace matcher
