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

__attribute__((target("avx2"), always_inline)) inline WideTables wideTables(
    const NeedleScanner::NibbleTables& t) {
  return {{wideTable(t.lows[0]), wideTable(t.lows[1]), wideTable(t.lows[2])},
          {wideTable(t.highs[0]), wideTable(t.highs[1]), wideTable(t.highs[2])}};
}

// The texts (bits as in the nibble tables) that allow each of the thirty-two bytes at `at` as the
// byte at place `j` of a text.
__attribute__((target("avx2"), always_inline)) inline __m256i allowedAt(const char* at,
                                                                        const WideTables& tables,
                                                                        std::size_t j) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  const __m256i low = _mm256_shuffle_epi8(tables.lows[j], _mm256_and_si256(bytes, nibble));
  const __m256i high =
      _mm256_shuffle_epi8(tables.highs[j], _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble));
  return _mm256_and_si256(low, high);
}

// Bit k set where a text may begin at at + k, for thirty-two positions.
__attribute__((target("avx2"), always_inline)) inline std::uint32_t startsAt(const char* at,
                                                                             const WideTables& tables) {
  const __m256i allowed = _mm256_and_si256(
      _mm256_and_si256(allowedAt(at, tables, 0), allowedAt(at + 1, tables, 1)), allowedAt(at + 2, tables, 2));
  return ~static_cast<std::uint32_t>(
      _mm256_movemask_epi8(_mm256_cmpeq_epi8(allowed, _mm256_setzero_si256())));
}

// Thirty-two bytes of 0xFF, then thirty-two of 0: the thirty-two from 32 - n keep the first n bytes.
constexpr signed char kFirstBytes[64] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Folds the thirty-two bytes of each of the sets `kFrom` to `kFrom` + 7 of `any` (of `kSets`) into
// one, all together: interleaving two sets (and then two pairs, two fours) and joining the halves
// leaves eight bytes, set kFrom + k's at byte k of `out`.
template <std::size_t kSets, std::size_t kFrom>
__attribute__((target("avx2"), always_inline)) inline void foldSets(const __m256i* any, std::uint64_t& out) {
  if (kFrom >= kSets) {
    out = 0;
    return;
  }
  __m256i sets[8];
#pragma GCC unroll 8
  for (std::size_t set = 0; set < 8; ++set)
    sets[set] = kFrom + set < kSets ? any[kFrom + set] : _mm256_setzero_si256();
  __m256i pairs[4];
#pragma GCC unroll 4
  for (std::size_t k = 0; k < 4; ++k) {
    pairs[k] = _mm256_or_si256(_mm256_unpacklo_epi8(sets[2 * k], sets[2 * k + 1]),
                               _mm256_unpackhi_epi8(sets[2 * k], sets[2 * k + 1]));
  }
  const __m256i fours[2] = {
      _mm256_or_si256(_mm256_unpacklo_epi16(pairs[0], pairs[1]), _mm256_unpackhi_epi16(pairs[0], pairs[1])),
      _mm256_or_si256(_mm256_unpacklo_epi16(pairs[2], pairs[3]), _mm256_unpackhi_epi16(pairs[2], pairs[3]))};
  const __m256i eights =
      _mm256_or_si256(_mm256_unpacklo_epi32(fours[0], fours[1]), _mm256_unpackhi_epi32(fours[0], fours[1]));
  __m128i folded = _mm_or_si128(_mm256_castsi256_si128(eights), _mm256_extracti128_si256(eights, 1));
  folded = _mm_or_si128(folded, _mm_unpackhi_epi64(folded, folded));
  out = static_cast<std::uint64_t>(_mm_cvtsi128_si64(folded));
}

// The stretch of up to thirty-two bytes at `at`, of which `left` belong to the line: which of them
// do (the vector returned: 0xFF for each; `inLine`: a bit each) and which of those are blanks.
__attribute__((target("avx2"), always_inline)) inline __m256i stretchBytes(const char* at, std::size_t left,
                                                                           __m256i& bytes,
                                                                           std::uint32_t& inLine,
                                                                           std::uint32_t& blanks) {
  const __m256i line = _mm256_loadu_si256(
      reinterpret_cast<const __m256i*>(kFirstBytes + 32 - std::min<std::size_t>(left, 32)));
  bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  inLine = static_cast<std::uint32_t>(_mm256_movemask_epi8(line));
  blanks = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')))) &
           inLine;
  return line;
}

// The low halves of the thirty-two bytes from each of the kLinePlaces places from `at` (of which
// `left` are in the line); those of the first place are given their top bit outside the line, where
// the look-ups then find no group. Sets `inLine` and `blanks` to the bits of the places in the line
// and of its blanks.
__attribute__((target("avx2"), always_inline)) inline void lowHalves(const char* at, std::size_t left,
                                                                     __m256i* lows, std::uint32_t& inLine,
                                                                     std::uint32_t& blanks) {
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  __m256i first;
  const __m256i line = stretchBytes(at, left, first, inLine, blanks);
  lows[0] =
      _mm256_or_si256(_mm256_and_si256(first, nibble), _mm256_andnot_si256(line, _mm256_set1_epi8(-128)));
#pragma GCC unroll 4
  for (std::size_t j = 1; j < NeedleScanner::kLinePlaces; ++j) {
    lows[j] = _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + j)), nibble);
  }
}

// Adds to `any` the groups of each set that the low halves of `kStretches` stretches allow, and
// sets `allowed` to the bits of each stretch's places where some group is allowed: each set's
// tables are loaded once for all the stretches.
template <std::size_t kSets, std::size_t kStretches>
__attribute__((target("avx2"), always_inline)) inline void lookUp(
    const NeedleScanner::LineTables* tables, const __m256i (*lows)[NeedleScanner::kLinePlaces], __m256i* any,
    std::uint32_t* allowed) {
  __m256i all[kStretches];
#pragma GCC unroll 2
  for (std::size_t k = 0; k < kStretches; ++k) all[k] = _mm256_setzero_si256();
#pragma GCC unroll 8
  for (std::size_t set = 0; set < kSets; ++set) {
    __m256i table[NeedleScanner::kLinePlaces];
#pragma GCC unroll 4
    for (std::size_t j = 0; j < NeedleScanner::kLinePlaces; ++j) table[j] = wideTable(tables[set].lows[j]);
    __m256i found = any[set];
#pragma GCC unroll 2
    for (std::size_t k = 0; k < kStretches; ++k) {
      const __m256i here = _mm256_and_si256(_mm256_and_si256(_mm256_shuffle_epi8(table[0], lows[k][0]),
                                                             _mm256_shuffle_epi8(table[1], lows[k][1])),
                                            _mm256_and_si256(_mm256_shuffle_epi8(table[2], lows[k][2]),
                                                             _mm256_shuffle_epi8(table[3], lows[k][3])));
      found = _mm256_or_si256(found, here);
      all[k] = _mm256_or_si256(all[k], here);
    }
    any[set] = found;
  }
#pragma GCC unroll 2
  for (std::size_t k = 0; k < kStretches; ++k) {
    allowed[k] =
        ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(all[k], _mm256_setzero_si256())));
  }
}

// Counts a stretch's blanks and (with `kPlaces`) its places where a text may begin, and of those the
// ones at the line's start or after a blank (`after`: the place before the stretch is one or is the
// line's start; set for the next stretch).
template <bool kPlaces>
__attribute__((target("popcnt"), always_inline)) inline void countStretch(std::uint32_t inLine,
                                                                          std::uint32_t blanks,
                                                                          std::uint32_t allowed,
                                                                          std::uint32_t& after,
                                                                          NeedleScanner::LineGroups& line) {
  line.blanks += static_cast<std::size_t>(__builtin_popcount(blanks));
  if constexpr (!kPlaces) return;
  const std::uint32_t starts = allowed & inLine;
  const std::uint32_t wordStarts = ((blanks << 1) | after) & ~blanks;
  after = blanks >> 31;
  line.starts += static_cast<std::size_t>(__builtin_popcount(starts));
  line.wordStarts += static_cast<std::size_t>(__builtin_popcount(starts & wordStarts));
}

// The groups of texts that may begin in the first `length` bytes at `at`, the blanks there and the
// places where a text may begin, from `kSets` sets of line tables of eight groups each; reads up to
// thirty-five bytes past the last stretch of thirty-two, on processors with AVX2. The line is taken
// sixty-four bytes at a time: the low halves of its bytes once for all the sets, each set's tables
// once for both stretches. Without `kPlaces`, the places are not counted and every place of the
// line stands as a word's start.
template <std::size_t kSets, bool kPlaces>
__attribute__((target("avx2,popcnt"))) NeedleScanner::LineGroups wideGroups(const char* at,
                                                                            std::size_t length,
                                                                            const void* setTables) {
  const auto* tables = static_cast<const NeedleScanner::LineTables*>(setTables);
  __m256i any[kSets];
#pragma GCC unroll 8
  for (std::size_t set = 0; set < kSets; ++set) any[set] = _mm256_setzero_si256();
  NeedleScanner::LineGroups line;
  line.known = true;
  std::uint32_t after = 1;  // the line's first place begins a word
  for (std::size_t done = 0; done < length; done += 64) {
    // Most lines take one pass of this loop: the tables are read where they are used, not copied
    // out of the loop first.
    asm("" : "+r"(tables));
    __m256i lows[2][NeedleScanner::kLinePlaces];
    std::uint32_t inLine[2];
    std::uint32_t blanks[2];
    std::uint32_t allowed[2];
    lowHalves(at + done, length - done, lows[0], inLine[0], blanks[0]);
    if (length - done > 32) {
      lowHalves(at + done + 32, length - done - 32, lows[1], inLine[1], blanks[1]);
      lookUp<kSets, 2>(tables, lows, any, allowed);
      countStretch<kPlaces>(inLine[0], blanks[0], allowed[0], after, line);
      countStretch<kPlaces>(inLine[1], blanks[1], allowed[1], after, line);
    } else {
      lookUp<kSets, 1>(tables, lows, any, allowed);
      countStretch<kPlaces>(inLine[0], blanks[0], allowed[0], after, line);
    }
  }
  if constexpr (!kPlaces) line.starts = line.wordStarts = length;
  foldSets<kSets, 0>(any, line.any);
  return line;
}

// The same from the tables for few texts, thirty-two bytes at a time: a place is allowed where each
// of the three bytes from it is one that a text of the group has at that place.
template <bool kPlaces>
__attribute__((target("avx2,popcnt"))) NeedleScanner::LineGroups fewGroups(const char* at, std::size_t length,
                                                                           const void* nibbles) {
  const WideTables tables = wideTables(*static_cast<const NeedleScanner::NibbleTables*>(nibbles));
  __m256i any = _mm256_setzero_si256();
  NeedleScanner::LineGroups line;
  line.known = true;
  std::uint32_t after = 1;  // the line's first place begins a word
  for (std::size_t done = 0; done < length; done += 32) {
    __m256i bytes;
    std::uint32_t inLineBits, blanks;
    const __m256i inLine = stretchBytes(at + done, length - done, bytes, inLineBits, blanks);
    const __m256i allowed = _mm256_and_si256(
        _mm256_and_si256(allowedAt(at + done, tables, 0), allowedAt(at + done + 1, tables, 1)),
        _mm256_and_si256(allowedAt(at + done + 2, tables, 2), inLine));
    any = _mm256_or_si256(any, allowed);
    const auto places =
        ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(allowed, _mm256_setzero_si256())));
    countStretch<kPlaces>(inLineBits, blanks, places, after, line);
  }
  if constexpr (!kPlaces) line.starts = line.wordStarts = length;
  foldSets<1, 0>(&any, line.any);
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
__attribute__((target("avx2"))) void wideMasks(const char* at, std::size_t blocks,
                                               const NeedleScanner::NibbleTables& nibbles,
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
      feedBits |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)))}
                  << quarter;
      unsigned bits = 0;
      for (std::size_t k = 0; k < count; ++k) {
        const __m128i tail =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + quarter + texts[k].size() - 1));
        bits |= static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(bytes, firsts[k]), _mm_cmpeq_epi8(tail, lasts[k]))));
      }
      mask |= std::uint64_t{bits} << quarter;
    }
    masks[b] = mask;
    feeds[b] = feedBits;
  }
}
#endif

}  // namespace

namespace {

// The most of `texts` that occur at one place: those that do are each the beginning of the next
// longer one.
std::size_t mostTextsAtOnePlace(const std::vector<std::string>& texts) {
  std::size_t most = 0;
  for (const std::string& text : texts) {
    const auto begins = std::count_if(texts.begin(), texts.end(),
                                      [&](const std::string& other) { return text.starts_with(other); });
    most = std::max(most, static_cast<std::size_t>(begins));
  }
  return most;
}

// The low halves of the first kLinePlaces bytes of `text` (fewer for a shorter one), the first in
// the highest bits.
std::uint32_t lowPrefix(const std::string& text) {
  std::uint32_t halves = 0;
  for (std::size_t j = 0; j < NeedleScanner::kLinePlaces; ++j) {
    halves = (halves << 4) | (j < text.size() ? static_cast<unsigned char>(text[j]) & 0x0Fu : 0u);
  }
  return halves;
}

// The first three bytes of `text` (fewer for a shorter one), the first in the highest bits.
std::uint32_t bytePrefix(const std::string& text) {
  std::uint32_t bytes = 0;
  for (std::size_t j = 0; j < 3; ++j)
    bytes = (bytes << 8) | (j < text.size() ? static_cast<unsigned char>(text[j]) : 0u);
  return bytes;
}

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
  // Text k stands in group k % 8 of the tables for marking. The tables for lines have more groups
  // the more texts there are; texts that begin alike (with few texts, with the same bytes; with
  // more, with bytes of the same low halves, in order) share a group where they can, so that a
  // group allows few other bytes.
  const bool few = m_needles.size() <= kFewTexts;
  m_groupSets = std::clamp<std::size_t>((m_needles.size() + kTextsPerGroupSet - 1) / kTextsPerGroupSet, 1,
                                        kMaxGroupSets);
  m_textsAtOnePlace = mostTextsAtOnePlace(m_needles);
  std::vector<std::size_t> order(m_needles.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  const auto prefix = few ? bytePrefix : lowPrefix;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return prefix(m_needles[a]) < prefix(m_needles[b]); });
  const std::size_t groups = 8 * m_groupSets;
  m_groups.resize(m_needles.size());
  for (std::size_t rank = 0; rank < order.size(); ++rank)
    m_groups[order[rank]] = static_cast<std::uint8_t>(rank * groups / order.size());
  for (std::size_t k = 0; k < m_needles.size(); ++k) {
    allow(m_tables, m_needles[k], static_cast<std::uint8_t>(1u << (k % 8)));
    const auto bit = static_cast<std::uint8_t>(1u << (m_groups[k] % 8));
    if (few) {
      allow(m_fewTables, m_needles[k], bit);
    } else {
      allow(m_groupTables[m_groups[k] / 8], m_needles[k], bit);
    }
  }
#if defined(VEL_MATCHER_WIDE)
  if (!m_wide) return;
  if (few) {
    m_groupScans[0] = fewGroups<false>;
    m_groupScans[1] = fewGroups<true>;
    m_scanTables = &m_fewTables;
    return;
  }
  constexpr GroupScan kScans[2][kMaxGroupSets] = {
      {wideGroups<1, false>, wideGroups<2, false>, wideGroups<3, false>, wideGroups<4, false>,
       wideGroups<5, false>, wideGroups<6, false>, wideGroups<7, false>, wideGroups<8, false>},
      {wideGroups<1, true>, wideGroups<2, true>, wideGroups<3, true>, wideGroups<4, true>,
       wideGroups<5, true>, wideGroups<6, true>, wideGroups<7, true>, wideGroups<8, true>}};
  m_groupScans[0] = kScans[0][m_groupSets - 1];
  m_groupScans[1] = kScans[1][m_groupSets - 1];
  m_scanTables = m_groupTables;
#endif
}

// Sets `bit` in the entries of `tables` that the bytes of `text` allow; a text shorter than j + 1
// bytes allows every byte at place j.
void NeedleScanner::allow(NibbleTables& tables, const std::string& text, std::uint8_t bit) {
  for (std::size_t j = 0; j < 3; ++j) {
    for (unsigned n = 0; n < 16; ++n) {
      const auto byte = static_cast<unsigned char>(j < text.size() ? text[j] : 0);
      const bool any = j >= text.size();
      if (any || (byte & 0x0F) == n) tables.lows[j][n] |= bit;
      if (any || (byte >> 4) == n) tables.highs[j][n] |= bit;
      tables.lows[j][n + 16] = tables.lows[j][n];
      tables.highs[j][n + 16] = tables.highs[j][n];
    }
  }
}

// Sets `bit` in the entries of `tables` that the low halves of the bytes of `text` allow; a text
// shorter than j + 1 bytes allows every byte at place j.
void NeedleScanner::allow(LineTables& tables, const std::string& text, std::uint8_t bit) {
  for (std::size_t j = 0; j < kLinePlaces; ++j) {
    for (unsigned n = 0; n < 16; ++n) {
      if (j >= text.size() || (static_cast<unsigned char>(text[j]) & 0x0F) == n) tables.lows[j][n] |= bit;
      tables.lows[j][n + 16] = tables.lows[j][n];
    }
  }
}

std::uint64_t NeedleScanner::groupOf(std::string_view text) const {
  const auto at = std::find(m_needles.begin(), m_needles.end(), text);
  if (at == m_needles.end()) return 0;
  return std::uint64_t{1} << m_groups[static_cast<std::size_t>(at - m_needles.begin())];
}

GroupCount NeedleScanner::groupCounts(const std::vector<std::string>& words) const {
  GroupCount counts;
  std::size_t slot[kMaxGroupSets];  // each set's place among the used ones
  std::fill(std::begin(slot), std::end(slot), kMaxGroupSets);
  for (const std::string& word : words) {
    const std::uint64_t group = groupOf(word);
    if (group == 0) continue;
    const auto at = static_cast<std::size_t>(__builtin_ctzll(group));
    if (slot[at / 8] == kMaxGroupSets) {
      slot[at / 8] = counts.m_used;
      counts.m_shifts[counts.m_used++] = static_cast<std::uint8_t>(at / 8 * 8);
    }
    for (unsigned groups = 0; groups < 256; ++groups)
      counts.m_counts[slot[at / 8]][groups] += (groups >> (at % 8)) & 1;
  }
  return counts;
}

void NeedleScanner::setNarrowForTesting(bool narrow) {
  g_narrowForTesting = narrow;
}

bool NeedleScanner::occursAt(const char* at, const char* dataEnd) const {
  const auto room = static_cast<std::size_t>(dataEnd - at);
  for (const std::string& text : m_needles) {
    if (text.size() <= room && text.front() == *at && std::memcmp(at, text.data(), text.size()) == 0)
      return true;
  }
  return false;
}

// The mask of one block, position by position: for the blocks near the end of the data.
std::uint64_t NeedleScanner::safeMask(const char* at, const char* dataEnd) const {
  const std::size_t positions = std::min<std::size_t>(kBlock, static_cast<std::size_t>(dataEnd - at));
  std::uint64_t mask = 0;
  for (std::size_t j = 0; j < positions; ++j)
    mask |= static_cast<std::uint64_t>(occursAt(at + j, dataEnd)) << j;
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
    for (std::size_t found = findText(haystack, text); found < starts;
         found = findText(haystack, text, found + 1)) {
      masks[found / kBlock] |= std::uint64_t{1} << (found % kBlock);
    }
  }
}

void NeedleScanner::candidateMasks(const char* at, std::size_t blocks, const char* dataEnd,
                                   std::uint64_t* masks, std::uint64_t* feeds) const {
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
