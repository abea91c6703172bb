// Conversation matching.
#include "matcher/Convbrain.h"

#include <algorithm>
#include <limits>

#include "matcher/DataFile.h"
#include "matcher/KeyedRecordReader.h"
#include "matcher/LineWordMasks.h"
#include "matcher/NeedleScanner.h"
#include "matcher/PartHits.h"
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

// Scores pattern lines against the two sentences. Each distinct word is searched once a pattern.
// A pattern's score can first be bounded from which words occur in it, whole or inside a word, and
// from its number of words.
class ConvScorer {
 public:
  ConvScorer(const std::vector<std::string>& words1, const std::vector<std::string>& words2)
      : m_words1(words1),
        m_words2(words2),
        m_slots1(DistinctSlots(words1, m_distinct)),
        m_slots2(DistinctSlots(words2, m_distinct)),
        m_counts{SlotCount(m_slots1, m_distinct.size()), SlotCount(m_slots2, m_distinct.size())},
        m_repeats{MostRepeats(m_slots1), MostRepeats(m_slots2)},
        m_found(m_distinct.size()),
        m_positions1(words1.size()),
        m_positions2(words2.size()),
        m_bounds{ScoreBoundCache(static_cast<int>(words1.size())),
                 ScoreBoundCache(static_cast<int>(words2.size()))},
        m_groups(m_distinct),
        m_groupWords{m_groups.groupCounts(words1), m_groups.groupCounts(words2)},
        m_masks(m_distinct) {}

  const std::vector<std::string>& distinct() const { return m_distinct; }
  std::size_t groupGateNeed() const { return m_groups.groupGateNeed(); }

  // At least the record score of the pattern line; the bytes from the line up to `readableEnd` may
  // be read.
  int bound(std::string_view line, const char* readableEnd) {
    const LineWordMasks::Masks masks = m_masks.scan(line, readableEnd);
    m_lineWords = masks;
    if (!masks.anyInside) return 0;
    const int words = static_cast<int>(masks.blanks) + 1;
    // The record score's double arithmetic gives the integer quotient for these values.
    return (2 * sentenceBound(0, masks, words) + sentenceBound(1, masks, words)) / 3;
  }

  // A quicker bound, at least bound(), from the line tables: the second sentence's (often the
  // shorter) from whichever holds fewer hits, the places where one of its words may begin or its
  // words in the groups found (each counted as a whole hit); the first's from the places, and where
  // that bound could change `candidates`, also from whichever holds fewer. The largest int when the
  // tables cannot be used.
  template <typename List>
  int quickBound(std::string_view line, const char* readableEnd, const List& candidates) {
    // With few words, the words in the groups found bound as well as the places, for less: the
    // places are not looked at.
    const bool few = m_distinct.size() <= NeedleScanner::kCombined;
    const NeedleScanner::LineGroups groups = m_groups.groupsIn(line, readableEnd, !few);
    if (!groups.known) return std::numeric_limits<int>::max();
    if (groups.any == 0) return 0;
    const int words = static_cast<int>(groups.blanks) + 1;
    if (few)
      return (2 * m_bounds[0].bound(m_groupWords[0](groups), 0, words) +
              m_bounds[1].bound(m_groupWords[1](groups), 0, words)) /
             3;
    const int first = placesBound(0, groups, words);
    const int second = quickSentenceBound(1, groups, words);
    const int quick = (2 * first + second) / 3;
    if (!candidates.wouldTake(quick) || !m_wordsGate.tryNow()) return quick;
    const int fewer = (2 * quickSentenceBound(0, groups, words) + second) / 3;
    m_wordsGate.record(!candidates.wouldTake(fewer));
    return fewer;
  }

  // The record score of the pattern line, which bound() looked at last.
  int score(std::string_view line) {
    m_pattern.assign(1, ' ');
    m_pattern += line;
    m_pattern += ' ';
    // A word that occurs nowhere in the line need not be searched for.
    for (std::size_t k = 0; k < m_distinct.size(); ++k) {
      m_found[k] = m_lineWords.inside(k) ? FirstPosition(m_pattern, m_distinct[k]) : 0;
    }
    for (std::size_t k = 0; k < m_slots1.size(); ++k) m_positions1[k] = m_found[m_slots1[k]];
    for (std::size_t k = 0; k < m_slots2.size(); ++k) m_positions2[k] = m_found[m_slots2[k]];
    return ConvRecordScore(ScoreFromPositions(m_pattern, m_words1, m_positions1.data()),
                           ScoreFromPositions(m_pattern, m_words2, m_positions2.data()));
  }

 private:
  // At most how many of one sentence's words the places in the line where one may begin hold.
  NeedleScanner::Hits placeHits(std::size_t sentence, const NeedleScanner::LineGroups& groups) const {
    return m_groups.hitsAtPlaces(groups, m_repeats[sentence],
                                 sentence == 0 ? m_words1.size() : m_words2.size());
  }

  // The bound of one sentence from the places in the line where one of its words may begin.
  int placesBound(std::size_t sentence, const NeedleScanner::LineGroups& groups, int words) {
    const NeedleScanner::Hits places = placeHits(sentence, groups);
    return m_bounds[sentence].bound(places.whole, places.inside, words);
  }

  // The bound of one sentence from how many of its words the groups found hold, or the places
  // where one may begin, whichever is fewer.
  int quickSentenceBound(std::size_t sentence, const NeedleScanner::LineGroups& groups, int words) {
    const NeedleScanner::Hits places = placeHits(sentence, groups);
    return m_bounds[sentence].lower(m_groupWords[sentence](groups), 0, places.whole, places.inside, words);
  }

  // The bound of one sentence from how many of its words stand whole in the pattern and how many
  // occur only inside a word.
  int sentenceBound(std::size_t sentence, const LineWordMasks::Masks& masks, int words) {
    const std::uint32_t whole = m_counts[sentence](masks.wholeBits);
    const std::uint32_t inside = m_counts[sentence](masks.insideBits) - whole;  // a whole word occurs too
    return m_bounds[sentence].bound(whole, inside, words);
  }

  const std::vector<std::string>& m_words1;
  const std::vector<std::string>& m_words2;
  std::vector<std::string> m_distinct;
  std::vector<std::size_t> m_slots1;
  std::vector<std::size_t> m_slots2;
  SlotCount m_counts[2];       // of each sentence's words in a line's sets
  std::uint32_t m_repeats[2];  // the most times a word stands in each sentence
  std::vector<std::size_t> m_found;
  std::vector<std::size_t> m_positions1;
  std::vector<std::size_t> m_positions2;
  std::string m_pattern;
  ScoreBoundCache m_bounds[2];  // of each sentence
  NeedleScanner m_groups;       // the distinct words in groups of the nibble tables
  GroupCount m_groupWords[2];   // of each sentence's words in a line's groups
  QuickTestGate m_wordsGate;    // for the bounds from them
  LineWordMasks m_masks;
  LineWordMasks::Masks m_lineWords;  // of the line that bound() looked at last
};

// Chooses how the records are read: passing over those whose pattern holds none of the words pays
// while such records are common; where most patterns hold one, reading every record is quicker.
class ReadingMode {
 public:
  void adapt(KeyedRecordReader& records, bool holdsWord) {
    ++m_records;
    m_holding += holdsWord;
    if (records.everyRecord()) {
      if (m_records < 256) return;
      if (m_holding * 4 < m_records) records.setEveryRecord(false);  // most hold none
    } else {
      if (m_records < 32) return;
      if (records.recordsRead() - m_readBefore < m_records * 2)
        records.setEveryRecord(true);  // few passed over
    }
    m_records = 0;
    m_holding = 0;
    m_readBefore = records.recordsRead();
  }

 private:
  std::size_t m_records = 0;  // handed over since the last choice
  std::size_t m_holding = 0;  // of them, those whose pattern holds a word
  std::size_t m_readBefore = 0;
};

}  // namespace

int ConvRecordScore(int a, int b) {
  return static_cast<int>((2.0 * a + b) * 1 / 3);
}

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

namespace {

// Offers the records of `file` to `candidates`: those whose pattern can score.
template <typename List>
void scoreRecords(DataFile& file, ConvScorer& scorer, List& candidates) {
  NeedleScanner scanner(scorer.distinct());  // a record scores only when a word occurs in its pattern
  KeyedRecordReader records(file, 3, 1, scanner);
  std::string_view lines[3];  // the first line (not used), the pattern line and the reply line
  // The scanner looks for many words one after the other: with so many, most patterns hold one.
  if (scorer.distinct().size() > NeedleScanner::kCombined) records.setEveryRecord(true);
  ReadingMode mode;
  QuickTestGate quickGate(scorer.groupGateNeed());
  while (records.next(lines)) {
    const std::string_view pattern = lines[1].substr(0, kConvPatternLimit);
    // Only the records whose bound can reach the list are scored.
    const char* readableEnd = file.dataEnd();  // the bytes read so far
    int bound = std::numeric_limits<int>::max();
    if (quickGate.tryNow()) {
      bound = scorer.quickBound(pattern, readableEnd, candidates);
      if (bound != std::numeric_limits<int>::max()) quickGate.record(!candidates.wouldTake(bound));
    }
    if (candidates.wouldTake(bound)) bound = scorer.bound(pattern, readableEnd);
    mode.adapt(records, bound > 0);
    if (!candidates.wouldTake(bound)) continue;
    const int score = scorer.score(pattern);
    if (score > 0) candidates.offer(score, lines[2].substr(0, kConvReplyLimit));
  }
}

}  // namespace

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

  MatchReply reply;
  int best = 0;
  const std::size_t parts = PartCount(file.size());
  if (parts == 1) {
    ConvScorer scorer(words1, words2);
    ConvCandidates candidates;
    scoreRecords(file, scorer, candidates);
    best = candidates.best();
    if (!candidates.replies().empty())
      reply.text = candidates.replies()[random.pick(candidates.replies().size())];
  } else {
    // A score below the best changes nothing.
    const auto candidates =
        ScoreParts<ConvCandidateList<std::uint64_t>>(file, parts, 3, 0, [&](DataFile& part, PartList& list) {
          ConvScorer scorer(words1, words2);
          scoreRecords(part, scorer, list);
        });
    best = candidates.best();
    if (!candidates.replies().empty()) {
      reply.text =
          file.lineAt(candidates.replies()[random.pick(candidates.replies().size())], kConvReplyLimit);
    }
  }
  if (best < 5) reply.text.clear();
  reply.result = ConvFinalScore(best, static_cast<int>(n1), static_cast<int>(n2));
  return reply;
}

}  // namespace matcher
