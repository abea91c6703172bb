// Bit masks of where a few bytes stand in a text.
#include "matcher/MarkIndex.h"

#include "matcher/FastSearch.h"

namespace matcher {
namespace {

#if defined(VEL_MATCHER_WIDE)
// Bit k set where the byte at at + k is `mark`, for thirty-two bytes.
__attribute__((target("avx2"), always_inline)) inline std::uint64_t marksAt(__m256i bytes, char mark) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(mark))));
}

// The masks of the first `blocks` whole blocks of sixty-four bytes, all the marks from the same
// loads, on processors with AVX2.
__attribute__((target("avx2"))) void wideMarks(const char* at, std::size_t blocks, std::string_view marks,
                                               std::uint64_t* const* bits) {
  for (std::size_t b = 0; b < blocks; ++b, at += 64) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    for (std::size_t k = 0; k < marks.size(); ++k)
      bits[k][b] = marksAt(low, marks[k]) | marksAt(high, marks[k]) << 32;
  }
}
#endif

// The number of bits set, with the processor's own count where `Wide` tells it has one.
template <bool Wide>
inline std::size_t setBits(std::uint64_t bits) {
  if constexpr (Wide) return static_cast<std::size_t>(__builtin_popcountll(bits));
  return bitCount(bits);
}

// Sets `out` to the offsets of the set bits of the first `blocks` masks of `bits`. The offsets of a
// mask are written four at a time with no test in between, even for an empty mask; the last ones
// written go past its own, into room that the next mask's overwrite or the final size drops.
template <bool Wide>
__attribute__((always_inline)) inline void unpackAll(const std::uint64_t* bits, std::size_t blocks,
                                                     std::vector<std::size_t>& out) {
  std::size_t count = 0;
  for (std::size_t b = 0; b < blocks; ++b) count += setBits<Wide>(bits[b]);
  out.resize(count + 4);
  std::size_t* at = out.data();
  for (std::size_t b = 0; b < blocks; ++b) {
    std::uint64_t mask = bits[b];
    const std::size_t inMask = setBits<Wide>(mask);
    std::size_t done = 0;
    do {
#pragma GCC unroll 4
      for (std::size_t k = 0; k < 4; ++k) {
        at[done + k] = 64 * b + static_cast<std::size_t>(__builtin_ctzll(mask | std::uint64_t{1} << 63));
        mask &= mask - 1;
      }
      done += 4;
    } while (done < inMask);
    at += inMask;
  }
  out.resize(count);
}

#if defined(VEL_MATCHER_WIDE)
__attribute__((target("popcnt,bmi"))) void wideUnpackAll(const std::uint64_t* bits, std::size_t blocks,
                                                         std::vector<std::size_t>& out) {
  unpackAll<true>(bits, blocks, out);
}
#endif

}  // namespace

MarkIndex::MarkIndex(std::string_view marks) : m_marks(marks.substr(0, kMaxMarks)) {}

void MarkIndex::index(std::string_view text) {
  m_text = text;
  const std::size_t blocks = (text.size() + 63) / 64;
  std::uint64_t* bits[kMaxMarks];
  for (std::size_t k = 0; k < m_marks.size(); ++k) {
    m_bits[k].resize(blocks + 1);
    m_bits[k][blocks] = ~std::uint64_t{0};  // stops the search for the next mark past the end
    bits[k] = m_bits[k].data();
  }
  std::size_t done = 0;
#if defined(VEL_MATCHER_WIDE)
  if (hasWideVectors()) {
    done = text.size() / 64;
    wideMarks(text.data(), done, m_marks, bits);
  }
#endif
  for (std::size_t k = 0; k < m_marks.size(); ++k) {
    byteMasks(text.data() + 64 * done, blocks - done, text.data() + text.size(), m_marks[k], bits[k] + done);
  }
}

void MarkIndex::offsets(std::size_t mark, std::vector<std::size_t>& out) const {
  const std::size_t blocks = (m_text.size() + 63) / 64;
#if defined(VEL_MATCHER_WIDE)
  if (hasWideVectors()) return wideUnpackAll(m_bits[mark].data(), blocks, out);
#endif
  unpackAll<false>(m_bits[mark].data(), blocks, out);
}

}  // namespace matcher
