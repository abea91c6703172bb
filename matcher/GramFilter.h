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
  bool mayHold(const char* at) const {
    const std::uint64_t slot = hash(load(at));
    return (m_bits[slot >> 6] >> (slot & 63)) & 1;
  }

 private:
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
