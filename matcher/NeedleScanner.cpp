// The next occurrence of any of a few texts.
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

#if defined(VEL_MATCHER_WIDE)
bool hasWideVectors() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// The one-pass search thirty-two positions at a time, on processors with AVX2. Moves `at` on to
// where it stopped; gives the first occurrence, or nullptr when none lies before `at`.
__attribute__((target("avx2"))) const char* wideScan(const char*& at, const char* dataEnd, std::ptrdiff_t reach,
                                                     const std::string* const* texts, std::size_t count) {
  __m256i firsts[NeedleScanner::kCombined];
  __m256i lasts[NeedleScanner::kCombined];
  for (std::size_t k = 0; k < count; ++k) {
    firsts[k] = _mm256_set1_epi8(texts[k]->front());
    lasts[k] = _mm256_set1_epi8(texts[k]->back());
  }
  for (; dataEnd - at >= reach + 16; at += 32) {
    const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    unsigned masks[NeedleScanner::kCombined];
    unsigned any = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + texts[k]->size() - 1));
      masks[k] = static_cast<unsigned>(_mm256_movemask_epi8(
          _mm256_and_si256(_mm256_cmpeq_epi8(block, firsts[k]), _mm256_cmpeq_epi8(tail, lasts[k]))));
      any |= masks[k];
    }
    for (; any != 0; any &= any - 1) {
      const unsigned bit = any & (0u - any);
      const char* candidate = at + __builtin_ctz(any);
      for (std::size_t k = 0; k < count; ++k) {
        if ((masks[k] & bit) && std::memcmp(candidate, texts[k]->data(), texts[k]->size()) == 0) return candidate;
      }
    }
  }
  return nullptr;
}
#endif

}  // namespace

NeedleScanner::NeedleScanner(const std::vector<std::string>& needles) {
  for (const std::string& text : needles) {
    const bool seen = std::any_of(m_needles.begin(), m_needles.end(),
                                  [&](const Needle& needle) { return needle.text == text; });
    if (!text.empty() && !seen) {
      m_needles.push_back(Needle{text});
      m_longest = std::max(m_longest, text.size());
    }
  }
}

bool NeedleScanner::occursAt(const char* at, const char* dataEnd, const std::string& text) const {
  return static_cast<std::size_t>(dataEnd - at) >= text.size() && std::memcmp(at, text.data(), text.size()) == 0;
}

// One pass for all texts: a position is looked at closely only for the texts whose first and last
// bytes are both in place there.
const char* NeedleScanner::combinedFrom(const char* from, const char* dataEnd) const {
  const std::size_t count = m_needles.size();
  if (count == 0) return nullptr;
  const char* at = from;
#if defined(__SSE2__)
  __m128i firsts[kCombined];
  __m128i lasts[kCombined];
  std::size_t lengths[kCombined];
  for (std::size_t k = 0; k < count; ++k) {
    firsts[k] = _mm_set1_epi8(m_needles[k].text.front());
    lasts[k] = _mm_set1_epi8(m_needles[k].text.back());
    lengths[k] = m_needles[k].text.size();
  }
  const std::ptrdiff_t reach = static_cast<std::ptrdiff_t>(m_longest + 15);  // bytes a block reads
#if defined(VEL_MATCHER_WIDE)
  if (hasWideVectors()) {
    const std::string* texts[kCombined];
    for (std::size_t k = 0; k < count; ++k) texts[k] = &m_needles[k].text;
    if (const char* hit = wideScan(at, dataEnd, reach, texts, count)) return hit;
  }
#endif
  for (; dataEnd - at >= reach; at += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    unsigned masks[kCombined];
    unsigned any = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + lengths[k] - 1));
      masks[k] = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(block, firsts[k]), _mm_cmpeq_epi8(tail, lasts[k]))));
      any |= masks[k];
    }
    for (; any != 0; any &= any - 1) {
      const unsigned bit = any & (0u - any);
      const char* candidate = at + __builtin_ctz(any);
      for (std::size_t k = 0; k < count; ++k) {
        if ((masks[k] & bit) && std::memcmp(candidate, m_needles[k].text.data(), lengths[k]) == 0) return candidate;
      }
    }
  }
#endif
  for (; at < dataEnd; ++at) {
    for (const Needle& needle : m_needles) {
      if (needle.text.front() == *at && occursAt(at, dataEnd, needle.text)) return at;
    }
  }
  return nullptr;
}

const char* NeedleScanner::nextOccurrence(Needle& needle, const char* from, const char* dataEnd) {
  if (!needle.known || (needle.next != nullptr && needle.next < from)) {
    const std::size_t at = findText(std::string_view(from, static_cast<std::size_t>(dataEnd - from)), needle.text);
    needle.next = at == std::string_view::npos ? nullptr : from + at;
    needle.known = true;
  }
  return needle.next;
}

const char* NeedleScanner::firstFrom(const char* from, const char* dataEnd, unsigned generation) {
  if (m_needles.size() <= kCombined) return combinedFrom(from, dataEnd);
  if (!m_started || generation != m_generation) {
    for (Needle& needle : m_needles) needle.known = false;
    m_generation = generation;
    m_started = true;
  }
  const char* first = nullptr;
  for (Needle& needle : m_needles) {
    const char* at = nextOccurrence(needle, from, dataEnd);
    if (at != nullptr && (first == nullptr || at < first)) first = at;
  }
  return first;
}

}  // namespace matcher
