// Where a few given bytes (the marks) stand in a stretch of text, as bit masks of sixty-four bytes,
// so that the next one from any place is found with a few bit operations.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace matcher {

class MarkIndex {
 public:
  static constexpr std::size_t kMaxMarks = 4;

  // Up to kMaxMarks bytes; mark k is the byte at index k.
  explicit MarkIndex(std::string_view marks);

  // Marks the text, which must stay in place while the index is used.
  void index(std::string_view text);
  std::string_view text() const { return m_text; }

  // The offset of the first `mark` at or after `from` (at most the text's size); npos when none.
  std::size_t next(std::size_t mark, std::size_t from) const {
    const std::uint64_t* bits = m_bits[mark].data();
    std::size_t word = from / 64;
    std::uint64_t ahead = bits[word] >> (from % 64);
    std::size_t found = from + static_cast<std::size_t>(__builtin_ctzll(ahead | (std::uint64_t{1} << 63)));
    if (ahead == 0) {
      while ((ahead = bits[++word]) == 0) {
      }
      found = 64 * word + static_cast<std::size_t>(__builtin_ctzll(ahead));
    }
    return found < m_text.size() ? found : std::string_view::npos;
  }

  // The offset of the last `mark` before `before` (at most the text's size); npos when none.
  std::size_t previous(std::size_t mark, std::size_t before) const {
    if (before == 0) return std::string_view::npos;
    const std::uint64_t* bits = m_bits[mark].data();
    std::size_t word = (before - 1) / 64;
    std::uint64_t behind = bits[word] & (~std::uint64_t{0} >> (63 - (before - 1) % 64));
    while (behind == 0) {
      if (word == 0) return std::string_view::npos;
      behind = bits[--word];
    }
    return 64 * word + 63 - static_cast<std::size_t>(__builtin_clzll(behind));
  }

  // The offsets of the next `count` (at most 64) marks from `from` (at most the text's size) into
  // `out`, found with no search in between; false when fewer come before the text's end.
  bool nextMarks(std::size_t mark, std::size_t from, std::size_t count, std::size_t* out) const {
    const std::uint64_t* bits = m_bits[mark].data();
    std::size_t word = from / 64;
    std::uint64_t ahead = bits[word] & (~std::uint64_t{0} << (from % 64));
    for (std::size_t k = 0; k < count; ++k) {
      while (ahead == 0) ahead = bits[++word];
      out[k] = 64 * word + static_cast<std::size_t>(__builtin_ctzll(ahead));
      ahead &= ahead - 1;
    }
    return out[count - 1] < m_text.size();
  }

  // The offsets of every `mark`, in order, into `out`, which ends up holding as many as there are.
  void offsets(std::size_t mark, std::vector<std::size_t>& out) const;

 private:
  std::string_view m_text;
  std::string_view m_marks;
  std::vector<std::uint64_t> m_bits[kMaxMarks];  // a mask for each block, then one with every bit set
};

}  // namespace matcher
