// Word tokens of a Windows-1252 text.
#include "platform/brain/Words.h"

#include "base/Text.h"

namespace brain {

bool isLetter(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) return true;
  // From 0xC0 up, every byte counts as a letter except 0xD7 and 0xF7; below that, only the bytes
  // in the switch do.
  if (u >= 0xC0) return u != 0xD7 && u != 0xF7;
  switch (u) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA:
      return true;
    default:
      return false;
  }
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isApostrophe(char c) {
  // 0x92 is the typographic apostrophe, which wordKey later turns straight.
  return c == '\'' || static_cast<unsigned char>(c) == 0x92;
}

static bool isWordBody(char c) {
  return isLetter(c) || isDigit(c);
}

std::vector<WordToken> splitWords(std::string_view text) {
  std::vector<WordToken> words;
  size_t i = 0;
  while (i < text.size()) {
    // Anything that is not a letter or digit lies between words, including a leading apostrophe.
    if (!isWordBody(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size()) {
      if (isWordBody(text[i])) {
        ++i;
      } else if (isApostrophe(text[i]) && i + 1 < text.size() && isWordBody(text[i + 1])) {
        i += 2;
      } else {
        break;
      }
    }
    words.push_back({start, i - start});
  }
  return words;
}

std::string wordKey(std::string_view word) {
  std::string key = vel::toUpper(word);
  for (char& c : key) {
    // This lets "don't" typed with 0x92 or with a straight apostrophe give the same key.
    if (isApostrophe(c)) c = '\'';
  }
  return key;
}

}  // namespace brain
