// Byte and text search for short and long haystacks alike, sixteen positions at a time where the
// processor allows; never reads outside the haystack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VEL_MATCHER_WIDE 1  // AVX2 code is compiled, to be used when the processor has it
#endif

namespace matcher {

#if defined(VEL_MATCHER_WIDE)
// True when the processor has AVX2.
bool hasWideVectors();
#endif

// The first `c` in [begin, end); nullptr when none.
inline const char* findByte(const char* begin, const char* end, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  const char* at = begin;
  for (; end - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted)))
      return at + __builtin_ctz(static_cast<unsigned>(mask));
  }
  if (at == end) return nullptr;
  if (end - begin >= 16) {  // one more block that ends at `end`, overlapping bytes already looked at
    const char* tail = end - 16;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail));
    const unsigned mask =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))) >> (at - tail);
    return mask ? at + __builtin_ctz(mask) : nullptr;
  }
  for (; at < end; ++at) {
    if (*at == c) return at;
  }
  return nullptr;
#else
  return static_cast<const char*>(std::memchr(begin, c, static_cast<std::size_t>(end - begin)));
#endif
}

// Fills `masks[k]` for the `blocks` blocks of sixty-four bytes from `at`: bit j set where the byte
// at at + 64 * k + j is `c`. Nothing is read, nor marked, from `dataEnd` on.
void byteMasks(const char* at, std::size_t blocks, const char* dataEnd, char c, std::uint64_t* masks);

// Number of bits set, without a library call where the processor's own count may be missing.
inline unsigned bitCount(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<unsigned>((bits * 0x0101010101010101ull) >> 56);
}

// Number of `c` in [begin, end).
std::size_t countByte(const char* begin, const char* end, char c);

// 0-based index of the first occurrence of `needle` in `haystack` that begins at `from` or later;
// npos when none or when the needle is empty.
std::size_t findText(std::string_view haystack, std::string_view needle, std::size_t from = 0);

}  // namespace matcher
