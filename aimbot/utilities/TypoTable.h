// The typo corrector's word table.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace modBrain {

// A key (upper case, matched as a whole word or group of words in any letter case) and the text
// that replaces it, written exactly as it stands.
struct TypoRow {
  std::string_view key;
  std::string_view correction;
};

inline constexpr size_t kTypoRows = 922;
// The first rows are ordered by the character codes of their keys; the rest follow them.
inline constexpr size_t kOrderedTypoRows = 910;

extern const std::array<TypoRow, kTypoRows> kTypoTable;

}  // namespace modBrain
