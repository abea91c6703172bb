// Fragment matching: the first line of a file that the sentence overlaps at the line's start,
// middle or end, but not at both its start and its end.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matcher/MatchReply.h"
#include "matcher/QuadIndex.h"

namespace matcher {

inline constexpr std::size_t kFragSentenceLimit = 1021;
inline constexpr std::size_t kFragLineLimit = 1023;
// Shorter lines never match: their windows would not lie inside them.
inline constexpr std::size_t kFragShortestLine = 16;

// The prepared sentence (upper case, trimmed, one blank before and after) with, for each byte, the
// indexes where it occurs, so that a line is laid over the sentence only where its first
// character stands.
class FragmentSentence {
 public:
  explicit FragmentSentence(std::string_view sentence);
  const std::string& text() const { return m_text; }

  // 1-based position i + 1 of the first index i at which the sentence holds the line's first
  // character and, for every j in [from, to), the character at i + j equals the line's character
  // j in upper case; 0 when none. Comparisons past the sentence's end fail.
  std::size_t MatchWindow(std::size_t from, std::size_t to, std::string_view line) const;
  // MatchWindow(from, to, line) > 0, for a window of at least four characters: found through the
  // places where the window's first four characters stand in the sentence, however long it is.
  bool windowHolds(std::size_t from, std::size_t to, std::string_view line) const;
  // True when the line (at least kFragShortestLine characters) overlaps the sentence in part.
  bool lineMatches(std::string_view line) const;

 private:
  std::string m_text;
  QuadIndex m_quads;                          // of the sentence
  std::array<std::uint16_t, 257> m_starts{};  // positions of byte b: m_positions[m_starts[b]..m_starts[b+1])
  std::vector<std::uint16_t> m_positions;
};

// Finds the first matching line of the file at `path`; nullopt when the file cannot be opened.
std::optional<MatchReply> FragMatch(std::string_view sentence, const char* path);

}  // namespace matcher
