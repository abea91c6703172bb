// The candidates found in a part of a data file read on its own thread, before it is known how
// the file's candidate list stands where the part begins; offered to that list in file order once
// every part is read.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "matcher/DataFile.h"
#include "matcher/Parts.h"

namespace matcher {

// A record's score and the file offset of the line that the candidate list keeps of it.
struct PartHit {
  int score;
  std::uint64_t offset;
};

// A part's list, for a candidate list of up to `limit` replies. A score more than `margin` below the
// part's best so far changes no candidate list, wherever the list stood when the part began (the
// list's best is by now at least near the part's best), so such a record need not be scored in full
// or kept; nor does one more than `margin` below a record's score anywhere in the file, before or
// after the part (a list's best is never far below a score it has seen, and one that comes later
// either starts the list anew or finds the list's best already near it): the parts share the best
// score each has found in `shared`. Neither does a score s up to the part's best once `limit`
// records, from the first that scored that best on, scored s or more: a list starts anew only at a
// score above every one it has seen, so from that first record on it was not started anew, and each
// of those records joined it until it was full wherever s could join it (a list that takes s takes
// a higher score up to the part's best too).
class PartList {
 public:
  PartList(const DataFile& part, int margin, std::size_t limit, std::atomic<int>& shared)
      : m_part(part),
        m_margin(margin),
        m_limit(limit),
        m_shared(shared),
        m_atBest(static_cast<std::size_t>(margin) + 1) {}

  bool wouldTake(int score) const {
    return score > m_floor && score >= m_shared.load(std::memory_order_relaxed) - m_margin;
  }
  // `kept` is the record's line in the part's window.
  void offer(int score, std::string_view kept) {
    if (wouldTake(score)) m_hits.push_back({score, m_part.offsetOf(kept.data())});
    if (score <= 0) return;
    if (score > m_best) {
      m_best = score;
      std::fill(m_atBest.begin(), m_atBest.end(), 0);
      int shared = m_shared.load(std::memory_order_relaxed);
      while (shared < score && !m_shared.compare_exchange_weak(shared, score, std::memory_order_relaxed)) {
      }
    }
    if (score < m_best - m_margin) return;
    ++m_atBest[static_cast<std::size_t>(m_best - score)];
    m_floor = std::max(0, m_best - m_margin - 1);
    std::size_t reached = 0;
    for (std::size_t below = 0; below < m_atBest.size(); ++below) {
      reached += m_atBest[below];
      if (reached >= m_limit) {
        m_floor = m_best - static_cast<int>(below);
        break;
      }
    }
  }
  std::vector<PartHit> takeHits() { return std::move(m_hits); }
  int best() const { return m_best; }

 private:
  const DataFile& m_part;
  int m_margin;
  std::size_t m_limit;
  std::atomic<int>& m_shared;
  int m_best = 0;
  int m_floor = 0;  // the highest score that changes nothing
  // From the first record that scored the best on: how many scored it, how many one less, and so on.
  std::vector<std::size_t> m_atBest;
  std::vector<PartHit> m_hits;
};

// The candidate list (of file offsets) of `file`, made of records of `lineCount` lines, read in
// `count` parts at once: scoreRecords(part, partList) scores the records of a part. `List` holds up
// to List::kLimit replies.
template <typename List, typename ScoreRecords>
List ScoreParts(const DataFile& file, std::size_t count, std::size_t lineCount, int margin,
                ScoreRecords scoreRecords) {
  // A part read from a wrongly guessed first record is read again; what it shared of its records,
  // which were not the file's, may have passed over records that count. Then, should it have shared
  // a score above the file's best, every part is read again without sharing.
  std::vector<std::vector<PartHit>> found;
  const auto readParts = [&](bool share) {  // false when what was found does not stand
    found.assign(count, {});
    std::vector<int> partBest(count, -1);  // of each part's last reading; -1: not read
    int discardedBest = 0;
    alignas(64) std::atomic<int> shared{0};
    ReadParts(file, count, lineCount, [&](DataFile& part, std::size_t index) {
      std::atomic<int> own{0};  // not shared
      PartList list(part, margin, List::kLimit, share ? shared : own);
      scoreRecords(part, list);
      found[index] = list.takeHits();
      if (partBest[index] >= 0)
        discardedBest = std::max(discardedBest, partBest[index]);  // read again: one at a time
      partBest[index] = list.best();
    });
    int best = 0;
    for (const std::vector<PartHit>& hits : found) {
      for (const PartHit& hit : hits) best = std::max(best, hit.score);
    }
    return discardedBest <= best;
  };
  if (!readParts(true)) readParts(false);
  List candidates;
  for (const std::vector<PartHit>& hits : found) {
    for (const PartHit& hit : hits) candidates.offer(hit.score, hit.offset);
  }
  return candidates;
}

}  // namespace matcher
