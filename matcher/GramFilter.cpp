// The piece and stretch filter. Folding clears bit 5 of every byte, which turns a to z into A to Z
// and maps a few other bytes together; it only ever lets more text through, never less.
#include "matcher/GramFilter.h"

#include <algorithm>
#include <type_traits>

namespace matcher {

GramFilter::GramFilter(std::string_view text)
    : m_bits((std::size_t{1} << kBits) / 64), m_stretchBits((std::size_t{1} << kBits) / 64) {
  const auto set = [](std::vector<std::uint64_t>& bits, std::uint64_t slot) {
    bits[slot >> 6] |= std::uint64_t{1} << (slot & 63);
  };
  for (std::size_t i = 0; i + kGram <= text.size(); ++i) {
    const char* at = text.data() + i;
    set(m_bits, hash(load(at)));
    if (i + kStretch <= text.size()) set(m_stretchBits, stretchHash(load(at), loadQuad(at + kGram)));
  }
}

// The steps are tested four at a time, a group, in one of two ways chosen block by block from how
// often the last blocks' groups held a piece (a block may span several calls). Sparse: the four pieces at the
// steps are looked up, and only where one may be held the five between and around them, each once. Dense: all
// nine are looked up, without a branch on the first four: when a long sentence's pieces are met often, the
// mispredicted branches of the sparse way cost more than the lookups saved.
std::size_t GramFilter::nextPair(const char* data, std::size_t from, std::size_t size, Pace& pace) const {
  const auto pairAt = [&](std::size_t at) {
    return mayHold(data + at) &&
           ((at >= 4 && mayHold(data + at - 4)) || (at + 4 + kGram <= size && mayHold(data + at + 4)));
  };
  // Bit 0 of the result: a step of the group at `p` holds a pair (the other bits are of no meaning).
  const auto anyPair = [this](const char* p, std::uint64_t b0, std::uint64_t b1, std::uint64_t b2,
                              std::uint64_t b3, std::uint64_t h0, std::uint64_t h4) {
    const std::uint64_t h1 = bitOf(p + 4);
    const std::uint64_t h2 = bitOf(p + kGram + 4);
    const std::uint64_t h3 = bitOf(p + 2 * kGram + 4);
    return (b0 & (h0 | h1)) | (b1 & (h1 | h2)) | (b2 & (h2 | h3)) | (b3 & (h3 | h4));
  };
  // The first step of a group that holds a pair, once it is known that one does.
  const auto firstPair = [&](const char* p) {
    std::size_t at = static_cast<std::size_t>(p - data);
    while (!pairAt(at)) at += kGram;
    return at;
  };
  std::size_t at = from;
  if (at < 4 && at + kGram <= size) {
    if (pairAt(at)) return at;
    at += kGram;
  }
  // A group also reads the four bytes before it and the four after it.
  while (at + kGroup + 4 <= size) {
    const std::size_t groups = std::min(kBlockGroups - pace.groups, (size - 4 - at) / kGroup);
    const char* p = data + at;
    const char* const end = p + groups * kGroup;
    std::size_t held = 0;  // groups with a piece that may be held
    const char* found = nullptr;
    const bool dense = pace.mean >= 4 * kDenseFrom;
    if (dense) {
      // The groups that held a piece are counted among the first kSampled groups of a block only,
      // and stand for the whole block: a count kept through the whole loop takes a register that
      // the lookups need.
      const auto denseGroups = [&](const char* q, const char* stop, auto counted) -> const char* {
        std::uint64_t h0 = bitOf(q - 4);  // the piece between a group and the next is looked up once
        for (; q != stop; q += kGroup) {
          const std::uint64_t b0 = bitOf(q);
          const std::uint64_t b1 = bitOf(q + kGram);
          const std::uint64_t b2 = bitOf(q + 2 * kGram);
          const std::uint64_t b3 = bitOf(q + 3 * kGram);
          const std::uint64_t h4 = bitOf(q + 3 * kGram + 4);
          if constexpr (decltype(counted)::value) held += (b0 | b1 | b2 | b3) & 1;
          if (anyPair(q, b0, b1, b2, b3, h0, h4) & 1) return q;
          h0 = h4;
        }
        return nullptr;
      };
      const char* const sampledEnd =
          p + (pace.groups < kSampled ? std::min(groups, kSampled - pace.groups) : 0) * kGroup;
      found = denseGroups(p, sampledEnd, std::true_type{});
      if (found == nullptr) found = denseGroups(sampledEnd, end, std::false_type{});
    } else {
      for (; p != end; p += kGroup) {
        const std::uint64_t b0 = bitOf(p);
        const std::uint64_t b1 = bitOf(p + kGram);
        const std::uint64_t b2 = bitOf(p + 2 * kGram);
        const std::uint64_t b3 = bitOf(p + 3 * kGram);
        if (((b0 | b1 | b2 | b3) & 1) == 0) continue;
        ++held;
        if (anyPair(p, b0, b1, b2, b3, bitOf(p - 4), bitOf(p + 3 * kGram + 4)) & 1) {
          found = p;
          break;
        }
      }
    }
    // The block goes on in the next call when a pair ends this one.
    pace.groups += static_cast<std::size_t>((found ? found + kGroup : end) - (data + at)) / kGroup;
    pace.held += held;
    if (pace.groups == kBlockGroups) {
      pace.mean = pace.mean - pace.mean / 4 + pace.held * (dense ? kBlockGroups / kSampled : 1);
      pace.groups = 0;
      pace.held = 0;
    }
    if (found) return firstPair(found);
    at += groups * kGroup;
  }
  for (; at + kGram <= size; at += kGram) {
    if (pairAt(at)) return at;
  }
  return at;
}

}  // namespace matcher
