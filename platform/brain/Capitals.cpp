// Mending capital letters in English text.
#include "platform/brain/Capitals.h"

#include "base/Text.h"
#include "platform/brain/Sentences.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

// Blanks and line breaks both separate a sentence mark from the next sentence, so a sentence that
// starts on a new line is found too.
bool isBlankOrBreak(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// The straight quote and apostrophe count as both closing and opening marks, so they are passed
// over on either side of the blanks.
bool isClosing(char c) {
  return c == '"' || c == '\'' || c == ')' || c == ']' || static_cast<unsigned char>(c) == 0x94 ||
         static_cast<unsigned char>(c) == 0x92;
}
bool isOpening(char c) {
  return c == '"' || c == '\'' || c == '(' || c == '[' || static_cast<unsigned char>(c) == 0x93 ||
         static_cast<unsigned char>(c) == 0x91;
}

// After a sentence mark at `pos`, the position of the letter that opens the next sentence, or
// npos when something else (a digit, a second mark) comes first or nothing follows.
size_t nextSentenceStart(std::string_view text, size_t pos, bool needBlank) {
  // Order: closing marks that belong to the ended sentence first, then the blanks, then opening
  // marks and tags before the letter.
  size_t i = pos;
  while (i < text.size() && isClosing(text[i])) ++i;
  const size_t beforeBlanks = i;
  while (i < text.size() && isBlankOrBreak(text[i])) ++i;
  // With needBlank, "3.5" or "file.txt" starts nothing because no blank follows the dot; a tag
  // straight after the mark ("end.<br>next") stands in for the blank.
  if (needBlank && i == beforeBlanks && (i >= text.size() || text[i] != '<')) {
    return std::string_view::npos;
  }
  for (;;) {
    while (i < text.size() && (isOpening(text[i]) || isBlankOrBreak(text[i]))) ++i;
    if (i < text.size() && text[i] == '<') {
      const size_t close = text.find('>', i);
      // An unclosed "<" means no letter can be reached, so nothing is capitalised.
      if (close == std::string_view::npos) return std::string_view::npos;
      i = close + 1;
      continue;
    }
    break;
  }
  // Only a letter counts: in "Done. 3 apples" nothing is changed.
  return i < text.size() && isLetter(text[i]) ? i : std::string_view::npos;
}

// Starts are gathered on a view of `out` and written afterwards; each write replaces one
// character, so the view keeps its length and stays valid.
void capitaliseSentenceStarts(std::string& out) {
  const std::string_view text(out);
  std::vector<size_t> starts;
  // The text's first letter needs no blank before it, so "  (hello" gives the "h".
  if (auto first = nextSentenceStart(text, 0, false); first != std::string_view::npos)
    starts.push_back(first);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '.' && c != '!' && c != '?') continue;
    if (c == '.' && dotEndsNoSentence(text, i)) continue;
    const size_t s = nextSentenceStart(text, i + 1, true);
    if (s != std::string_view::npos) starts.push_back(s);
  }
  // Only the chosen letter changes; one already in upper case stays as it is.
  for (size_t s : starts) out[s] = vel::upperChar(out[s]);
}

void capitalisePronounI(std::string& out) {
  for (const auto& w : splitWords(out)) {
    const std::string key = wordKey(std::string_view(out).substr(w.start, w.length));
    const bool pronoun = key == "I" || key == "I'M" || key == "I'VE" || key == "I'LL" || key == "I'D";
    // Only a lower-case "i" is changed, so already mended words are left alone.
    if (!pronoun || out[w.start] != 'i') continue;
    const size_t after = w.start + w.length;
    // "i.e." keeps its "i": a dot followed by a letter marks an abbreviation, not the pronoun.
    const bool abbreviation = after + 1 < out.size() && out[after] == '.' && isLetter(out[after + 1]);
    // A "<i>" or "</i>" tag name is left alone.
    const bool inTag = w.start > 0 && (out[w.start - 1] == '<' || out[w.start - 1] == '/');
    if (!abbreviation && !inTag) out[w.start] = 'I';
  }
}

}  // namespace

std::string fixCaps(std::string_view text) {
  std::string out(text);
  capitaliseSentenceStarts(out);
  capitalisePronounI(out);
  return out;
}

}  // namespace brain
