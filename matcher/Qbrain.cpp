// Question-and-answer matching.
#include "matcher/Qbrain.h"

#include <algorithm>
#include <array>
#include <optional>

#include "matcher/DataFile.h"
#include "matcher/FastSearch.h"
#include "matcher/KeyedRecordReader.h"
#include "matcher/LineWordMasks.h"
#include "matcher/NeedleScanner.h"
#include "matcher/PartHits.h"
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

// Scores question lines. A first bound comes from the groups of key words that may occur in the
// line (nibble tables); a second from which key words occur in it, whole or inside a word (its
// remembered line words), and from its number of words; only a line whose bounds can change the
// candidate list is searched for the key words' first places and scored in full. The full text can
// occur only where every key word does.
class QaScorer {
 public:
  QaScorer(const std::vector<std::string>& words, const std::string& full, bool useFullText)
      : m_words(words),
        m_full(full),
        m_useFullText(useFullText),
        m_positions(words.size()),
        m_bounds(static_cast<int>(words.size())),
        m_slots(DistinctSlots(words, m_distinct)),
        m_count(m_slots, m_distinct.size()),
        m_repeats(MostRepeats(m_slots)) {}

  // The score of the question `line`, or 0 when it cannot change the list (whose wouldTake tells);
  // the bytes from the line up to `readableEnd` may be read. `bounded`: the line's key words and
  // blanks have been seen to let it change the list (mayReachWith) already.
  template <typename List>
  int score(std::string_view line, const char* readableEnd, const List& candidates, bool bounded = false) {
    if (bounded) {
      m_masksValid = false;
    } else if (!m_words.empty() && !mayReach(line, readableEnd, candidates)) {
      return 0;
    }
    m_question.assign(line);
    m_question += ' ';
    if (m_words.empty()) return m_useFullText && FindFirst(m_question, m_full) > 0 ? 100 : 0;
    if (m_masksValid) {  // a word that occurs nowhere in the line need not be searched for
      for (std::size_t k = 0; k < m_words.size(); ++k) {
        m_positions[k] = m_lineWords.inside(m_slots[k]) ? FirstPosition(m_question, m_words[k]) : 0;
      }
    } else {
      FirstPositions(m_question, m_words, m_positions.data());
    }
    if (m_useFullText && mayHoldFull(m_question) && FindFirst(m_question, m_full) > 0) return 100;
    const auto found = static_cast<std::uint32_t>(
        std::count_if(m_positions.begin(), m_positions.end(), [](std::size_t p) { return p > 0; }));
    const int lineWords =
        m_masksValid ? static_cast<int>(m_lineWords.blanks) : words(line);  // counted by the scan
    if (!candidates.wouldTake(m_bounds.bound(found, 0, lineWords))) return 0;
    return ScoreFromPositions(m_question, m_words, m_positions.data());
  }

 private:
  static std::uint64_t keyGroups(const NeedleScanner& groups, const std::vector<std::string>& words) {
    std::uint64_t all = 0;
    for (const std::string& word : words) all |= groups.groupOf(word);
    return all;
  }

  // The candidate's number of words: that of the line with a blank appended, less two.
  static int words(std::string_view line) {
    return static_cast<int>(countByte(line.data(), line.data() + line.size(), ' '));
  }

  // False when the line cannot change the list, unless it may hold the full text.
  template <typename List>
  bool mayReach(std::string_view line, const char* readableEnd, const List& candidates) {
    m_masksValid = false;
    if (!m_lineTests) m_lineTests.emplace(m_words, m_distinct);
    LineTests& t = *m_lineTests;
    const NeedleScanner::LineGroups groups =
        t.groupGate.tryNow() ? t.groups.groupsIn(line, readableEnd) : NeedleScanner::LineGroups{};
    if (groups.known) {
      // As many hits as the places where a key word may begin can hold; where that could change
      // the list, as many as there are key words in the groups found (each a whole hit), while
      // that passes over enough of those lines. The full text may occur only where every key
      // word's group does.
      const bool mayHoldFull = m_useFullText && (groups.any & t.keyGroups) == t.keyGroups;
      const NeedleScanner::Hits places = t.groups.hitsAtPlaces(groups, m_repeats, m_words.size());
      const int words = static_cast<int>(groups.blanks);
      bool passOver =
          !mayHoldFull && !candidates.wouldTake(m_bounds.bound(places.whole, places.inside, words));
      if (!passOver && !mayHoldFull && t.wordsGate.tryNow()) {
        passOver = !candidates.wouldTake(m_bounds.bound(t.groupWords(groups), 0, words));
        t.wordsGate.record(passOver);
      }
      t.groupGate.record(passOver);
      if (passOver) return false;
    }
    const LineWordMasks::Masks masks = t.masks.scan(line, readableEnd);
    m_lineWords = masks;
    m_masksValid = true;
    return masks.anyInside && mayReachWith(masks.wholeBits, masks.insideBits, masks.blanks, candidates);
  }

 public:
  // The key words, each once, in the order of the bits below.
  const std::vector<std::string>& distinctWords() const { return m_distinct; }

  // False when a line of `blanks` blanks cannot change the list, unless it may hold the full text:
  // the key words of `wholeBits` stand in it as words and those of `insideBits` (the whole ones
  // among them) occur in it. Every key word that stands whole counts as a whole hit, every other
  // that occurs as a partial one.
  template <typename List>
  bool mayReachWith(const std::uint64_t* wholeBits, const std::uint64_t* insideBits, std::size_t blanks,
                    const List& candidates) {
    if (m_words.empty()) return true;
    const std::uint32_t whole = m_count(wholeBits);
    const std::uint32_t inside = m_count(insideBits);
    if (inside == 0) return false;
    if (m_useFullText && inside == m_words.size()) return true;
    return candidates.wouldTake(m_bounds.bound(whole, inside - whole, static_cast<int>(blanks)));
  }

 private:
  // Every key word occurs: after the first character, or at the start.
  bool mayHoldFull(std::string_view question) const {
    for (std::size_t k = 0; k < m_words.size(); ++k) {
      if (m_positions[k] == 0 && !question.starts_with(m_words[k])) return false;
    }
    return true;
  }

  const std::vector<std::string>& m_words;
  const std::string& m_full;
  bool m_useFullText;
  std::vector<std::size_t> m_positions;
  std::string m_question;
  // The tests of a whole line before it is searched: made for the first line that needs them (a
  // reader that knows each line's key words and blanks never does).
  struct LineTests {
    LineTests(const std::vector<std::string>& words, const std::vector<std::string>& distinct)
        : groups(words),
          groupGate(groups.groupGateNeed()),
          groupWords(groups.groupCounts(words)),
          keyGroups(QaScorer::keyGroups(groups, words)),
          masks(distinct) {}
    NeedleScanner groups;  // the key words in groups of the nibble tables
    QuickTestGate groupGate;
    GroupCount groupWords;    // of the key words in a line's groups
    QuickTestGate wordsGate;  // for the bound from them
    std::uint64_t keyGroups;  // the key words' groups
    LineWordMasks masks;
  };
  std::optional<LineTests> m_lineTests;
  ScoreBoundCache m_bounds;
  std::vector<std::string> m_distinct;  // the key words, each once
  std::vector<std::size_t> m_slots;     // each key word's index among them
  SlotCount m_count;                    // of the key words in a line's sets
  std::uint32_t m_repeats;              // the most times a key word stands in the sentence
  LineWordMasks::Masks m_lineWords;     // the last line's, while m_masksValid
  bool m_masksValid = false;
};

}  // namespace

int QaFinalScore(int best, int n) {
  int s = static_cast<int>(best * 1.06);
  if (s > 100) s = 100;
  if (s > 30) {
    if (n < 3) s = static_cast<int>(s * 0.9);
    if (s > 30 && n == 1) s = static_cast<int>(s * 0.85);
  }
  return s;
}

namespace {

// What a call looks for: the sentence's key words and full text, and the texts whose places are
// searched.
struct QaSearch : QaSentence {
  std::vector<std::string> needles;
};

// Question lines are looked for by the scanner for up to this many texts; with more, every record
// is read.
constexpr std::size_t kQaScannedTexts = 8;

// A list's best is never more than 4 below a score it has seen: a score 9 or more below a part's best
// changes nothing.
constexpr int kQaPartMargin = 8;

// Offers the records of `file` to `candidates`: those whose question line can score.
template <typename List>
void scoreRecords(DataFile& file, const QaSearch& search, List& candidates) {
  NeedleScanner scanner(search.needles);
  QaScorer scorer(search.words, search.full, search.useFullText);
  std::string_view record[2];  // the answer line and the question line
  KeyedRecordReader records(file, 2, 1, scanner);
  // With more than a few texts most lines hold one, and the scorer's bounds pass over the others as
  // quickly as the scanner would (which looks for many texts one after the other).
  records.setEveryRecord(search.needles.size() > kQaScannedTexts);
  while (records.next(record)) {
    const int score = scorer.score(record[1].substr(0, kQaQuestionLimit), file.dataEnd(), candidates);
    if (score > 0) candidates.offer(score, record[0].substr(0, kQaAnswerLimit));
  }
}

}  // namespace

namespace {

// The reply from the chosen answer, the best score and the number of key words.
MatchReply finalReply(std::string chosen, int best, std::size_t n) {
  MatchReply reply;
  reply.text = std::move(chosen);
  if (best < 5) {  // only low scores joined the list
    reply.text.clear();
    best = 0;
  }
  reply.result = QaFinalScore(best, static_cast<int>(n));
  return reply;
}

}  // namespace

QaSentence QaSentenceOf(std::string_view sentence) {
  sentence = sentence.substr(0, std::min(sentence.size(), kQaSentenceLimit));
  std::string key = keyText(sentence);
  const std::size_t n = CountWords(key);
  QaSentence out;
  out.full = fullText(sentence);
  out.useFullText = CountWords(out.full) >= 3;
  key += ' ';
  out.words = SplitWords(key, n);
  return out;
}

std::optional<MatchReply> QaMatch(std::string_view sentence, const char* path, RandomSource& random) {
  DataFile file;
  if (!file.open(path)) return std::nullopt;
  QaSearch search;
  static_cast<QaSentence&>(search) = QaSentenceOf(sentence);
  const std::size_t n = search.words.size();
  // A record scores only when one of the key words occurs in its question line; the key words are
  // pieces of the full text, so they occur wherever it does.
  search.needles = search.words;
  if (search.useFullText && search.needles.empty()) search.needles.push_back(search.full);

  MatchReply reply;
  int best = 0;
  const std::size_t parts = PartCount(file.size());
  if (parts == 1) {
    QaCandidates candidates;
    scoreRecords(file, search, candidates);
    best = candidates.best();
    if (!candidates.answers().empty())
      reply.text = candidates.answers()[random.pick(candidates.answers().size())];
  } else {
    const auto candidates = ScoreParts<QaCandidateList<std::uint64_t>>(
        file, parts, 2, kQaPartMargin,
        [&](DataFile& part, PartList& list) { scoreRecords(part, search, list); });
    best = candidates.best();
    if (!candidates.answers().empty()) {
      reply.text =
          file.lineAt(candidates.answers()[random.pick(candidates.answers().size())], kQaAnswerLimit);
    }
  }
  return finalReply(std::move(reply.text), best, n);
}

struct QaRecordScorer::State {
  explicit State(std::string_view sentence)
      : search(QaSentenceOf(sentence)), scorer(search.words, search.full, search.useFullText) {}
  QaSentence search;
  QaScorer scorer;
  QaCandidates candidates;
  // The answers of mayChange while the list stays as it is: records alike in their key words and
  // blanks come in runs.
  struct Asked {
    std::uint64_t whole = 0, inside = 0;
    std::size_t blanks = 0;
    std::uint64_t list = 0;  // the list's state when asked; 0: never
    bool may = false;
  };
  std::array<Asked, 64> asked{};
  std::uint64_t list = 1;  // changes whenever the list may have
};

QaRecordScorer::QaRecordScorer(std::string_view sentence) : m_state(std::make_unique<State>(sentence)) {}

QaRecordScorer::~QaRecordScorer() = default;

const QaSentence& QaRecordScorer::sentence() const {
  return m_state->search;
}

const std::vector<std::string>& QaRecordScorer::distinctWords() const {
  return m_state->scorer.distinctWords();
}

bool QaRecordScorer::mayChange(std::uint64_t whole, std::uint64_t inside, std::size_t blanks) {
  if (distinctWords().size() > 64) return true;
  State& s = *m_state;
  State::Asked& a =
      s.asked[((whole * 0x9E3779B97F4A7C15ull) ^ (inside * 0xC2B2AE3D27D4EB4Full) ^ blanks) % s.asked.size()];
  if (a.list != s.list || a.whole != whole || a.inside != inside || a.blanks != blanks)
    a = {whole, inside, blanks, s.list, s.scorer.mayReachWith(&whole, &inside, blanks, s.candidates)};
  return a.may;
}

bool QaRecordScorer::offer(std::string_view answer, std::string_view question, const char* readableEnd) {
  const int score =
      m_state->scorer.score(question.substr(0, kQaQuestionLimit), readableEnd, m_state->candidates, true);
  if (score <= 0 || !m_state->candidates.wouldTake(score)) return false;
  m_state->candidates.offer(score, answer.substr(0, kQaAnswerLimit));
  ++m_state->list;
  return true;
}

MatchReply QaRecordScorer::reply(RandomSource& random) const {
  const auto& answers = m_state->candidates.answers();
  return finalReply(answers.empty() ? std::string() : answers[random.pick(answers.size())],
                    m_state->candidates.best(), m_state->search.words.size());
}

}  // namespace matcher
