// Whole-word search and replacement over Windows-1252 text.
#include "skills/WordMatch.h"

#include "base/Text.h"

namespace skills {

bool isWordChar(char c) {
  // Comparing as unsigned puts bytes above 0x7F at 128 to 255 instead of below zero, so the
  // upper-range tests work.
  auto u = static_cast<unsigned char>(c);
  if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  return (u >= 0xC0 && u != 0xD7 && u != 0xF7) || u == 0x8A || u == 0x8C || u == 0x8E || u == 0x9A ||
         u == 0x9C || u == 0x9E || u == 0x9F;
}

bool isLetter(char c) {
  // Digits are word characters but not letters; WordEdge::Letters relies on this to let a digit
  // touch a whole word.
  return isWordChar(c) && !(c >= '0' && c <= '9');
}

namespace {

// True when the occurrence at 0-based offset `at` stands as whole words.
bool standsAlone(std::string_view text, std::string_view what, size_t at, WordEdge edge) {
  auto touches = [edge](char c) { return edge == WordEdge::Letters ? isLetter(c) : isWordChar(c); };
  // A side is checked only when the searched text has a word character there: with Letters, "cat"
  // stands alone in "2cat", with LettersAndDigits it does not.
  if (isWordChar(what.front()) && at > 0 && touches(text[at - 1])) return false;
  size_t end = at + what.size();
  if (isWordChar(what.back()) && end < text.size() && touches(text[end])) return false;
  return true;
}

}  // namespace

size_t findWord(std::string_view text, std::string_view what, size_t start, bool caseBlind, WordEdge edge) {
  if (what.empty()) return 0;
  for (size_t p = start;;) {
    p = caseBlind ? vel::inStrNoCase(text, what, p) : vel::inStr(text, what, p);
    if (p == 0) return 0;
    // The search functions give 1-based positions and 0 for none, hence p - 1 as the offset.
    if (standsAlone(text, what, p - 1, edge)) return p;
    // The next search starts one past the rejected match: for "ab" in "xab ab", 2 is rejected
    // because of the "x", and the search from 3 returns 5.
    ++p;
  }
}

std::string replaceWords(std::string_view text, std::string_view what, std::string_view with, bool caseBlind,
                         WordEdge edge) {
  std::string out;
  size_t from = 1;
  while (size_t p = findWord(text, what, from, caseBlind, edge)) {
    // For "a cat sat" with "cat" to "dog": p is 3, "a " and "dog" are appended, from becomes 6,
    // and " sat" is added after the loop.
    out.append(text.substr(from - 1, p - from));
    out.append(with);
    from = p + what.size();
  }
  // No match, an empty `what` included, returns the text unchanged.
  if (from == 1) return std::string(text);
  out.append(text.substr(from - 1));
  return out;
}

}  // namespace skills
