// The candidates found in a part of a data file read on its own thread, before it is known how
// the file's candidate list stands where the part begins; offered to that list in file order once
// every part is read.
#pragma once

#include <algorithm>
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

// A part's list. A score more than `margin` below the part's best so far changes no candidate
// list, wherever the list stood when the part began (the list's best is by now at least near the
// part's best), so such a record need not be scored in full or kept.
class PartList {
 public:
  PartList(const DataFile& part, int margin) : m_part(part), m_margin(margin) {}

  bool wouldTake(int score) const { return score > 0 && score >= m_best - m_margin; }
  // `kept` is the record's line in the part's window.
  void offer(int score, std::string_view kept) {
    if (wouldTake(score)) m_hits.push_back({score, m_part.offsetOf(kept.data())});
    m_best = std::max(m_best, score);
  }
  std::vector<PartHit> takeHits() { return std::move(m_hits); }

 private:
  const DataFile& m_part;
  int m_margin;
  int m_best = 0;
  std::vector<PartHit> m_hits;
};

// The candidate list (of file offsets) of `file`, made of records of `lineCount` lines, read in
// `count` parts at once: scoreRecords(part, partList) scores the records of a part.
template <typename List, typename ScoreRecords>
List ScoreParts(const DataFile& file, std::size_t count, std::size_t lineCount, int margin, ScoreRecords scoreRecords) {
  std::vector<std::vector<PartHit>> found(count);
  ReadParts(file, count, lineCount, [&](DataFile& part, std::size_t index) {
    PartList list(part, margin);
    scoreRecords(part, list);
    found[index] = list.takeHits();
  });
  List candidates;
  for (const std::vector<PartHit>& hits : found) {
    for (const PartHit& hit : hits) candidates.offer(hit.score, hit.offset);
  }
  return candidates;
}

}  // namespace matcher
