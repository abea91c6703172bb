// Where each run of four bytes stands in a text: the places of a run, first to last, found by one
// look-up, so that a text of four or more bytes is looked for in a long one without a search.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace matcher {

class QuadIndex {
 public:
  static constexpr std::int32_t kNone = -1;

  QuadIndex() : QuadIndex(std::string_view{}) {}
  explicit QuadIndex(std::string_view text)
      : m_heads(std::size_t{1} << kSlotBits, kNone), m_next(text.size(), kNone) {
    // Each slot's places are linked from the first to the last, so the later ones go in first.
    for (std::size_t i = text.size() >= 4 ? text.size() - 4 + 1 : 0; i-- > 0;) {
      std::int32_t& head = m_heads[slotOf(quadAt(text.data() + i))];
      m_next[i] = head;
      head = static_cast<std::int32_t>(i);
    }
  }

  // The four bytes at `at` as one number.
  static std::uint32_t quadAt(const char* at) {
    std::uint32_t quad;
    std::memcpy(&quad, at, 4);
    return quad;
  }

  // The first place of the runs that share `quad`'s slot (others among them: compare), and the
  // place after `place` in its slot; kNone after the last.
  std::int32_t first(std::uint32_t quad) const { return m_heads[slotOf(quad)]; }
  std::int32_t next(std::int32_t place) const { return m_next[static_cast<std::size_t>(place)]; }

 private:
  static constexpr unsigned kSlotBits = 12;
  static std::size_t slotOf(std::uint32_t quad) { return (quad * 0x9E3779B1u) >> (32 - kSlotBits); }

  std::vector<std::int32_t> m_heads;
  std::vector<std::int32_t> m_next;
};

}  // namespace matcher
