// Conversation matching: records of a first line, a pattern line and a reply line; the patterns
// are scored against two sentences at once, the first weighing twice as much as the second.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matcher/MatchReply.h"
#include "matcher/RandomSource.h"

namespace matcher {

inline constexpr std::size_t kConvSentenceLimit = 1022;
inline constexpr std::size_t kConvPatternLimit = 1021;
inline constexpr std::size_t kConvReplyLimit = 4094;

// The candidate list: a score above the best starts it anew; a positive score equal to the best
// joins it while it holds fewer than eight replies. A reply is kept as an `Item` (its text, or
// where to find it).
template <typename Item>
class ConvCandidateList {
 public:
  static constexpr std::size_t kLimit = 8;
  template <typename Reply>
  void offer(int score, const Reply& reply) {
    if (score > m_best) {
      m_best = score;
      m_replies.assign(1, Item(reply));
    } else if (score == m_best && score > 0 && m_replies.size() < kLimit) {
      m_replies.emplace_back(reply);
    }
  }
  // True when a record of this score would change the list.
  bool wouldTake(int score) const {
    return score > m_best || (score == m_best && score > 0 && m_replies.size() < kLimit);
  }
  int best() const { return m_best; }
  const std::vector<Item>& replies() const { return m_replies; }

 private:
  int m_best = 0;
  std::vector<Item> m_replies;
};

using ConvCandidates = ConvCandidateList<std::string>;

// A record's score from the scores a and b of the two sentences.
int ConvRecordScore(int a, int b);
// The returned score from the best score and the two sentences' word counts.
int ConvFinalScore(int best, int n1, int n2);

// Chooses a reply to the two sentences from the conversation file at `path`; nullopt when the file
// cannot be opened.
std::optional<MatchReply> ConvMatch(std::string_view first, std::string_view second, const char* path,
                                    RandomSource& random);

}  // namespace matcher
