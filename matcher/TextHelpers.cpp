// The matching library's text helpers.
#include "matcher/TextHelpers.h"

#include <algorithm>

#include "matcher/FastSearch.h"

namespace matcher {
namespace {

// DropStopWords cuts the padded text to this many bytes before removing stop words, so its result
// never holds more than 1023 characters.
constexpr std::size_t kStopWorkLimit = 1023;  // the stop-word remover's working text

// These are the six ASCII white-space bytes. TrimBlanks applies them only at the end; leading
// trimming removes plain blanks alone.
bool isTrailingSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// 0-based index of the first occurrence at or after `from`; npos when none or empty.
std::size_t findFrom(std::string_view text, std::string_view pattern, std::size_t from) {
  // Every search in this file goes through here, so FindFirst, FindAfter, CountMatches,
  // IsWholeWord and both replacers share findText's handling of empty patterns and start points.
  return findText(text, pattern, from);
}

// Entries are applied in list order. The contractions come first and have no leading blank, so
// they match after any word: " IT'S FINE " becomes " IT FINE ", and then " IT " removes the rest.
// Entries are upper case and compared byte by byte, so the text must be upper-cased first.
std::vector<std::string> buildStopWords() {
  std::vector<std::string> list = {"'LL ", "'S ", "'D ", "'ES ", "'ED ", "'M ", "'LL ", "'RE "};
  static const char* const kWords[] = {
      "I",          "YOU",     "YOUR",     "A",         "ALONG",        "ALWAYS", "AM",    "AN",     "AND",
      "ANOTHER",    "ANY",     "ANYTHING", "ARE",       "AS",           "AT",     "AWAY",  "BE",     "BEEN",
      "BEING",      "BELIEVE", "BELOW",    "BUT",       "BY",           "CAME",   "CAN",   "COULD",  "DID",
      "DEFINITELY", "DO",      "DOES",     "DOING",     "DONE",         "DOWN",   "EVERY", "FOR",    "FROM",
      "GO",         "GONE",    "GOT",      "HAD",       "HAS",          "HAVE",   "HE",    "HER",    "HERS",
      "HIM",        "HIS",     "HERE",     "HOPEFULLY", "HOW",          "IF",     "IN",    "INSIDE", "IS",
      "IT",         "ITS",     "KNOW",     "NEW",       "OCCASIONALLY", "OFTEN",  "OLD",   "OF",     "OR",
      "OTHER",      "OUR",     "OUTSIDE",  "MADE",      "MAKE",         "MAY",    "MAYBE", "MIGHT",  "MUCH",
      "MUST",       "NOT",     "ONCE",     "SHALL",     "SHE",          "SHOULD", "SO",    "SOON",   "SOME",
      "SOMETIMES",  "SUCH",    "TELL",     "THAN",      "THAT",         "THATS",  "THE",   "THEIR",  "THEM",
      "THESE",      "THERE",   "THEY",     "THING",     "THINK",        "THIS",   "THOSE", "THOUGH", "TO",
      "TOO",        "UP",      "UPON",     "US",        "USUALLY",      "WAS",    "WENT",  "WERE",   "WHAT",
      "WHEN",       "WHICH",   "WHO",      "WHOM",      "WHY",          "USE",    "WELL",  "WILL",   "WITH",
      "WOULD"};
  // The blanks on both sides make each entry match whole words only, so "IN" is not removed from "
  // INTO ".
  for (const char* word : kWords) list.push_back(std::string(" ") + word + " ");
  return list;
}

}  // namespace

void ToUpperAscii(std::string& text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

void TrimBlanks(std::string& text) {
  if (!text.empty() && text[0] == ' ') {
    // With blanks only, first is npos and just one blank is erased. The trailing loop then
    // shortens "   " to " ", and the last check empties it. A lone other white-space byte
    // survives: "  \t" becomes "\t".
    const std::size_t first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? 1 : first);
  }
  while (text.size() > 1 && isTrailingSpace(text.back())) text.pop_back();
  if (!text.empty() && text[0] == ' ') text.clear();
}

void PadBlanks(std::string& text) {
  text.insert(text.begin(), ' ');
  // The blank on each side lets the " WORD " stop entries match the text's first and last word
  // too.
  text.push_back(' ');
}

std::size_t FindFirst(std::string_view text, std::string_view pattern) {
  const std::size_t index = findFrom(text, pattern, 0);
  // The index is turned 1-based: "AB" in "XAB" is at index 1 and gives 2.
  return index == std::string_view::npos ? 0 : index + 1;
}

std::size_t FindAfter(std::size_t start, std::string_view text, std::string_view pattern) {
  const long index = FindIndexAfter(start, text, pattern);
  return index < 0 ? 0 : static_cast<std::size_t>(index) + 1;
}

long FindIndexAfter(std::size_t start, std::string_view text, std::string_view pattern) {
  // The search starts at start + 1, so with start 0 an occurrence at index 0 is skipped:
  // FindAfter(0, "AB", "AB") is 0, while FindAfter(0, " AB", "AB") is 2.
  const std::size_t index = findFrom(text, pattern, start + 1);
  return index == std::string_view::npos ? -1 : static_cast<long>(index);
}

std::size_t CountMatches(std::string_view text, std::string_view pattern) {
  std::size_t count = 0;
  for (std::size_t at = findFrom(text, pattern, 0); at != std::string_view::npos;
       at = findFrom(text, pattern, at + 1)) {
    ++count;
  }
  return count;
}

std::size_t CountWords(std::string_view text) {
  if (text.empty()) return 0;
  // Every blank counts, so a doubled blank adds an empty word. A padded " A B " gives 4, which is
  // why ScoreFromPositions subtracts 2.
  return countByte(text.data(), text.data() + text.size(), ' ') + 1;
}

std::string CopyHead(std::string_view text, long n) {
  if (n <= 0) return {};
  // substr clamps the length, so an n beyond the text's size gives the whole text; CopyRange
  // likewise stops at the end when b is past it.
  return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string CopyTail(std::string_view text, std::size_t index) {
  if (index >= text.size()) return {};
  return std::string(text.substr(index));
}

std::string CopyRange(std::string_view text, std::size_t a, std::size_t b) {
  if (a >= b || a >= text.size()) return {};
  return std::string(text.substr(a, b - a));
}

std::vector<std::string> SplitWords(std::string_view text, std::size_t n) {
  std::vector<std::string> words(n);
  std::size_t start = 0;
  // The vector always holds n entries; when the text runs out first, the rest stay empty.
  for (std::size_t k = 0; k < n && start < text.size(); ++k) {
    // The blank search begins after start, so an extra blank folds into the next word: "A  B "
    // gives "A" and " B".
    std::size_t blank = text.find(' ', start + 1);
    if (blank == std::string_view::npos) blank = text.size();
    words[k] = std::string(text.substr(start, std::min(blank - start, kWordLimit)));
    start = blank + 1;
  }
  return words;
}

bool IsWholeWord(std::string_view text, std::string_view word, std::size_t position) {
  if (position == 0 || word.empty()) return false;
  std::size_t at = position - 1;
  // The loop ends when findFrom finds nothing. An occurrence at the text's very end fails, since
  // blankAfter needs a byte after it. Example: " CATS CAT " with "CAT" at 2 fails on the 'S' and
  // then succeeds at index 6.
  while (at != std::string_view::npos && at < text.size()) {
    const bool blankBefore = at > 0 && text[at - 1] == ' ';
    const std::size_t after = at + word.size();
    const bool blankAfter = after < text.size() && text[after] == ' ';
    if (blankBefore && blankAfter) return true;
    // Resuming at at + 3 skips occurrences that begin one or two places after the current one.
    at = findFrom(text, word, at + 3);
  }
  return false;
}

std::string ReplaceFirstBySpace(std::string_view text, std::string_view pattern) {
  const std::size_t at = findFrom(text, pattern, 0);
  // When the pattern is absent, an unchanged copy comes back.
  if (at == std::string_view::npos) return std::string(text);
  std::string result(text.substr(0, at));
  result += ' ';
  result += text.substr(at + pattern.size());
  return result;
}

void ReplaceAllBySpace(std::string& text, std::string_view pattern) {
  if (pattern.empty() || pattern == " ") return;  // a single blank would replace itself forever
  // Text before an occurrence held no occurrence, so each new search starts where a new one could
  // have been formed by the blank just put in.
  std::size_t at = findFrom(text, pattern, 0);
  while (at != std::string::npos) {
    text.replace(at, pattern.size(), 1, ' ');
    const std::size_t back = pattern.size() - 1;
    // Example: pattern " THE " in " THE THE ". The first replacement gives " THE ", because the
    // two occurrences shared a blank. Backing up four places finds that one again, leaving " ".
    at = findFrom(text, pattern, at > back ? at - back : 0);
  }
}

const std::vector<std::string>& StopWords() {
  // The list is built once, on the first call, and shared by every later call.
  static const std::vector<std::string> list = buildStopWords();
  return list;
}

void DropStopWords(std::string& text) {
  // The work copy keeps the padding, so the text comes back with a blank at each end.
  std::string work = text;
  PadBlanks(work);
  if (work.size() > kStopWorkLimit) work.resize(kStopWorkLimit);
  for (const std::string& entry : StopWords()) ReplaceAllBySpace(work, entry);
  text = std::move(work);
}

}  // namespace matcher
