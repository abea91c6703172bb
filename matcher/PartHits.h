// The scores found while a part of a data file of fixed-size records is read on its own thread:
// where a part begins in the record order is known only once the parts before it are counted, so
// each line that holds a text is scored as the key line of a record whatever its place, and the
// places are sorted out afterwards.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace matcher {

// A key line's score and the file offset of what the candidate list keeps of its record.
struct PartHit {
  int score;
  std::uint64_t offset;
};

// A part's lines and its scores, by the place of their line in the part modulo the record's size.
struct PartHits {
  static constexpr std::size_t kMaxPlaces = 3;
  std::size_t lines = 0;
  std::vector<PartHit> byPlace[kMaxPlaces];
};

// The best score of a part so far, among lines of one place. A score more than `margin` below it
// changes no candidate list, wherever the list stood when the part began (the list's best is now
// near this best or above it), so the line need not be scored in full or kept.
class PartBest {
 public:
  explicit PartBest(int margin) : m_margin(margin) {}
  bool wouldTake(int score) const { return score > 0 && score >= m_best - m_margin; }
  void offer(int score) { m_best = std::max(m_best, score); }

 private:
  int m_margin;
  int m_best = 0;
};

// Offers the parts' scores in file order to `list`, each part's from the lines that are the key
// line (`keyLine` of `lineCount` lines) of a record.
template <typename List>
void OfferInOrder(const std::vector<PartHits>& parts, std::size_t lineCount, std::size_t keyLine, List& list) {
  std::size_t before = 0;  // the lines of the parts before
  for (const PartHits& part : parts) {
    const std::size_t place = (keyLine + lineCount - before % lineCount) % lineCount;
    for (const PartHit& hit : part.byPlace[place]) list.offer(hit.score, hit.offset);
    before += part.lines;
  }
}

}  // namespace matcher
