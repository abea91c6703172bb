// Where English sentences end.
#include "platform/brain/Sentences.h"

#include <array>

#include "base/Text.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

bool isMark(char c) {
  return c == '.' || c == '!' || c == '?';
}
bool isClosingQuote(char c) {
  const auto u = static_cast<unsigned char>(c);
  // The bytes are compared as unsigned, so the two high byte values match whether char is signed
  // or not.
  return c == '"' || c == '\'' || c == ')' || c == ']' || u == 0x94 || u == 0x92;
}
bool isBreak(char c) {
  return c == '\r' || c == '\n';
}

std::string trimBlanksAndTabs(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return std::string(s.substr(a, b - a));
}

}  // namespace

bool dotEndsNoSentence(std::string_view text, size_t dot) {
  // A dot next to another dot belongs to an ellipsis, so no dot of "..." ends a sentence.
  if ((dot > 0 && text[dot - 1] == '.') || (dot + 1 < text.size() && text[dot + 1] == '.')) {
    return true;
  }
  static constexpr std::array<std::string_view, 9> kAbbreviations = {"E.G", "I.E", "ETC", "VS", "MR",
                                                                     "MRS", "MS",  "DR",  "ST"};
  // The word before the dot is looked at no further back than the longest abbreviation reaches, so
  // a long run of letters and dots costs no more than a short one.
  constexpr size_t kLongest = 3;
  // Walks back over letters and dots, stopping one past the longest abbreviation: for "e.g." with
  // the dot at 3 it stops at 0, giving "E.G"; for "Hello." it stops at four characters back, and
  // the next check rejects it.
  size_t start = dot;
  while (start > 0 && dot - start <= kLongest && (isLetter(text[start - 1]) || text[start - 1] == '.'))
    --start;
  if (dot - start > kLongest) return false;
  const std::string word = vel::toUpper(text.substr(start, dot - start));
  for (auto a : kAbbreviations) {
    if (word == a) return true;
  }
  return false;
}

bool endsSentenceAt(std::string_view text, size_t pos) {
  if (pos >= text.size() || !isMark(text[pos])) return false;
  if (text[pos] == '.' && dotEndsNoSentence(text, pos)) return false;
  size_t i = pos + 1;
  // Only the last mark of a run such as "?!" can end the sentence.
  if (i < text.size() && isMark(text[i])) return false;  // the run goes on
  while (i < text.size() && isClosingQuote(text[i])) ++i;
  if (i == text.size()) return true;
  const char c = text[i];
  // A following "<" counts, so a mark just before a tag still ends its sentence.
  return c == ' ' || c == '\t' || isBreak(c) || c == '<';
}

std::vector<std::string> splitSentences(std::string_view text) {
  std::vector<std::string> sentences;
  size_t start = 0;
  // Trims the text from `start` to `end`, keeps it when something is left, and moves `start` to
  // `end`.
  auto flush = [&](size_t end) {
    std::string s = trimBlanksAndTabs(text.substr(start, end - start));
    if (!s.empty()) sentences.push_back(std::move(s));
    start = end;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (isBreak(text[i])) {
      flush(i);
      // Moves past the break so that it starts no sentence of its own.
      start = i + 1;
    } else if (endsSentenceAt(text, i)) {
      size_t end = i + 1;
      while (end < text.size() && isClosingQuote(text[end])) ++end;
      flush(end);
      // Resumes after the closing quotes, since the loop adds one.
      i = end - 1;
    }
  }
  // The text after the last end is a sentence too, even without a closing mark.
  flush(text.size());
  return sentences;
}

}  // namespace brain
