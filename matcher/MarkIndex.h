// The quotes, number signs and line feeds of a stretch of text as bit masks of sixty-four bytes,
// so that the next one from any place is found with a few bit operations.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace matcher {

class MarkIndex {
 public:
  enum Mark { quote, numberSign, lineFeed };

  // Marks the text, which must stay in place while the index is used.
  void index(std::string_view text);
  std::string_view text() const { return m_text; }

  // The offset of the first `mark` at or after `from`; npos when none.
  std::size_t next(Mark mark, std::size_t from) const {
    const std::vector<std::uint64_t>& bits = m_bits[mark];
    std::size_t word = from / 64;
    if (word >= bits.size()) return std::string_view::npos;
    for (std::uint64_t ahead = bits[word] & (~std::uint64_t{0} << (from % 64));; ahead = bits[word]) {
      if (ahead != 0) return 64 * word + static_cast<std::size_t>(__builtin_ctzll(ahead));
      if (++word == bits.size()) return std::string_view::npos;
    }
  }

 private:
  std::string_view m_text;
  std::vector<std::uint64_t> m_bits[3];
};

}  // namespace matcher
