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

constexpr std::size_t kTableSize = 1 << 13;  // a power of two
constexpr std::size_t kRemembered = kTableSize / 2;
constexpr std::size_t kPoolLimit = 1 << 18;

// The first eight bytes at `at` (which must be readable), zeros past `length`.
std::uint64_t headOf(const char* at, std::size_t length) {
  std::uint64_t head;
  std::memcpy(&head, at, 8);
  return length >= 8 ? head : head & ((std::uint64_t{1} << (8 * length)) - 1);
}

// A hash of a line word from its head and the bytes after it (bytes past the word must be readable).
std::size_t hashOf(std::uint64_t head, const char* at, std::size_t length) {
  std::uint64_t h = (head ^ (length * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
  for (std::size_t k = 8; k < length; k += 8) {
    h = (h ^ headOf(at + k, length - k)) * 0xC4CEB9FE1A85EC53ull;
  }
  return static_cast<std::size_t>(h >> 40);
}

// Bit k set where the byte at `at + k` is a blank.
unsigned blanksIn(const char* at) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' '))));
#else
  unsigned mask = 0;
  for (unsigned k = 0; k < 16; ++k) mask |= static_cast<unsigned>(at[k] == ' ') << k;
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

// The table's memory is the one the thread's last scanner left, when there is one.
LineWordMasks::LineWordMasks(const std::vector<std::string>& words)
    : m_words(words),
      m_width(std::max<std::size_t>(1, (words.size() + 63) / 64)),
      m_table(ThreadSpare<std::vector<Entry>>::take()),
      m_found(2 * m_width),
      m_fresh(2 * m_width) {
  m_table.assign(kTableSize, Entry{});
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

__attribute__((always_inline)) inline void LineWordMasks::addBits(const std::uint64_t* bits) {
  for (std::size_t k = 0; k < 2 * m_width; ++k) m_found[k] |= bits[k];
}

__attribute__((always_inline)) inline void LineWordMasks::addWord(const char* at, std::size_t length) {
  if (length == 0) return;
  const std::uint64_t head = headOf(at, length);
  std::size_t slot = hashOf(head, at, length) & (kTableSize - 1);
  for (;; slot = (slot + 1) & (kTableSize - 1)) {
    const Entry& entry = m_table[slot];
    if (entry.head == head && entry.length == length &&
        (length <= 8 || std::memcmp(m_pool.data() + entry.offset + 8, at + 8, length - 8) == 0)) {
      addBits(m_bits.data() + entry.bits);
      return;
    }
    if (entry.length == 0) break;
  }
  learnWord(at, length, slot);
}

// A line word not met before: its sets are worked out, added and remembered in the free `slot`
// while there is room.
__attribute__((noinline)) void LineWordMasks::learnWord(const char* at, std::size_t length, std::size_t slot) {
  if (m_used < kRemembered && m_pool.size() + length <= kPoolLimit) {
    Entry& fresh = m_table[slot];
    fresh.head = headOf(at, length);
    fresh.offset = static_cast<std::uint32_t>(m_pool.size());
    fresh.length = static_cast<std::uint32_t>(length);
    fresh.bits = static_cast<std::uint32_t>(m_bits.size());
    m_pool.append(at, length);
    m_bits.resize(m_bits.size() + 2 * m_width);
    masksOf({at, length}, m_bits.data() + fresh.bits);
    addBits(m_bits.data() + fresh.bits);
    ++m_used;
    return;
  }
  masksOf({at, length}, m_fresh.data());
  addBits(m_fresh.data());
}

LineWordMasks::Masks LineWordMasks::scan(std::string_view line, const char* readableEnd) {
  // Every word needs eight readable bytes from its start, and the blanks are found sixteen bytes at
  // a time: a line without sixteen readable bytes after it is copied and followed by zeros.
  const std::size_t size = line.size();
  const char* text = line.data();
  if (readableEnd == nullptr || readableEnd - (text + size) < 16) {
    const std::size_t padded = (size + 15) / 16 * 16 + 16;
    if (m_line.size() < padded) m_line.resize(padded);
    std::memcpy(m_line.data(), text, size);
    std::memset(m_line.data() + size, 0, padded - size);
    text = m_line.data();
  }
  std::fill(m_found.begin(), m_found.end(), 0);
  Masks masks;
  std::size_t start = 0;
  for (std::size_t block = 0; block < size; block += 16) {
    unsigned blanks = blanksIn(text + block);
    if (size - block < 16) blanks &= (1u << (size - block)) - 1;
    for (; blanks != 0; blanks &= blanks - 1) {
      const std::size_t at = block + static_cast<std::size_t>(__builtin_ctz(blanks));
      addWord(text + start, at - start);
      ++masks.blanks;
      start = at + 1;
    }
  }
  addWord(text + start, size - start);
  masks.wholeBits = m_found.data();
  masks.insideBits = m_found.data() + m_width;
  masks.width = m_width;
  for (std::size_t k = 0; k < m_width; ++k) masks.anyInside |= m_found[m_width + k] != 0;
  return masks;
}

}  // namespace matcher
