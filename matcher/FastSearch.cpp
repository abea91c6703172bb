// Byte and text search. With SSE2 (every x86-64 processor) sixteen candidate positions are tested
// at once: the needle's first and last byte are compared, and only positions where both agree are
// compared in full. Blocks never reach past the haystack; the last block overlaps the one before.
// Counting goes thirty-two bytes at a time where the processor has AVX2.
#include "matcher/FastSearch.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace matcher {
namespace {

#if defined(__SSE2__)
constexpr std::size_t kBlock = 16;

// Bit k set where a needle of length n (n >= 2) may begin at i + k: first and last bytes agree.
unsigned pairMask(const char* s, std::size_t i, std::size_t n, __m128i first, __m128i last) {
  const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + n - 1));
  return static_cast<unsigned>(
      _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
}
#endif

// The needle's bytes after its first one equal those at `at + 1` (short needles compared inline).
inline bool restEquals(const char* at, std::string_view needle) {
  const std::size_t n = needle.size();
  if (n > 16) return std::memcmp(at + 1, needle.data() + 1, n - 1) == 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (at[k] != needle[k]) return false;
  }
  return true;
}

std::size_t findTextScalar(const char* s, std::size_t from, std::size_t last, std::string_view needle) {
  const std::size_t n = needle.size();
  for (std::size_t i = from; i <= last; ++i) {
    if (s[i] == needle[0] && s[i + n - 1] == needle[n - 1] && restEquals(s + i, needle)) {
      return i;
    }
  }
  return std::string_view::npos;
}

#if defined(VEL_MATCHER_WIDE)
// countByte thirty-two bytes at a time, on processors with AVX2; moves `at` on to where it stopped.
__attribute__((target("avx2"))) std::size_t countWide(const char*& at, const char* end, char c) {
  const __m256i wanted = _mm256_set1_epi8(c);
  const __m256i zero = _mm256_setzero_si256();
  std::size_t count = 0;
  while (end - at >= 32) {
    __m256i sums = zero;
    for (int round = 0; round < 255 && end - at >= 32; ++round, at += 32) {
      const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
      sums = _mm256_sub_epi8(sums, _mm256_cmpeq_epi8(bytes, wanted));
    }
    const __m256i quarters = _mm256_sad_epu8(sums, zero);
    count += static_cast<std::size_t>(_mm256_extract_epi64(quarters, 0) + _mm256_extract_epi64(quarters, 1) +
                                      _mm256_extract_epi64(quarters, 2) + _mm256_extract_epi64(quarters, 3));
  }
  return count;
}
#endif

}  // namespace

#if defined(VEL_MATCHER_WIDE)
bool hasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

void byteMasks(const char* at, std::size_t blocks, const char* dataEnd, char c, std::uint64_t* masks) {
  const auto size = static_cast<std::size_t>(dataEnd - at);
  std::size_t b = 0;
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  for (; b < blocks && 64 * (b + 1) <= size; ++b) {
    std::uint64_t mask = 0;
    for (std::size_t quarter = 0; quarter < 64; quarter += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 64 * b + quarter));
      mask |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))}
              << quarter;
    }
    masks[b] = mask;
  }
#endif
  for (; b < blocks; ++b) {
    std::uint64_t mask = 0;
    for (std::size_t j = 64 * b; j < std::min(64 * (b + 1), size); ++j) {
      mask |= static_cast<std::uint64_t>(at[j] == c) << (j - 64 * b);
    }
    masks[b] = mask;
  }
}

#if defined(__SSE2__)
// countByte for a stretch of sixteen bytes or more: bit masks of sixteen bytes; the last one ends at
// `end`, overlapping bytes already counted, which it leaves out.
std::size_t countShort(const char* begin, const char* end, char c) {
  const __m128i wanted = _mm_set1_epi8(c);
  std::size_t count = 0;
  const char* at = begin;
  for (; end - at >= static_cast<std::ptrdiff_t>(kBlock); at += kBlock) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    count += bitCount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))));
  }
  if (at == end) return count;
  const char* tail = end - kBlock;
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail));
  return count +
         bitCount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))) >> (at - tail));
}
#endif

std::size_t countByte(const char* begin, const char* end, char c) {
#if defined(__SSE2__)
  if (end - begin >= static_cast<std::ptrdiff_t>(kBlock) && end - begin < 256)
    return countShort(begin, end, c);
#endif
  std::size_t count = 0;
  const char* at = begin;
#if defined(VEL_MATCHER_WIDE)
  if (hasWideVectors()) count += countWide(at, end, c);
#endif
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  const __m128i zero = _mm_setzero_si128();
  while (end - at >= static_cast<std::ptrdiff_t>(kBlock)) {
    // Each byte of `sums` counts up to 255 hits; then the bytes are added up.
    __m128i sums = zero;
    for (int round = 0; round < 255 && end - at >= static_cast<std::ptrdiff_t>(kBlock);
         ++round, at += kBlock) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      sums = _mm_sub_epi8(sums, _mm_cmpeq_epi8(bytes, wanted));
    }
    const __m128i halves = _mm_sad_epu8(sums, zero);
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(halves)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(halves, halves)));
  }
#endif
  for (; at < end; ++at) count += *at == c;
  return count;
}

std::size_t findText(std::string_view haystack, std::string_view needle, std::size_t from) {
  const std::size_t n = needle.size();
  if (n == 0 || from > haystack.size() || haystack.size() - from < n) return std::string_view::npos;
  const char* s = haystack.data();
  if (n == 1) {
    const char* at = findByte(s + from, s + haystack.size(), needle[0]);
    return at ? static_cast<std::size_t>(at - s) : std::string_view::npos;
  }
  const std::size_t last = haystack.size() - n;  // the last index where the needle may begin
#if defined(__SSE2__)
  if (last - from + 1 >= kBlock) {
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i final = _mm_set1_epi8(needle[n - 1]);
    std::size_t i = from;
    for (;; i += kBlock) {
      unsigned mask;
      if (i + kBlock <= last + 1) {
        mask = pairMask(s, i, n, first, final);
      } else if (i <= last) {
        const std::size_t tail = last + 1 - kBlock;
        mask = pairMask(s, tail, n, first, final) >> (i - tail);
      } else {
        return std::string_view::npos;
      }
      for (; mask != 0; mask &= mask - 1) {
        const std::size_t at = i + static_cast<std::size_t>(__builtin_ctz(mask));
        if (restEquals(s + at, needle)) return at;
      }
    }
  }
#endif
  return findTextScalar(s, from, last, needle);
}

}  // namespace matcher
