// Conversation matching.
#include "matcher/Convbrain.h"

#include <algorithm>

#include "matcher/DataFile.h"
#include "matcher/KeyedRecordReader.h"
#include "matcher/NeedleScanner.h"
#include "matcher/ScoreMatch.h"
#include "matcher/TextHelpers.h"

namespace matcher {
namespace {

// A sentence with blanks collapsed and trimmed, cut to its limit.
std::string tidySentence(std::string_view sentence) {
  std::string text(sentence.substr(0, kConvSentenceLimit));
  ReplaceAllBySpace(text, "  ");
  TrimBlanks(text);
  return text;
}

// The index of each word in `distinct`, adding the words not there yet.
std::vector<std::size_t> slotsOf(const std::vector<std::string>& words, std::vector<std::string>& distinct) {
  std::vector<std::size_t> slots;
  for (const std::string& word : words) {
    const auto at = std::find(distinct.begin(), distinct.end(), word);
    slots.push_back(static_cast<std::size_t>(at - distinct.begin()));
    if (at == distinct.end()) distinct.push_back(word);
  }
  return slots;
}

}  // namespace

void ConvCandidates::offer(int score, std::string_view reply) {
  if (score > m_best) {
    m_best = score;
    m_replies.assign(1, std::string(reply));
  } else if (score == m_best && score > 0 && m_replies.size() < 8) {
    m_replies.emplace_back(reply);
  }
}

int ConvRecordScore(int a, int b) { return static_cast<int>((2.0 * a + b) * 1 / 3); }

int ConvFinalScore(int best, int n1, int n2) {
  int s = best;
  if (s < 5) {
    s = 0;
  } else {
    if (s > 100) s = 100;
    if (s > 30 && n1 + n2 < 5) s = static_cast<int>(s * 0.75);
  }
  if (n1 + n2 < 3) s = static_cast<int>(s * 0.55);
  return s;
}

std::optional<MatchReply> ConvMatch(std::string_view first, std::string_view second, const char* path,
                                    RandomSource& random) {
  std::string one = tidySentence(first);
  std::string two = tidySentence(second);
  const std::size_t n1 = CountWords(one);
  const std::size_t n2 = CountWords(two);
  one += ' ';
  two += ' ';
  DataFile file;
  if (!file.open(path)) return std::nullopt;
  const std::vector<std::string> words1 = SplitWords(one, n1);
  const std::vector<std::string> words2 = SplitWords(two, n2);

  // Each distinct word is searched once a record; a record scores only when one of them occurs.
  std::vector<std::string> distinct;
  const std::vector<std::size_t> slots1 = slotsOf(words1, distinct);
  const std::vector<std::size_t> slots2 = slotsOf(words2, distinct);
  std::vector<std::size_t> found(distinct.size());
  std::vector<std::size_t> positions1(words1.size());
  std::vector<std::size_t> positions2(words2.size());
  NeedleScanner scanner(distinct);
  ConvCandidates candidates;
  std::string pattern;
  std::string_view record[3];  // the first line (not used), the pattern line and the reply line
  KeyedRecordReader records(file, 3, 1, scanner);
  while (records.next(record)) {
    pattern.assign(1, ' ');
    pattern += record[1].substr(0, kConvPatternLimit);
    pattern += ' ';
    FirstPositions(pattern, distinct, found.data());
    for (std::size_t k = 0; k < words1.size(); ++k) positions1[k] = found[slots1[k]];
    for (std::size_t k = 0; k < words2.size(); ++k) positions2[k] = found[slots2[k]];
    const int score = ConvRecordScore(ScoreFromPositions(pattern, words1, positions1.data()),
                                      ScoreFromPositions(pattern, words2, positions2.data()));
    if (score > 0) candidates.offer(score, record[2].substr(0, kConvReplyLimit));
  }

  MatchReply reply;
  if (!candidates.replies().empty()) {
    reply.text = candidates.replies()[random.pick(candidates.replies().size())];
    if (candidates.best() < 5) reply.text.clear();
  }
  reply.result = ConvFinalScore(candidates.best(), static_cast<int>(n1), static_cast<int>(n2));
  return reply;
}

}  // namespace matcher
