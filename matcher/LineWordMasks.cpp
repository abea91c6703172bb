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

// Masks that keep the first 0 to 8 bytes of eight.
constexpr std::uint64_t kHeadMasks[9] = {0,
                                         0xFFull,
                                         0xFFFFull,
                                         0xFFFFFFull,
                                         0xFFFFFFFFull,
                                         0xFFFFFFFFFFull,
                                         0xFFFFFFFFFFFFull,
                                         0xFFFFFFFFFFFFFFull,
                                         ~std::uint64_t{0}};

std::uint64_t load8(const char* at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, 8);
  return bytes;
}

// A line word's first eight bytes, zeros past its end; and its last eight bytes when it is longer
// than eight, else 0. Eight bytes from the word's start must be readable. Without branches on the
// length, which varies from word to word.
struct WordKey {
  std::uint64_t head;
  std::uint64_t tail;
  WordKey(const char* at, std::size_t length)
      : head(load8(at) & kHeadMasks[std::min<std::size_t>(length, 8)]),
        tail(load8(at + std::max<std::size_t>(length, 8) - 8) & (std::uint64_t{0} - (length > 8))) {}
  std::uint32_t hash(std::size_t length) const {
    const std::uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC4CEB9FE1A85EC53ull) ^ length;
    return static_cast<std::uint32_t>((h * 0xFF51AFD7ED558CCDull) >> 32);
  }
};

// Bit k set where the byte at `at + k` is a blank, for sixty-four bytes.
std::uint64_t blanksIn(const char* at) {
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' ');
  std::uint64_t mask = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * k));
    mask |= std::uint64_t{static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, blank)))} << (16 * k);
  }
  return mask;
#else
  std::uint64_t mask = 0;
  for (unsigned k = 0; k < 64; ++k) mask |= std::uint64_t{at[k] == ' '} << k;
  return mask;
#endif
}

}  // namespace

std::vector<std::size_t> DistinctSlots(const std::vector<std::string>& words, std::vector<std::string>& distinct) {
  std::vector<std::size_t> slots;
  for (const std::string& word : words) {
    const auto at = std::find(distinct.begin(), distinct.end(), word);
    slots.push_back(static_cast<std::size_t>(at - distinct.begin()));
    if (at == distinct.end()) distinct.push_back(word);
  }
  return slots;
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
  for (std::size_t k = 0; k < m_levels.size(); ++k) count += bitCount(bits[k % m_width] & m_levels[k]);
  return count;
}

// The table's memory is the one the thread's last scanner left, when there is one.
LineWordMasks::LineWordMasks(const std::vector<std::string>& words)
    : m_words(words),
      m_width(std::max<std::size_t>(1, (words.size() + 63) / 64)),
      m_table(ThreadSpare<std::vector<Entry>>::take()),
      m_slotMask(kFirstTableSize - 1),
      m_slotShift(32 - kFirstTableBits),
      m_found(2 * m_width),
      m_fresh(2 * m_width) {
  m_table.assign(kFirstTableSize, Entry{});
}

LineWordMasks::~LineWordMasks() { ThreadSpare<std::vector<Entry>>::keep(std::move(m_table)); }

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

// The sets of a line word of at least one byte (eight readable from `at`), remembered or learnt.
// A word of up to sixteen bytes is told by its head, tail and length alone.
__attribute__((always_inline)) inline const std::uint64_t* LineWordMasks::bitsOf(const char* at, std::size_t length) {
  const WordKey key(at, length);
  const std::uint32_t hash = key.hash(length);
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
__attribute__((noinline)) const std::uint64_t* LineWordMasks::learnWord(const char* at, std::size_t length,
                                                                           std::uint32_t hash) {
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

// The sets of the `size` bytes at `text` (sixty-four readable past them), kept in two registers when
// the words fit in one 64-bit set.
template <bool kOneSet>
LineWordMasks::Masks LineWordMasks::scanWords(const char* text, std::size_t size) {
  std::uint64_t whole = 0;
  std::uint64_t inside = 0;
  if (!kOneSet) std::fill(m_found.begin(), m_found.end(), 0);
  Masks masks;
  // The places of the blanks first, then the words between them, each loop with few branches:
  // the places of a block's blanks are written eight at a time, the unused ones past the last.
  if (m_blanks.size() < size + kReadable + 8) m_blanks.resize(size + kReadable + 8);
  std::uint32_t* places = m_blanks.data();
  std::size_t count = 0;
  for (std::size_t block = 0; block < size; block += 64) {
    std::uint64_t blanks = blanksIn(text + block);
    if (size - block < 64) blanks &= (std::uint64_t{1} << (size - block)) - 1;
    const std::size_t found = bitCount(blanks);
    for (std::size_t k = 0; k < found; k += 8) {
      for (std::size_t j = 0; j < 8; ++j) {
        places[count + k + j] = static_cast<std::uint32_t>(block + static_cast<std::size_t>(__builtin_ctzll(blanks | (std::uint64_t{1} << 63))));
        blanks &= blanks - 1;
      }
    }
    count += found;
  }
  masks.blanks = count;
  places[count] = static_cast<std::uint32_t>(size);  // the last word ends at the line's end
  std::size_t start = 0;
  for (std::size_t k = 0; k <= count; ++k) {
    const std::size_t end = places[k];
    if (end > start) {
      const std::uint64_t* bits = bitsOf(text + start, end - start);
      if (kOneSet) {
        whole |= bits[0];
        inside |= bits[1];
      } else {
        for (std::size_t w = 0; w < 2 * m_width; ++w) m_found[w] |= bits[w];
      }
    }
    start = end + 1;
  }
  if (kOneSet) {
    m_found[0] = whole;
    m_found[1] = inside;
  }
  masks.wholeBits = m_found.data();
  masks.insideBits = m_found.data() + m_width;
  masks.width = m_width;
  for (std::size_t k = 0; k < m_width; ++k) masks.anyInside |= m_found[m_width + k] != 0;
  return masks;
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
  return m_width == 1 ? scanWords<true>(text, size) : scanWords<false>(text, size);
}

}  // namespace matcher
