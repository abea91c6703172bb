// A quick test that lets a scan skip text which cannot hold a stretch of a given sentence: the
// sets of the sentence's eight-byte pieces and of its twelve-byte stretches, letters folded to one
// case, each kept as a bit table.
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
  // The same for the twelve bytes at `at` and the text's stretches of twelve bytes.
  bool mayHoldStretch(const char* at) const { return stretchBitOf(at) != 0; }
  // Whether the twelve bytes that begin four before `at` (not before `data`) or the twelve that begin
  // at `at` (not past `size`) may be a stretch of the text: a surer test of a step nextPair found.
  bool stretchAround(const char* data, std::size_t at, std::size_t size) const {
    return (at >= 4 && at + kGram <= size && mayHoldStretch(data + at - 4)) ||
           (at + kStretch <= size && mayHoldStretch(data + at));
  }

  // The first offset from `from` on, in steps of kGram, whose eight bytes the filter may hold
  // together with the eight bytes four before them (not before `data`) or four after them (not past
  // `size`): where a stretch of twelve bytes of the text may stand. The first step that leaves no
  // eight bytes before `size` when there is none. `pace` tells which of two ways of testing suits
  // the text: the caller keeps one between the calls on one text.
  struct Pace {
    std::size_t mean = 0;    // the groups of a block that held a piece, a running mean, times four
    std::size_t groups = 0;  // the groups tested of the block under way
    std::size_t held = 0;    // those of them that held a piece (in a dense block, of its first kSampled)
  };
  std::size_t nextPair(const char* data, std::size_t from, std::size_t size, Pace& pace) const;

 private:
  // The table's bit for the eight bytes at `at`: 1 when they may be a piece of the text.
  std::uint64_t bitOf(const char* at) const {
    const std::uint64_t slot = hash(load(at));
    return (m_bits[slot >> 6] >> (slot & 63)) & 1;
  }
  // The same in the table of stretches.
  std::uint64_t stretchBitOf(const char* at) const {
    const std::uint64_t slot = stretchHash(load(at), loadQuad(at + kGram));
    return (m_stretchBits[slot >> 6] >> (slot & 63)) & 1;
  }
  static std::uint64_t load(const char* at) {
    std::uint64_t gram;
    std::memcpy(&gram, at, sizeof gram);
    return gram & 0xDFDFDFDFDFDFDFDFull;
  }
  static std::uint64_t loadQuad(const char* at) {
    std::uint32_t quad;
    std::memcpy(&quad, at, sizeof quad);
    return quad & 0xDFDFDFDFu;
  }
  static std::uint64_t hash(std::uint64_t gram) { return (gram * 0x9E3779B97F4A7C15ull) >> (64 - kBits); }
  static std::uint64_t stretchHash(std::uint64_t gram, std::uint64_t quad) {
    return ((gram ^ (quad * 0xC2B2AE3D27D4EB4Full)) * 0x9E3779B97F4A7C15ull) >> (64 - kBits);
  }

  static constexpr unsigned kBits = 17;
  // nextPair's steps are tested four at a time (a group of 32 bytes) in blocks of up to 64 groups;
  // a block is tested in the dense way when this many groups of a block held a piece, on the mean.
  static constexpr std::size_t kGroup = 4 * kGram;
  static constexpr std::size_t kBlockGroups = 64;
  static constexpr std::size_t kDenseFrom = 9;
  static constexpr std::size_t kSampled = 16;  // groups of a dense block whose pieces are counted
  static constexpr std::size_t kStretch = kGram + 4;
  std::vector<std::uint64_t> m_bits;
  std::vector<std::uint64_t> m_stretchBits;
};

}  // namespace matcher
