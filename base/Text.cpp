// Text rules shared by every subsystem.
#include "base/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "base/Encoding.h"
#include "base/Numbers.h"

namespace vel {

namespace {

unsigned char byte(char c) {
  return static_cast<unsigned char>(c);
}

// Windows-1252 letters outside ASCII whose cases pair up.
bool isUpperAccented(unsigned char b) {
  return (b >= 0xC0 && b <= 0xDE && b != 0xD7);
}
bool isLowerAccented(unsigned char b) {
  return (b >= 0xE0 && b <= 0xFE && b != 0xF7);
}

// The first place of `what` in `text` at or after `from` (0-based), npos when none.
template <typename Eq>
size_t scanFrom(std::string_view text, std::string_view what, size_t from, Eq eq) {
  // The bound i + what.size() <= text.size() is written as an addition so that nothing underflows;
  // a `from` past the end runs no turn and gives npos.
  for (size_t i = from; i + what.size() <= text.size(); ++i) {
    size_t k = 0;
    while (k < what.size() && eq(text[i + k], what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

// The last place of `what` in `text` (0-based), npos when none.
template <typename Eq>
size_t scanLast(std::string_view text, std::string_view what, Eq eq) {
  // Without this guard, text.size() - what.size() below would wrap around to a huge start.
  if (what.size() > text.size()) return std::string_view::npos;
  // Counting i down with `i-- > 0` visits text.size() - what.size() down to 0 without wrapping:
  // for a text of 5 and a `what` of 2, i runs 3, 2, 1, 0.
  for (size_t i = text.size() - what.size() + 1; i-- > 0;) {
    size_t k = 0;
    while (k < what.size() && eq(text[i + k], what[k])) ++k;
    if (k == what.size()) return i;
  }
  return std::string_view::npos;
}

// The 1-based place of `what` from the 1-based `start` on, 0 when none, by `find` (0-based,
// npos when none).
template <typename Find>
size_t findFrom(std::string_view text, std::string_view what, size_t start, Find find) {
  // A start of 0 is treated as 1, so that a 1-based caller cannot fall below the text.
  if (start == 0) start = 1;
  // Length + 1 is still a valid start, so that an empty `what` is found just past the end: "abc"
  // from 4 gives 4, from 5 gives 0.
  if (start > text.size() + 1) return 0;
  if (what.empty()) return start;
  // The searcher works 0-based, so the start goes down by one, and a hit is turned back into a
  // 1-based place.
  const size_t at = find(text, what, start - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

// The 1-based place of the last `what`, 0 when none, by `find`; an empty `what` gives the length.
template <typename Find>
size_t findLast(std::string_view text, std::string_view what, Find find) {
  // The length equals the 1-based place of the last character: "abc" gives 3, and the empty text
  // gives 0.
  if (what.empty()) return text.size();
  const size_t at = find(text, what);
  return at == std::string_view::npos ? 0 : at + 1;
}

// The upper case of each of the 256 characters, looked up rather than worked out per character.
const std::array<char, 256>& upperTable() {
  // A function-local static is built once and safely even on first use from several threads; since
  // it is made from upperChar, toUpper and the case-blind searches keep the same case rule.
  static const std::array<char, 256> upper = [] {
    std::array<char, 256> table{};
    for (size_t b = 0; b < table.size(); ++b) table[b] = upperChar(static_cast<char>(b));
    return table;
  }();
  return upper;
}

// Equal but for case, by the table: a searcher's comparison, inlined into its loop.
struct SameCharNoCase {
  // Case-blind matching compares upper cases only, so two characters are equal when upperChar maps
  // both to the same byte.
  const std::array<char, 256>& upper = upperTable();
  bool operator()(char a, char b) const { return upper[byte(a)] == upper[byte(b)]; }
};

template <typename Find>
std::string replaceWith(std::string_view text, std::string_view what, std::string_view with, Find find) {
  // An empty `what` would be found again at every start without moving forward, so the text comes
  // back unchanged instead.
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t from = 1;
  // `find` returns a 1-based place, or 0 to end the loop. For "aXbX", "X" → "YY": matches at 2 and
  // 4, out = "a" "YY" "b" "YY", then from = 5 appends the empty tail.
  while (size_t at = find(text, what, from)) {
    out.append(text.substr(from - 1, at - from));
    out.append(with);
    // The search goes on after the match, so the inserted text is never searched and overlapping
    // matches are skipped: "aaa" with "aa" replaced holds one match.
    from = at + what.size();
  }
  // The value of `from` can be length + 1 here, which gives substr(length), the empty tail.
  out.append(text.substr(from - 1));
  return out;
}

// The text without the blanks at its start and/or end; a view into it, so each trim copies once.
std::string_view withoutBlanks(std::string_view text, bool atStart, bool atEnd) {
  // An all-blank text has no non-blank character; npos is clamped to the size, so the whole text
  // goes.
  if (atStart) text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  // Here npos + 1 wraps around to 0, so an all-blank text loses its full length at the end as
  // well.
  if (atEnd) text.remove_suffix(text.size() - std::min(text.find_last_not_of(' ') + 1, text.size()));
  return text;
}

}  // namespace

char upperChar(char c) {
  unsigned char b = byte(c);
  // Bytes are compared through their unsigned value, so that Windows-1252 letters at 0x80 and
  // above are never taken as negative where char is signed; a lower-case ASCII letter sits 32
  // above its upper case.
  if (b >= 'a' && b <= 'z') return static_cast<char>(b - 32);
  // The accented lower range 0xE0..0xFE, without 0xF7, lies exactly 32 above the upper range
  // 0xC0..0xDE, without 0xD7, so the same shift pairs them; 0xFF falls outside that range and is
  // paired below.
  if (isLowerAccented(b)) return static_cast<char>(b - 32);
  switch (b) {
    // The four pairs outside both ranges are listed by hand, each the mirror of a case in
    // lowerChar, so converting up and then down returns the original letter.
    case 0x9A:
      return static_cast<char>(0x8A);
    case 0x9C:
      return static_cast<char>(0x8C);
    case 0x9E:
      return static_cast<char>(0x8E);
    case 0xFF:
      return static_cast<char>(0x9F);
    default:
      return c;
  }
}

char lowerChar(char c) {
  unsigned char b = byte(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + 32);
  if (isUpperAccented(b)) return static_cast<char>(b + 32);
  switch (b) {
    case 0x8A:
      return static_cast<char>(0x9A);
    case 0x8C:
      return static_cast<char>(0x9C);
    case 0x8E:
      return static_cast<char>(0x9E);
    case 0x9F:
      return static_cast<char>(0xFF);
    default:
      return c;
  }
}

std::string toUpper(std::string_view text) {
  const std::array<char, 256>& upper = upperTable();
  std::string out(text);
  for (char& c : out) c = upper[byte(c)];
  return out;
}

std::string toLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lowerChar(c);
  return out;
}

int compareBinary(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  // Only the common prefix is compared; when it matches, the lengths decide at the return below.
  auto [pa, pb] = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
  if (pa != a.begin() + static_cast<std::ptrdiff_t>(n)) {
    // The first differing pair is compared by cp1252CodeUnit values, not by raw bytes, so the sign
    // follows those codes.
    return static_cast<int>(cp1252CodeUnit(*pa)) - static_cast<int>(cp1252CodeUnit(*pb));
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  // Texts of different lengths can never match, so no character is looked at.
  if (a.size() != b.size()) return false;
  const SameCharNoCase same;
  for (size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

size_t inStr(std::string_view text, std::string_view what, size_t start) {
  return findFrom(text, what, start, [](std::string_view in, std::string_view part, size_t from) {
    return in.find(part, from);
  });
}
size_t inStrNoCase(std::string_view text, std::string_view what, size_t start) {
  return findFrom(text, what, start, [](std::string_view in, std::string_view part, size_t from) {
    return scanFrom(in, part, from, SameCharNoCase());
  });
}
size_t inStrRev(std::string_view text, std::string_view what) {
  return findLast(text, what, [](std::string_view in, std::string_view part) { return in.rfind(part); });
}
size_t inStrRevNoCase(std::string_view text, std::string_view what) {
  return findLast(text, what, [](std::string_view in, std::string_view part) {
    return scanLast(in, part, SameCharNoCase());
  });
}
bool contains(std::string_view text, std::string_view what) {
  // An empty `what` is found at 1 in any text, the empty text included, so it is always contained.
  return inStr(text, what) != 0;
}
bool containsNoCase(std::string_view text, std::string_view what) {
  return inStrNoCase(text, what) != 0;
}

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with) {
  return replaceWith(text, what, with, [](auto t, auto w, size_t s) { return inStr(t, w, s); });
}
// Searches upper-case copies of both texts: the same matches as inStrNoCase, found much faster.
std::string replaceAllNoCase(std::string_view text, std::string_view what, std::string_view with) {
  // Upper-casing keeps one byte per byte, so places found in the copies are the same as places in
  // the original `text`, which is what gets cut and kept.
  const std::string upperText = toUpper(text);
  const std::string upperWhat = toUpper(what);
  return replaceWith(text, what, with, [&](auto, auto, size_t from) {
    // The search is 0-based at from - 1, and its answer is turned back into a 1-based place, or 0
    // for none, as replaceWith expects.
    const size_t at = std::string_view(upperText).find(upperWhat, from - 1);
    return at == std::string_view::npos ? 0 : at + 1;
  });
}

std::string trimLeft(std::string_view text) {
  return std::string(withoutBlanks(text, true, false));
}
std::string trimRight(std::string_view text) {
  return std::string(withoutBlanks(text, false, true));
}
std::string trim(std::string_view text) {
  return std::string(withoutBlanks(text, true, true));
}

std::string left(std::string_view text, size_t count) {
  return std::string(text.substr(0, count));
}
std::string right(std::string_view text, size_t count) {
  // A count of the length or more gives the whole text, and this also keeps text.size() - count
  // from wrapping around.
  return count >= text.size() ? std::string(text) : std::string(text.substr(text.size() - count));
}
std::string mid(std::string_view text, size_t start, size_t count) {
  if (start == 0) start = 1;
  // Past the end gives the empty text; substr clamps an over-long count, so mid("abc", 2, 5) gives
  // "bc".
  if (start > text.size()) return {};
  return std::string(text.substr(start - 1, count));
}

std::vector<std::string> split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  // An empty separator would match everywhere, so the whole text is taken as a single part.
  if (separator.empty()) return {std::string(text)};
  size_t from = 0;
  for (size_t at; (at = text.find(separator, from)) != std::string_view::npos; from = at + separator.size())
    parts.emplace_back(text.substr(from, at - from));
  // The tail is always added, even when empty: "a," gives {"a", ""}, and "" gives {""}.
  parts.emplace_back(text.substr(from));
  return parts;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out.append(separator);
    out.append(parts[i]);
  }
  return out;
}

double numberValue(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  // Blanks are removed before parsing, so "1 2" reads as 12.
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') digits.push_back(c);
  // Longest leading decimal number: sign, digits, one point, digits, exponent with digits.
  size_t i = 0;
  if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) ++i;
  size_t mantissa = i;
  while (i < digits.size() && std::isdigit(byte(digits[i]))) ++i;
  if (i < digits.size() && digits[i] == '.') {
    ++i;
    while (i < digits.size() && std::isdigit(byte(digits[i]))) ++i;
  }
  bool hasDigits = false;
  // A sign or point with no digit, such as "+." or "-", reads as 0.
  for (size_t k = mantissa; k < i; ++k) hasDigits = hasDigits || std::isdigit(byte(digits[k]));
  if (!hasDigits) return 0.0;
  size_t end = i;
  if (i < digits.size() && (digits[i] == 'e' || digits[i] == 'E' || digits[i] == 'd' || digits[i] == 'D')) {
    size_t k = i + 1;
    if (k < digits.size() && (digits[k] == '+' || digits[k] == '-')) ++k;
    // An exponent letter counts only when digits follow it: "1e" reads as 1, while in "2d3" the d
    // is rewritten as e, giving 2000.
    if (k < digits.size() && std::isdigit(byte(digits[k]))) {
      while (k < digits.size() && std::isdigit(byte(digits[k]))) ++k;
      digits[i] = 'e';
      end = k;
    }
  }
  return parseDecimal(std::string_view(digits).substr(0, end)).value_or(0.0);
}

int64_t roundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  // Under the default round-to-nearest mode, nearbyint sends ties to the even neighbour.
  double rounded = std::nearbyint(value);
  // Beyond the 64-bit range the conversion would be undefined: clamp instead.
  if (rounded >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  // The value -2^63 itself converts exactly, so only values below it are clamped.
  if (rounded < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(rounded);
}

bool isTrueText(std::string_view text) {
  // Trimming blanks and case are both ignored: " true " holds and "TRUE1" does not.
  return toUpper(trim(text)) == "TRUE";
}

const char* boolText(bool value) {
  return value ? "TRUE" : "FALSE";
}

std::string shownInLog(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return text;
}

}  // namespace vel
