// Occurrence sets of a sentence's words in a line, by remembered line words.
#include "matcher/LineWordMasks.h"

#include <algorithm>
#include <cstring>

#include "matcher/FastSearch.h"
#include "matcher/ThreadSpare.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace matcher {
namespace {

// The table is kept at most an eighth full while it may grow, a quarter at its largest: a lookup
// then rarely meets another word first, and the branch that tells is rarely mispredicted.
constexpr std::size_t kTableSize = 1 << 14;  // the most slots; a power of two
constexpr unsigned kFirstTableBits = 12;
constexpr std::size_t kFirstTableSize = std::size_t{1} << kFirstTableBits;
constexpr std::size_t kRemembered = kTableSize / 4;
constexpr std::size_t kPoolLimit = 1 << 18;
constexpr std::size_t kReadable = 64;  // bytes read past a line

std::uint64_t load8(const char* at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, 8);
  return bytes;
}

// A line word's first eight bytes, zeros past its end; and its last eight bytes when it is longer
// than eight, else 0. The word has at least one byte, and eight from its start must be readable.
// Without branches on the length, which varies from word to word: the masks come from arithmetic.
struct WordKey {
  std::uint64_t head;
  std::uint64_t tail;
  WordKey(const char* at, std::size_t length) {
    const std::uint64_t longer = std::uint64_t{0} - (length > 8);  // all ones past eight bytes
    const std::size_t kept = length - ((length - 8) & longer);     // the head's bytes: 1 to 8
    head = load8(at) & (~std::uint64_t{0} >> (64 - 8 * kept));
    tail = load8(at + ((length - 8) & longer)) & longer;
  }
  std::uint32_t hash(std::size_t length) const {
    const std::uint64_t h = ((head ^ length) * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC4CEB9FE1A85EC53ull);
    return static_cast<std::uint32_t>(h >> 32);
  }
};

// Bit k set where the byte at `at + k` is a blank, for sixty-four bytes.
__attribute__((always_inline)) inline std::uint64_t blanksIn(const char* at) {
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  const auto quarter = [&](int k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    return std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, blank)))} << (16 * k);
  };
  return quarter(0) | quarter(1) | quarter(2) | quarter(3);
#else
  std::uint64_t mask = 0;
  for (unsigned k = 0; k < 64; ++k) mask |= std::uint64_t{at[k] == ' '} << k;
  return mask;
#endif
}

}  // namespace

std::vector<std::size_t> DistinctSlots(const std::vector<std::string>& words,
                                       std::vector<std::string>& distinct) {
  std::vector<std::size_t> slots;
  for (const std::string& word : words) {
    const auto at = std::find(distinct.begin(), distinct.end(), word);
    slots.push_back(static_cast<std::size_t>(at - distinct.begin()));
    if (at == distinct.end()) distinct.push_back(word);
  }
  return slots;
}

std::uint32_t MostRepeats(const std::vector<std::size_t>& slots) {
  std::uint32_t most = 0;
  for (const std::size_t slot : slots)
    most = std::max(most, static_cast<std::uint32_t>(std::count(slots.begin(), slots.end(), slot)));
  return most;
}

SlotCount::SlotCount(const std::vector<std::size_t>& slots, std::size_t distinct)
    : m_width(std::max<std::size_t>(1, (distinct + 63) / 64)) {
  std::vector<std::size_t> times(distinct, 0);
  for (const std::size_t slot : slots) {
    const std::size_t level = times[slot]++;
    if (m_levels.size() < (level + 1) * m_width) m_levels.resize((level + 1) * m_width, 0);
    m_levels[level * m_width + slot / 64] |= std::uint64_t{1} << (slot % 64);
  }
}

std::uint32_t SlotCount::operator()(const std::uint64_t* bits) const {
  std::uint32_t count = 0;
  for (std::size_t level = 0; level < m_levels.size(); level += m_width) {
    for (std::size_t w = 0; w < m_width; ++w) count += bitCount(bits[w] & m_levels[level + w]);
  }
  return count;
}

// The table's memory is the one the thread's last scanner left, when there is one.
LineWordMasks::LineWordMasks(const std::vector<std::string>& words)
    : m_words(words),
      m_width(std::max<std::size_t>(1, (words.size() + 63) / 64)),
      m_scan(scanFor(m_width)),
      m_table(ThreadSpare<std::vector<Entry>>::take()),
      m_slotMask(kFirstTableSize - 1),
      m_slotShift(32 - kFirstTableBits),
      m_found(2 * m_width),
      m_fresh(2 * m_width) {
  m_table.assign(kFirstTableSize, Entry{});
}

LineWordMasks::~LineWordMasks() {
  ThreadSpare<std::vector<Entry>>::keep(std::move(m_table));
}

// The whole set of a line word, then its inside set, into `bits` (2 * m_width words).
void LineWordMasks::masksOf(std::string_view lineWord, std::uint64_t* bits) const {
  std::fill(bits, bits + 2 * m_width, 0);
  for (std::size_t i = 0; i < m_words.size(); ++i) {
    const std::string& word = m_words[i];
    if (word.empty() || word.size() > lineWord.size()) continue;
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    if (word == lineWord) bits[i / 64] |= bit;
    if (findText(lineWord, word) != std::string_view::npos) bits[m_width + i / 64] |= bit;
  }
}

// The sets of a line word of at least one byte (eight readable from `at`), remembered or learnt:
// the slots from the word's own on. A word of up to sixteen bytes is told by its head, tail and
// length alone.
__attribute__((noinline)) const std::uint64_t* LineWordMasks::findWord(const char* at, std::size_t length,
                                                                       std::uint32_t hash) {
  const WordKey key(at, length);
  for (std::size_t slot = hash >> m_slotShift;; slot = (slot + 1) & m_slotMask) {
    const Entry& entry = m_table[slot];
    if (((entry.head == key.head) & (entry.tail == key.tail) & (entry.length == length)) &&
        (length <= 16 || std::memcmp(m_pool.data() + entry.offset + 8, at + 8, length - 16) == 0)) {
      return m_bits.data() + entry.bits;
    }
    if (entry.length == 0) break;
  }
  return learnWord(at, length, hash);
}

// Twice the slots, the remembered line words moved to their places in them.
void LineWordMasks::grow() {
  std::vector<Entry> old(m_table.size() * 2);
  old.swap(m_table);
  m_slotMask = m_table.size() - 1;
  --m_slotShift;
  for (const Entry& entry : old) {
    if (entry.length == 0) continue;
    std::size_t slot = entry.hash >> m_slotShift;
    while (m_table[slot].length != 0) slot = (slot + 1) & m_slotMask;
    m_table[slot] = entry;
  }
}

// A line word not met before: its sets are worked out and remembered while there is room.
const std::uint64_t* LineWordMasks::learnWord(const char* at, std::size_t length, std::uint32_t hash) {
  if (m_used >= kRemembered || m_pool.size() + length > kPoolLimit) {
    masksOf({at, length}, m_fresh.data());
    return m_fresh.data();
  }
  if (8 * (m_used + 1) > m_table.size() && m_table.size() < kTableSize) grow();
  std::size_t slot = hash >> m_slotShift;
  while (m_table[slot].length != 0) slot = (slot + 1) & m_slotMask;
  Entry& fresh = m_table[slot];
  const WordKey key(at, length);
  fresh.head = key.head;
  fresh.tail = key.tail;
  fresh.offset = static_cast<std::uint32_t>(m_pool.size());
  fresh.length = static_cast<std::uint32_t>(length);
  fresh.bits = static_cast<std::uint32_t>(m_bits.size());
  fresh.hash = hash;
  m_pool.append(at, length);
  m_bits.resize(m_bits.size() + 2 * m_width);
  masksOf({at, length}, m_bits.data() + fresh.bits);
  ++m_used;
  return m_bits.data() + fresh.bits;
}

// The number of bits set, with the processor's own count where `kWide` tells it has one.
template <bool kWide>
inline std::size_t setBits(std::uint64_t bits) {
  if constexpr (kWide) return static_cast<std::size_t>(__builtin_popcountll(bits));
  return bitCount(bits);
}

// The sets of the `size` bytes at `text` (sixty-four readable past them), kept in two registers when
// the words fit in one 64-bit set. The words are taken straight from each block's mask of blanks.
// The sets of the `size` bytes at `text` (sixty-four readable past them); with `kWidth` 64-bit
// words in a set (0: any number), kept in registers.
template <std::size_t kWidth, bool kWide>
__attribute__((always_inline)) inline LineWordMasks::Masks LineWordMasks::scanWords(const char* text,
                                                                                    std::size_t size) {
  constexpr std::size_t kHeld = kWidth == 0 ? 1 : 2 * kWidth;
  std::uint64_t held[kHeld] = {};
  if (kWidth == 0) std::fill(m_found.begin(), m_found.end(), 0);
  // Most line words stand in their own slot: that one is looked at here; the others, words longer
  // than sixteen bytes and words not met before out of line (which may move the table and the sets).
  const Entry* table = m_table.data();
  const std::uint64_t* sets = m_bits.data();
  unsigned shift = m_slotShift;
  std::size_t blanks = 0;
  std::size_t start = 0;  // of the word being read
  // The blocks reach one byte past the line, where its end stands for a blank.
  for (std::size_t block = 0; block <= size; block += 64) {
    std::uint64_t ends = blanksIn(text + block);
    const std::size_t left = size - block;
    if (left < 64) ends &= (std::uint64_t{1} << left) - 1;
    blanks += setBits<kWide>(ends);
    if (left < 64) ends |= std::uint64_t{1} << left;
    for (; ends != 0; ends &= ends - 1) {
      const std::size_t end = block + static_cast<std::size_t>(__builtin_ctzll(ends));
      const std::size_t length = end - start;
      const char* at = text + start;
      start = end + 1;
      if (length == 0) continue;
      const WordKey key(at, length);
      const std::uint32_t hash = key.hash(length);
      const Entry& entry = table[hash >> shift];
      const std::uint64_t* bits;
      if ((((entry.head ^ key.head) | (entry.tail ^ key.tail) | (entry.length ^ length)) == 0) &
          (length <= 16)) {
        bits = sets + entry.bits;
      } else {
        bits = findWord(at, length, hash);
        table = m_table.data();
        sets = m_bits.data();
        shift = m_slotShift;
      }
      if (kWidth != 0) {
        for (std::size_t w = 0; w < kHeld; ++w) held[w] |= bits[w];
      } else {
        for (std::size_t w = 0; w < 2 * m_width; ++w) m_found[w] |= bits[w];
      }
    }
  }
  if (kWidth != 0) std::copy(held, held + kHeld, m_found.begin());
  Masks masks;
  masks.blanks = blanks;
  masks.wholeBits = m_found.data();
  masks.insideBits = m_found.data() + m_width;
  masks.width = m_width;
  for (std::size_t k = 0; k < m_width; ++k) masks.anyInside |= m_found[m_width + k] != 0;
  return masks;
}

template <std::size_t kWidth>
LineWordMasks::Masks LineWordMasks::scanNarrow(const char* text, std::size_t size) {
  return scanWords<kWidth, false>(text, size);
}

#if defined(VEL_MATCHER_WIDE)
template <std::size_t kWidth>
__attribute__((target("popcnt,bmi"))) LineWordMasks::Masks LineWordMasks::scanWide(const char* text,
                                                                                   std::size_t size) {
  return scanWords<kWidth, true>(text, size);
}
#endif

// The scan for this processor and this width of the sets.
LineWordMasks::ScanFunction LineWordMasks::scanFor(std::size_t width) {
#if defined(VEL_MATCHER_WIDE)
  if (hasWideVectors())
    return width == 1   ? &LineWordMasks::scanWide<1>
           : width == 2 ? &LineWordMasks::scanWide<2>
                        : &LineWordMasks::scanWide<0>;
#endif
  return width == 1   ? &LineWordMasks::scanNarrow<1>
         : width == 2 ? &LineWordMasks::scanNarrow<2>
                      : &LineWordMasks::scanNarrow<0>;
}

LineWordMasks::Masks LineWordMasks::scan(std::string_view line, const char* readableEnd) {
  // Every word needs eight readable bytes from its start, and the blanks are found sixty-four bytes
  // at a time: a line without that many readable bytes after it is copied and followed by zeros.
  const std::size_t size = line.size();
  const char* text = line.data();
  if (readableEnd == nullptr || readableEnd - (text + size) < static_cast<std::ptrdiff_t>(kReadable)) {
    const std::size_t padded = size + kReadable;
    if (m_line.size() < padded) m_line.resize(padded);
    std::memcpy(m_line.data(), text, size);
    std::memset(m_line.data() + size, 0, padded - size);
    text = m_line.data();
  }
  return (this->*m_scan)(text, size);
}

}  // namespace matcher
