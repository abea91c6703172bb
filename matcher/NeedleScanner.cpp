// Where any of a few texts may begin, sixty-four positions a mask.
#include "matcher/NeedleScanner.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "matcher/FastSearch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace matcher {
namespace {

constexpr std::size_t kBlock = NeedleScanner::kBlock;

std::atomic<bool> g_narrowForTesting{false};  // for the whole process, parts included

#if defined(VEL_MATCHER_WIDE)
// The nibble tables held in registers for the thirty-two-byte look-ups: loaded once a call, each
// as a whole, since a copy written in parts and read whole waits for the store buffer, and tables
// read in the loops would be read again after every store of a mask.
struct WideTables {
  __m256i lows[3];
  __m256i highs[3];
};

__attribute__((target("avx2"), always_inline)) inline __m256i wideTable(const std::uint8_t* table) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(table));
}

__attribute__((target("avx2"), always_inline)) inline WideTables wideTables(const NeedleScanner::NibbleTables& t) {
  return {{wideTable(t.lows[0]), wideTable(t.lows[1]), wideTable(t.lows[2])},
          {wideTable(t.highs[0]), wideTable(t.highs[1]), wideTable(t.highs[2])}};
}

// The texts (bits as in the nibble tables) that allow each of the thirty-two bytes at `at` as the
// byte at place `j` of a text.
__attribute__((target("avx2"), always_inline)) inline __m256i allowedAt(const char* at, const WideTables& tables,
                                                                        std::size_t j) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i low = _mm256_shuffle_epi8(tables.lows[j], _mm256_and_si256(bytes, nibble));
  const __m256i high = _mm256_shuffle_epi8(tables.highs[j], _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
  return _mm256_and_si256(low, high);
}

// Bit k set where a text may begin at at + k, for thirty-two positions.
__attribute__((target("avx2"), always_inline)) inline std::uint32_t startsAt(const char* at, const WideTables& tables) {
  const __m256i allowed = _mm256_and_si256(_mm256_and_si256(allowedAt(at, tables, 0), allowedAt(at + 1, tables, 1)),
                                           allowedAt(at + 2, tables, 2));
  return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(allowed, _mm256_setzero_si256())));
}

// Thirty-two bytes of 0xFF, then thirty-two of 0: the thirty-two from 32 - n keep the first n bytes.
constexpr signed char kFirstBytes[64] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The groups of texts that may begin in the first `length` bytes at `at`, and the blanks there;
// reads up to thirty-four bytes past the last stretch of thirty-two, on processors with AVX2.
__attribute__((target("avx2,popcnt"))) NeedleScanner::LineGroups wideGroups(const char* at, std::size_t length,
                                                                             const NeedleScanner::NibbleTables& nibbles) {
  const WideTables tables = wideTables(nibbles);
  __m256i any = _mm256_setzero_si256();
  NeedleScanner::LineGroups line;
  line.known = true;
  for (std::size_t done = 0; done < length; done += 32) {
    const std::size_t left = std::min<std::size_t>(length - done, 32);
    const __m256i inLine = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(kFirstBytes + 32 - left));
    const __m256i blanks =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + done)), _mm256_set1_epi8(' '));
    const __m256i allowed = _mm256_and_si256(
        _mm256_and_si256(allowedAt(at + done, tables, 0), allowedAt(at + done + 1, tables, 1)),
        _mm256_and_si256(allowedAt(at + done + 2, tables, 2), inLine));
    any = _mm256_or_si256(any, allowed);
    line.blanks += static_cast<std::size_t>(
        __builtin_popcount(static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_and_si256(blanks, inLine)))));
  }
  __m128i folded = _mm_or_si128(_mm256_castsi256_si128(any), _mm256_extracti128_si256(any, 1));
  folded = _mm_or_si128(folded, _mm_srli_si128(folded, 8));
  folded = _mm_or_si128(folded, _mm_srli_si128(folded, 4));
  folded = _mm_or_si128(folded, _mm_srli_si128(folded, 2));
  folded = _mm_or_si128(folded, _mm_srli_si128(folded, 1));
  line.any = static_cast<std::uint8_t>(_mm_cvtsi128_si32(folded));
  return line;
}

// Bit k set where the byte at at + k is a line feed, for thirty-two positions.
__attribute__((target("avx2"), always_inline)) inline std::uint32_t feedsAt(const char* at) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\n'))));
}

// The masks of `blocks` whole blocks, thirty-two positions at a time, on processors with AVX2. A
// position is marked when each of the three bytes from it is one that a text has at that place:
// the two halves of each byte look up the texts that allow it in the nibble tables.
__attribute__((target("avx2"))) void wideMasks(const char* at, std::size_t blocks, const NeedleScanner::NibbleTables& nibbles,
                                               std::uint64_t* masks, std::uint64_t* feeds) {
  const WideTables tables = wideTables(nibbles);
  for (std::size_t b = 0; b < blocks; ++b, at += kBlock) {
    masks[b] = startsAt(at, tables) | std::uint64_t{startsAt(at + 32, tables)} << 32;
    feeds[b] = feedsAt(at) | std::uint64_t{feedsAt(at + 32)} << 32;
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
#if defined(VEL_MATCHER_WIDE)
  m_wide = hasWideVectors() && !g_narrowForTesting.load(std::memory_order_relaxed);
#endif
  for (const std::string& text : needles) {
    if (!text.empty() && std::find(m_needles.begin(), m_needles.end(), text) == m_needles.end()) {
      m_needles.push_back(text);
      m_longest = std::max(m_longest, text.size());
    }
  }
  // Text k sets bit k % 8 of the entries that its byte j allows; a text shorter than j + 1 bytes
  // allows every byte there.
  for (std::size_t k = 0; k < m_needles.size(); ++k) {
    const auto bit = static_cast<std::uint8_t>(1u << (k % 8));
    for (std::size_t j = 0; j < 3; ++j) {
      for (unsigned n = 0; n < 16; ++n) {
        const auto byte = static_cast<unsigned char>(j < m_needles[k].size() ? m_needles[k][j] : 0);
        const bool any = j >= m_needles[k].size();
        if (any || (byte & 0x0F) == n) m_tables.lows[j][n] |= bit;
        if (any || (byte >> 4) == n) m_tables.highs[j][n] |= bit;
        m_tables.lows[j][n + 16] = m_tables.lows[j][n];
        m_tables.highs[j][n + 16] = m_tables.highs[j][n];
      }
    }
  }
}

NeedleScanner::LineGroups NeedleScanner::groupsIn(std::string_view line, const char* readableEnd) const {
#if defined(VEL_MATCHER_WIDE)
  const char* end = line.data() + line.size();
  const bool readable = readableEnd != nullptr && readableEnd - end >= static_cast<std::ptrdiff_t>(kGroupReach);
  if (readable && m_wide) return wideGroups(line.data(), line.size(), m_tables);
#endif
  return {};
}

std::uint8_t NeedleScanner::groupOf(std::string_view text) const {
  const auto at = std::find(m_needles.begin(), m_needles.end(), text);
  return at == m_needles.end() ? 0 : static_cast<std::uint8_t>(1u << ((at - m_needles.begin()) % 8));
}

std::array<std::uint32_t, 256> NeedleScanner::groupCounts(const std::vector<std::string>& words) const {
  std::array<std::uint32_t, 256> counts{};
  for (const std::string& word : words) {
    const std::uint8_t group = groupOf(word);
    for (unsigned groups = 0; groups < counts.size(); ++groups) counts[groups] += (group & groups) != 0;
  }
  return counts;
}

void NeedleScanner::setNarrowForTesting(bool narrow) { g_narrowForTesting = narrow; }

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
  const bool combined = !m_needles.empty() && m_needles.size() <= kCombined;
#if defined(VEL_MATCHER_WIDE)
  // A whole block reads two bytes past its end.
  if (combined && m_wide && size >= kBlock + 2) {
    whole = std::min(blocks, (size - 2) / kBlock);
    wideMasks(at, whole, m_tables, masks, feeds);
  } else
#endif
#if defined(__SSE2__)
  // A whole block reads up to m_longest - 1 bytes past its end.
  if (combined && size >= kBlock + m_longest) {
    whole = std::min(blocks, (size - m_longest + 1) / kBlock);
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
