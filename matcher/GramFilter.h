// A quick test that lets a scan skip text which cannot hold a stretch of a given sentence: the
// set of the sentence's eight-byte pieces, letters folded to one case, kept as a bit table.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace matcher {

class GramFilter {
 public:
  static constexpr std::size_t kGram = 8;

  // The pieces of `text` (which must already be in upper case).
  explicit GramFilter(std::string_view text);

  // False when the eight bytes at `at` are, after case folding, certainly no piece of the text;
  // true when they may be one.
  bool mayHold(const char* at) const { return bitOf(at) != 0; }

  // The first offset from `from` on, in steps of kGram, whose eight bytes the filter may hold and
  // that leaves eight bytes before `size`; the first such step past the last when there is none.
  std::size_t nextMayHold(const char* data, std::size_t from, std::size_t size) const {
    std::size_t at = from;
    // Four pieces are tested at once, with one branch.
    for (; at + 4 * kGram <= size; at += 4 * kGram) {
      if (bitOf(data + at) | bitOf(data + at + kGram) | bitOf(data + at + 2 * kGram) | bitOf(data + at + 3 * kGram)) {
        break;
      }
    }
    while (at + kGram <= size && !mayHold(data + at)) at += kGram;
    return at;
  }

 private:
  // The table's bit for the eight bytes at `at`: 1 when they may be a piece of the text.
  std::uint64_t bitOf(const char* at) const {
    const std::uint64_t slot = hash(load(at));
    return (m_bits[slot >> 6] >> (slot & 63)) & 1;
  }
  static std::uint64_t load(const char* at) {
    std::uint64_t gram;
    std::memcpy(&gram, at, sizeof gram);
    return gram & 0xDFDFDFDFDFDFDFDFull;
  }
  static std::uint64_t hash(std::uint64_t gram) { return (gram * 0x9E3779B97F4A7C15ull) >> (64 - kBits); }

  static constexpr unsigned kBits = 17;
  std::vector<std::uint64_t> m_bits;
};

}  // namespace matcher
