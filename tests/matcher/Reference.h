// Plain reference versions of the four matchers: the whole file split into lines first, every
// record scored, no skipping. The real matchers must give the same results; the differential tests
// and the fuzz target compare them.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matcher/Convbrain.h"
#include "matcher/Fragmatch.h"
#include "matcher/Keybrain.h"
#include "matcher/Qbrain.h"
#include "matcher/ScoreMatch.h"
#include "matcher/TextHelpers.h"

namespace matcher::reference {

// Lines without their line ends; a CR before an LF is dropped; a last line without LF counts.
inline std::vector<std::string> splitLines(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Stopping once start reaches the end means a final line feed adds no empty line, and empty
  // content gives no lines at all. For example, "a\r\nb\n" gives "a" and "b".
  while (start < content.size()) {
    std::size_t feed = content.find('\n', start);
    if (feed == std::string_view::npos) {
      // The last line, when no line feed follows it, is taken as it stands, so a CR at its very
      // end stays.
      lines.emplace_back(content.substr(start));
      break;
    }
    std::string line(content.substr(start, feed - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = feed + 1;
  }
  return lines;
}

// The scorer with each word searched on its own.
inline int score(std::string_view candidate, const std::vector<std::string>& words) {
  std::vector<std::size_t> positions;
  // Each word's position comes from its own search from the start of the candidate, with no word's
  // search depending on another's.
  for (const std::string& word : words) positions.push_back(FindAfter(0, candidate, word));
  return ScoreFromPositions(candidate, words, positions.data());
}

// Every record scored: the candidate list and the number of key words.
inline QaCandidates qaCandidates(std::string_view sentence, std::string_view content, std::size_t& n) {
  // Both forms of the sentence start from the same cut. The key form loses its stop words, and n
  // counts what is left. The full form keeps every word, in upper case.
  const std::string cut(sentence.substr(0, kQaSentenceLimit));
  std::string key = cut;
  PadBlanks(key);
  ToUpperAscii(key);
  DropStopWords(key);
  ReplaceAllBySpace(key, "  ");
  TrimBlanks(key);
  n = CountWords(key);
  std::string full = cut;
  ToUpperAscii(full);
  ReplaceAllBySpace(full, "  ");
  TrimBlanks(full);
  // Only a sentence of three words or more can win outright by appearing whole in a question.
  const bool useFull = CountWords(full) >= 3;
  // SplitWords gets the key with a trailing blank, as conv gives its sentences too.
  key += ' ';
  const auto words = SplitWords(key, n);
  const auto lines = splitLines(content);
  QaCandidates candidates;
  // Records are pairs of lines, answer first and question second; an odd last line has no question
  // and is skipped.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string question = lines[i + 1].substr(0, kQaQuestionLimit) + " ";
    // A FindFirst result above zero counts as found, and such a record scores 100 without the word
    // scorer.
    const int points = useFull && FindFirst(question, full) > 0 ? 100 : score(question, words);
    candidates.offer(points, std::string_view(lines[i]).substr(0, kQaAnswerLimit));
  }
  return candidates;
}

inline MatchReply qa(std::string_view sentence, std::string_view content, std::uint32_t seed) {
  std::size_t n = 0;
  const QaCandidates candidates = qaCandidates(sentence, content, n);
  MatchReply reply;
  int best = candidates.best();
  if (!candidates.answers().empty()) {
    // The generator is seeded as the real matcher's is, so both pick the same one of the tied
    // answers.
    RandomSource random(seed);
    reply.text = candidates.answers()[random.pick(candidates.answers().size())];
    // Below 5 the answer is dropped and the final score is computed from zero.
    if (best < 5) {
      reply.text.clear();
      best = 0;
    }
  }
  reply.result = QaFinalScore(best, static_cast<int>(n));
  return reply;
}

inline MatchReply conv(std::string_view first, std::string_view second, std::string_view content,
                       std::uint32_t seed) {
  // The sentences are cut, their double blanks collapsed and their ends trimmed, but their case is
  // left as it is, so case has to agree with the pattern.
  auto tidy = [](std::string_view sentence) {
    std::string text(sentence.substr(0, kConvSentenceLimit));
    ReplaceAllBySpace(text, "  ");
    TrimBlanks(text);
    return text;
  };
  std::string one = tidy(first);
  std::string two = tidy(second);
  const std::size_t n1 = CountWords(one);
  const std::size_t n2 = CountWords(two);
  const auto words1 = SplitWords(one + " ", n1);
  const auto words2 = SplitWords(two + " ", n2);
  const auto lines = splitLines(content);
  ConvCandidates candidates;
  // Records are three lines: a label, a pattern and a reply. Trailing lines that make no full
  // record are skipped.
  for (std::size_t i = 0; i + 2 < lines.size(); i += 3) {
    const std::string pattern = " " + lines[i + 1].substr(0, kConvPatternLimit) + " ";
    // Each sentence is scored against the pattern on its own, and ConvRecordScore weighs the two.
    const int points = ConvRecordScore(score(pattern, words1), score(pattern, words2));
    candidates.offer(points, std::string_view(lines[i + 2]).substr(0, kConvReplyLimit));
  }
  MatchReply reply;
  if (!candidates.replies().empty()) {
    RandomSource random(seed);
    reply.text = candidates.replies()[random.pick(candidates.replies().size())];
    // Unlike qa, a best score below 5 clears only the reply; the final score is still computed
    // from that best.
    if (candidates.best() < 5) reply.text.clear();
  }
  reply.result = ConvFinalScore(candidates.best(), static_cast<int>(n1), static_cast<int>(n2));
  return reply;
}

// The keyword record at `start` of `text` taken apart byte by byte, as ParseKeywordRecord does; false
// when the text ends first (at the end of the file a missing final line feed is allowed).
inline bool keywordRecord(std::string_view text, std::size_t start, KeywordRecord& record,
                          std::size_t& used) {
  std::size_t at = start;
  // Skipping fails when fewer than count bytes remain, so a record cut short returns false rather
  // than reading past the text.
  auto skip = [&](std::size_t count) {
    if (text.size() - at < count) return false;
    at += count;
    return true;
  };
  // The field gets at most limit bytes of what comes before end, and the position moves past end.
  // A limit of 0 reads the field but keeps nothing.
  auto upTo = [&](char end, std::size_t limit, std::string_view& out) {
    const std::size_t stop = text.find(end, at);
    if (stop == std::string_view::npos) return false;
    out = text.substr(at, std::min(stop - at, limit));
    at = stop + 1;
    return true;
  };
  // The fields are string_views into text, so the record is only usable while text lives.
  if (!skip(1) || !upTo('"', kKeySearchLimit, record.search)) return false;
  std::string_view* const texts[] = {&record.alsoSearch, &record.exclude, &record.responses[0],
                                     &record.responses[1], &record.responses[2]};
  for (std::size_t k = 0; k < 5; ++k) {
    if (!skip(2) || !upTo('"', k < 2 ? kKeySearchLimit : kKeyResponseLimit, *texts[k])) return false;
  }
  // The bytes between the repeat flag's '#' and the next quote are read with no limit and thrown
  // away.
  std::string_view passed;
  if (!skip(1) || at >= text.size()) return false;
  record.priority = text[at++];
  if (!skip(2) || !upTo('#', kKeyRepeatFlagLimit, record.repeatFlag) ||
      !upTo('"', std::string_view::npos, passed) || !upTo('"', kKeyAfterRepeatLimit, record.afterRepeat)) {
    return false;
  }
  // Whatever follows on the record's line is skipped. When no line feed follows, the record takes
  // the rest of the text.
  used = (upTo('\n', 0, passed) ? at : text.size()) - start;
  return true;
}

// Keyword matching over the whole file at once, CR LF joined first.
inline MatchReply keyword(std::string_view sentence, std::string_view content, int levelFour,
                          std::uint32_t seed) {
  std::string text;
  for (std::size_t i = 0; i < content.size(); ++i) {
    // Only a CR directly before an LF is removed; a lone CR stays part of the text.
    if (content[i] == '\r' && i + 1 < content.size() && content[i + 1] == '\n') continue;
    text += content[i];
  }
  std::string padded(sentence.substr(0, kKeySentenceLimit));
  ToUpperAscii(padded);
  PadBlanks(padded);
  RandomSource random(seed);
  std::string levels[4];
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && text[at] == '\n') ++at;
    KeywordRecord record;
    std::size_t used = 0;
    // The first record that does not parse ends the scan, and anything after it is ignored.
    if (at == text.size() || !keywordRecord(text, at, record, used)) break;
    auto occurs = [&](std::string_view part) { return FindFirst(padded, part) > 0; };
    // An empty search text never matches. Empty also-search and exclude texts put no condition on
    // the match.
    const bool matches = !record.search.empty() && occurs(record.search) &&
                         (record.alsoSearch.empty() || occurs(record.alsoSearch)) &&
                         (record.exclude.empty() || !occurs(record.exclude));
    if (matches) {
      // The number of responses is set by the last one that is not empty. The generator is drawn
      // from once per matching record, in file order.
      const std::size_t count = !record.responses[2].empty() ? 3 : !record.responses[1].empty() ? 2 : 1;
      std::string reply(record.responses[random.pick(count)]);
      if (!record.repeatFlag.empty() && record.repeatFlag[0] == 'T') {
        // FindFirst's position less one, plus the search's length, points just past the search
        // text, so the rest of the sentence follows the reply.
        reply += ' ' + padded.substr(FindFirst(padded, record.search) - 1 + record.search.size()) + ' ';
        reply += record.afterRepeat;
      }
      reply.resize(std::min(reply.size(), kKeyReplyLimit));
      // A later match of the same priority replaces an earlier one; a priority outside '1' to '4'
      // stores nothing.
      if (record.priority >= '1' && record.priority <= '4') levels[record.priority - '1'] = reply;
    }
    at += used;
  }
  MatchReply reply;
  // Levels 1 to 3 are tried in order. Level 4 is only used when asked for, and result stays at its
  // default.
  for (int level = 0; level < 3 && reply.text.empty(); ++level) reply.text = levels[level];
  if (reply.text.empty() && levelFour == 1) reply.text = levels[3];
  return reply;
}

inline std::optional<std::string> frag(std::string_view sentence, std::string_view content) {
  const FragmentSentence prepared(sentence);
  // The first line whose cut matches is returned; with none, the caller sees no value.
  for (const std::string& line : splitLines(content)) {
    const std::string cut = line.substr(0, kFragLineLimit);
    if (prepared.lineMatches(cut)) return cut;
  }
  return std::nullopt;
}

}  // namespace matcher::reference
