// The eight-byte piece filter. Folding clears bit 5 of every byte, which turns a to z into A to Z
// and maps a few other bytes together; it only ever lets more text through, never less.
#include "matcher/GramFilter.h"

namespace matcher {

GramFilter::GramFilter(std::string_view text) : m_bits((std::size_t{1} << kBits) / 64) {
  for (std::size_t i = 0; i + kGram <= text.size(); ++i) {
    const std::uint64_t slot = hash(load(text.data() + i));
    m_bits[slot >> 6] |= std::uint64_t{1} << (slot & 63);
  }
}

}  // namespace matcher
