// Where any of a few texts may begin, sixty-four positions a mask.
#include "matcher/NeedleScanner.h"

#include <algorithm>
#include <cstring>

#include "matcher/FastSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define VEL_MATCHER_WIDE 1
#endif

namespace matcher {
namespace {

constexpr std::size_t kBlock = NeedleScanner::kBlock;

#if defined(VEL_MATCHER_WIDE)
bool hasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// The masks of `blocks` whole blocks, thirty-two positions at a time, on processors with AVX2.
__attribute__((target("avx2"))) void wideMasks(const char* at, std::size_t blocks, const std::string* texts,
                                               std::size_t count, std::uint64_t* masks, std::uint64_t* feeds) {
  const __m256i feed = _mm256_set1_epi8('\n');
  __m256i firsts[NeedleScanner::kCombined];
  __m256i lasts[NeedleScanner::kCombined];
  for (std::size_t k = 0; k < count; ++k) {
    firsts[k] = _mm256_set1_epi8(texts[k].front());
    lasts[k] = _mm256_set1_epi8(texts[k].back());
  }
  for (std::size_t b = 0; b < blocks; ++b, at += kBlock) {
    const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    feeds[b] = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low, feed))) |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high, feed)))} << 32;
    std::uint64_t mask = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const char* tail = at + texts[k].size() - 1;
      const __m256i lowTail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tail));
      const __m256i highTail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tail + 32));
      const auto lowBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(
          _mm256_and_si256(_mm256_cmpeq_epi8(low, firsts[k]), _mm256_cmpeq_epi8(lowTail, lasts[k]))));
      const auto highBits = static_cast<std::uint32_t>(_mm256_movemask_epi8(
          _mm256_and_si256(_mm256_cmpeq_epi8(high, firsts[k]), _mm256_cmpeq_epi8(highTail, lasts[k]))));
      mask |= lowBits | (std::uint64_t{highBits} << 32);
    }
    masks[b] = mask;
  }
}
#endif

#if defined(__SSE2__)
// The masks of `blocks` whole blocks, sixteen positions at a time.
void narrowMasks(const char* at, std::size_t blocks, const std::string* texts, std::size_t count,
                 std::uint64_t* masks, std::uint64_t* feeds) {
  const __m128i feed = _mm_set1_epi8('\n');
  __m128i firsts[NeedleScanner::kCombined];
  __m128i lasts[NeedleScanner::kCombined];
  for (std::size_t k = 0; k < count; ++k) {
    firsts[k] = _mm_set1_epi8(texts[k].front());
    lasts[k] = _mm_set1_epi8(texts[k].back());
  }
  for (std::size_t b = 0; b < blocks; ++b, at += kBlock) {
    std::uint64_t mask = 0;
    std::uint64_t feedBits = 0;
    for (std::size_t quarter = 0; quarter < kBlock; quarter += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + quarter));
      feedBits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)))} << quarter;
      unsigned bits = 0;
      for (std::size_t k = 0; k < count; ++k) {
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + quarter + texts[k].size() - 1));
        bits |= static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(bytes, firsts[k]), _mm_cmpeq_epi8(tail, lasts[k]))));
      }
      mask |= std::uint64_t{bits} << quarter;
    }
    masks[b] = mask;
    feeds[b] = feedBits;
  }
}
#endif

}  // namespace

NeedleScanner::NeedleScanner(const std::vector<std::string>& needles) {
  for (const std::string& text : needles) {
    if (!text.empty() && std::find(m_needles.begin(), m_needles.end(), text) == m_needles.end()) {
      m_needles.push_back(text);
      m_longest = std::max(m_longest, text.size());
    }
  }
}

bool NeedleScanner::occursAt(const char* at, const char* dataEnd) const {
  const auto room = static_cast<std::size_t>(dataEnd - at);
  for (const std::string& text : m_needles) {
    if (text.size() <= room && text.front() == *at && std::memcmp(at, text.data(), text.size()) == 0) return true;
  }
  return false;
}

// The mask of one block, position by position: for the blocks near the end of the data.
std::uint64_t NeedleScanner::safeMask(const char* at, const char* dataEnd) const {
  const std::size_t positions = std::min<std::size_t>(kBlock, static_cast<std::size_t>(dataEnd - at));
  std::uint64_t mask = 0;
  for (std::size_t j = 0; j < positions; ++j) mask |= static_cast<std::uint64_t>(occursAt(at + j, dataEnd)) << j;
  return mask;
}

// With many texts: each text's occurrences in the blocks, one search after the other.
void NeedleScanner::occurrenceMasks(const char* at, std::size_t blocks, const char* dataEnd,
                                    std::uint64_t* masks) const {
  std::fill(masks, masks + blocks, 0);
  const std::size_t starts = kBlock * blocks;
  const std::size_t reach = std::min(starts + m_longest, static_cast<std::size_t>(dataEnd - at));
  const std::string_view haystack(at, reach);
  for (const std::string& text : m_needles) {
    for (std::size_t found = findText(haystack, text); found < starts; found = findText(haystack, text, found + 1)) {
      masks[found / kBlock] |= std::uint64_t{1} << (found % kBlock);
    }
  }
}

void NeedleScanner::candidateMasks(const char* at, std::size_t blocks, const char* dataEnd, std::uint64_t* masks,
                                   std::uint64_t* feeds) const {
  const auto size = static_cast<std::size_t>(dataEnd - at);
  std::size_t whole = 0;
#if defined(__SSE2__)
  // A whole block reads up to m_longest - 1 bytes past its end.
  if (!m_needles.empty() && m_needles.size() <= kCombined && size >= kBlock + m_longest) {
    whole = std::min(blocks, (size - m_longest + 1) / kBlock);
#if defined(VEL_MATCHER_WIDE)
    if (hasWideVectors()) {
      wideMasks(at, whole, m_needles.data(), m_needles.size(), masks, feeds);
    } else
#endif
      narrowMasks(at, whole, m_needles.data(), m_needles.size(), masks, feeds);
  }
#endif
  byteMasks(at + kBlock * whole, blocks - whole, dataEnd, '\n', feeds + whole);
  if (whole == blocks) return;
  if (m_needles.size() > kCombined) return occurrenceMasks(at, blocks, dataEnd, masks);
  for (std::size_t b = whole; b < blocks; ++b) {
    masks[b] = m_needles.empty() || kBlock * b >= size ? 0 : safeMask(at + kBlock * b, dataEnd);
  }
}

}  // namespace matcher
