// Searching, replacing and splitting on plain texts, exact or case-blind.
#include "script/builtins/StringSearch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Text.h"

namespace script::strsearch {

namespace {

// Lower case of every byte, for the case-blind scans.
const std::array<unsigned char, 256>& lowerTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c)
      t[static_cast<size_t>(c)] = static_cast<unsigned char>(vel::lowerChar(static_cast<char>(c)));
    return t;
  }();
  return table;
}

unsigned char lowered(char c) {
  return lowerTable()[static_cast<unsigned char>(c)];
}

bool sameChar(char a, char b, Compare mode) {
  return a == b || (mode == Compare::Text && lowered(a) == lowered(b));
}

bool matchesAt(std::string_view text, size_t pos, std::string_view what, Compare mode) {
  if (pos + what.size() > text.size()) return false;
  for (size_t i = 0; i < what.size(); ++i)
    if (!sameChar(text[pos + i], what[i], mode)) return false;
  return true;
}

// 0-based index of `what` at or after `from`, exactly, or npos. The places where its first, second
// and last bytes stand are found sixteen at a time where the machine has the instructions for it,
// and only those are compared whole: a text of short words holds the first byte of a needle such as
// " word " every few bytes.
[[gnu::noinline]] size_t findText(std::string_view text, std::string_view what, size_t from) {
  const size_t n = what.size();
  if (n == 0) return from <= text.size() ? from : std::string_view::npos;
  if (n > text.size() || from > text.size() - n) return std::string_view::npos;
  const char* const p = text.data();
  const size_t last = text.size() - n;  // the last place it can begin
  const auto sameAt = [&](size_t at) { return sameBytes(p + at, what.data(), n); };
  size_t at = from;
#if defined(__SSE2__)
  const __m128i first = _mm_set1_epi8(what.front());
  const __m128i end = _mm_set1_epi8(what.back());
  // The second byte as well (the first two bytes again for a needle of one or two): a needle
  // such as " word " has blanks at both ends, and a text of short words holds such pairs often.
  const __m128i second = _mm_set1_epi8(what[n > 2 ? 1 : 0]);
  const size_t secondAt = n > 2 ? 1 : 0;
  // The places from `base` on where the three bytes stand, one bit each.
  const auto candidates = [&](size_t base) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base + n - 1));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base + secondAt));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(
        _mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, end)), _mm_cmpeq_epi8(c, second))));
  };
  for (; at + 15 <= last; at += 16) {
    for (unsigned mask = candidates(at); mask != 0; mask &= mask - 1) {
      const size_t place = at + static_cast<size_t>(__builtin_ctz(mask));
      if (sameAt(place)) return place;
    }
  }
  if (at <= last && last >= 15) {
    // The places left, fewer than sixteen: the last sixteen places, those before `at` masked off.
    const size_t base = last - 15;
    for (unsigned mask = candidates(base) & (~0u << (at - base)); mask != 0; mask &= mask - 1) {
      const size_t place = base + static_cast<size_t>(__builtin_ctz(mask));
      if (sameAt(place)) return place;
    }
    return std::string_view::npos;
  }
#endif
  for (; at <= last; ++at) {
    if (p[at] == what.front() && p[at + n - 1] == what.back() && sameAt(at)) return at;
  }
  return std::string_view::npos;
}

// The same, with a single character looked for by memchr.
inline size_t findExact(std::string_view text, std::string_view what, size_t from) {
  if (what.size() != 1 || from >= text.size()) return findText(text, what, from);
  const void* at = std::memchr(text.data() + from, what[0], text.size() - from);
  return at ? static_cast<size_t>(static_cast<const char*>(at) - text.data()) : std::string_view::npos;
}

// 0-based index of `what` at or after `from` regardless of case, or npos.
[[gnu::noinline]] size_t findBlind(std::string_view text, std::string_view what, size_t from) {
  if (what.empty()) return from <= text.size() ? from : std::string_view::npos;
  if (what.size() > text.size()) return std::string_view::npos;
  const auto& low = lowerTable();
  const unsigned char first = low[static_cast<unsigned char>(what[0])];
  for (size_t i = from; i + what.size() <= text.size(); ++i) {
    if (low[static_cast<unsigned char>(text[i])] != first) continue;
    size_t k = 1;
    while (k < what.size() &&
           low[static_cast<unsigned char>(text[i + k])] == low[static_cast<unsigned char>(what[k])])
      ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

// 0-based index of `what` at or after `from`, or npos.
inline size_t findFrom(std::string_view text, std::string_view what, size_t from, Compare mode) {
  return mode == Compare::Binary ? findExact(text, what, from) : findBlind(text, what, from);
}

// Replace where the replacement has the length of what it replaces: the text is copied once and
// each occurrence overwritten.
std::string replaceSameLength(std::string_view rest, std::string_view what, std::string_view with,
                              size_t limit, Compare mode) {
  std::string out(rest);
  if (what.size() == 1 && mode == Compare::Binary && limit == SIZE_MAX) {
    // Every occurrence of one character: one pass over the bytes, eight at a time, no search
    // call per occurrence.
    const char from = what[0], to = with[0];
    constexpr uint64_t kOnes = 0x0101010101010101ull, kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const uint64_t fromAll = kOnes * static_cast<unsigned char>(from);
    const uint64_t toAll = kOnes * static_cast<unsigned char>(to);
    char* p = out.data();
    size_t n = out.size();
    for (; n >= 8; p += 8, n -= 8) {
      uint64_t word;
      std::memcpy(&word, p, 8);
      const uint64_t diff = word ^ fromAll;
      // 0x80 in each byte equal to `from` (no carry crosses bytes), then 0xFF there.
      const uint64_t hit = ~(((diff & kLow7) + kLow7) | diff | kLow7);
      const uint64_t mask = (hit >> 7) * 0xFF;
      word = (word & ~mask) | (toAll & mask);
      std::memcpy(p, &word, 8);
    }
    for (; n > 0; ++p, --n) *p = *p == from ? to : *p;
    return out;
  }
  size_t pos = 0;
  for (size_t done = 0; done < limit; ++done) {
    const size_t at = findFrom(rest, what, pos, mode);
    if (at == std::string_view::npos) break;
    std::memcpy(out.data() + at, with.data(), with.size());
    pos = at + what.size();
  }
  return out;
}

// A text built from pieces into a buffer sized ahead; it grows only when a piece does not fit.
class ResultText {
 public:
  explicit ResultText(size_t expected) : m_text(expected, '\0') {}
  size_t size() const { return m_used; }
  void put(std::string_view piece) {
    if (m_used + piece.size() > m_text.size())
      m_text.resize(std::max(m_text.size() * 2, m_used + piece.size()));
    if (!piece.empty()) std::memcpy(m_text.data() + m_used, piece.data(), piece.size());
    m_used += piece.size();
  }
  std::string take() {
    m_text.resize(m_used);
    return std::move(m_text);
  }

 private:
  std::string m_text;
  size_t m_used = 0;
};

}  // namespace

int64_t inStr(int64_t start, std::string_view text, std::string_view what, Compare mode) {
  if (start > static_cast<int64_t>(text.size())) return 0;
  if (what.empty()) return start;
  const size_t at = findFrom(text, what, static_cast<size_t>(start - 1), mode);
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

int64_t inStrRev(std::string_view text, std::string_view what, int64_t start, Compare mode) {
  const auto len = static_cast<int64_t>(text.size());
  if (text.empty()) return 0;
  if (start == -1) start = len;
  if (start > len) return 0;
  if (what.empty()) return start;
  for (int64_t pos = start - static_cast<int64_t>(what.size()); pos >= 0; --pos)
    if (matchesAt(text, static_cast<size_t>(pos), what, mode)) return pos + 1;
  return 0;
}

std::string replace(std::string_view text, std::string_view what, std::string_view with, int64_t start,
                    int64_t count, Compare mode, size_t maxLength) {
  if (start > static_cast<int64_t>(text.size())) return {};
  const std::string_view rest = text.substr(static_cast<size_t>(start - 1));
  if (what.empty() || count == 0) return std::string(rest);
  const auto limit = count < 0 ? SIZE_MAX : static_cast<size_t>(count);
  if (with.size() == what.size() && rest.size() <= maxLength)
    return replaceSameLength(rest, what, with, limit, mode);
  const bool grows = with.size() > what.size();
  ResultText out(grows ? rest.size() + rest.size() / 2 : rest.size());
  size_t pos = 0, done = 0;
  for (; done < limit; ++done) {
    const size_t at = findFrom(rest, what, pos, mode);
    if (at == std::string_view::npos) break;
    // A growing result is checked before it passes the limit: the text so far, this
    // replacement and what is left unreplaced.
    if (grows && out.size() + (at - pos) + with.size() + (rest.size() - at - what.size()) > maxLength)
      throw std::length_error("replace result too long");
    out.put(rest.substr(pos, at - pos));
    out.put(with);
    pos = at + what.size();
  }
  out.put(rest.substr(pos));
  if (done != 0 && !with.empty() && out.size() > maxLength)
    throw std::length_error("replace result too long");
  return out.take();
}

std::vector<std::string_view> split(std::string_view text, std::string_view delimiter, int64_t count,
                                    Compare mode) {
  std::vector<std::string_view> parts;
  split(text, delimiter, count, mode, parts);
  return parts;
}

void split(std::string_view text, std::string_view delimiter, int64_t count, Compare mode,
           std::vector<std::string_view>& parts) {
  parts.clear();
  if (text.empty() || count == 0) return;
  if (delimiter.empty()) {
    parts.push_back(text);
    return;
  }
  size_t pos = 0;
  while (count < 0 || static_cast<int64_t>(parts.size()) < count - 1) {
    const size_t at = findFrom(text, delimiter, pos, mode);
    if (at == std::string_view::npos) break;
    parts.emplace_back(text.substr(pos, at - pos));
    pos = at + delimiter.size();
  }
  parts.emplace_back(text.substr(pos));
}

std::vector<std::string> filter(const std::vector<std::string>& items, std::string_view value, bool include,
                                Compare mode) {
  std::vector<std::string> out;
  for (const std::string& item : items) {
    const bool found = value.empty() || findFrom(item, value, 0, mode) != std::string_view::npos;
    if (found == include) out.push_back(item);
  }
  return out;
}

int strComp(std::string_view a, std::string_view b, Compare mode) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char ca = mode == Compare::Text ? lowered(a[i]) : static_cast<unsigned char>(a[i]);
    const unsigned char cb = mode == Compare::Text ? lowered(b[i]) : static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace script::strsearch
