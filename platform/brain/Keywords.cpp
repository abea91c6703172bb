// The keywords of an English sentence.
#include "platform/brain/Keywords.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/Text.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

// Sorted for binary search. The matching library drops the same little words from the sentences
// it compares, and a few more pronouns, auxiliaries and question words are added.
constexpr std::string_view kStopWords[] = {
    "A",      "ABOUT",        "ABOVE", "ACROSS",  "AFTER",   "AGAIN",   "ALL",        "ALONG",     "ALSO",
    "ALWAYS", "AM",           "AN",    "AND",     "ANOTHER", "ANY",     "ANYTHING",   "ARE",       "AS",
    "AT",     "AWAY",         "BE",    "BECAUSE", "BEEN",    "BEFORE",  "BEING",      "BELIEVE",   "BELOW",
    "BOTH",   "BUT",          "BY",    "CAME",    "CAN",     "COULD",   "DEFINITELY", "DID",       "DO",
    "DOES",   "DOING",        "DONE",  "DOWN",    "EACH",    "EVEN",    "EVER",       "EVERY",     "FOR",
    "FROM",   "GET",          "GO",    "GONE",    "GOT",     "HAD",     "HAS",        "HAVE",      "HE",
    "HER",    "HERE",         "HERS",  "HERSELF", "HIM",     "HIMSELF", "HIS",        "HOPEFULLY", "HOW",
    "I",      "IF",           "IN",    "INSIDE",  "INTO",    "IS",      "IT",         "ITS",       "ITSELF",
    "JUST",   "KNOW",         "LET",   "MADE",    "MAKE",    "MAY",     "MAYBE",      "ME",        "MIGHT",
    "MINE",   "MORE",         "MOST",  "MUCH",    "MUST",    "MY",      "MYSELF",     "NEW",       "NOT",
    "NOW",    "OCCASIONALLY", "OF",    "OFF",     "OFTEN",   "OH",      "OK",         "OKAY",      "OLD",
    "ON",     "ONCE",         "ONLY",  "OR",      "OTHER",   "OUR",     "OURS",       "OUT",       "OUTSIDE",
    "OVER",   "PLEASE",       "SHALL", "SHE",     "SHOULD",  "SO",      "SOME",       "SOMETIMES", "SOON",
    "SUCH",   "TELL",         "THAN",  "THAT",    "THATS",   "THE",     "THEIR",      "THEM",      "THEN",
    "THERE",  "THESE",        "THEY",  "THING",   "THINK",   "THIS",    "THOSE",      "THOUGH",    "TO",
    "TOO",    "UP",           "UPON",  "US",      "USE",     "USUALLY", "VERY",       "WAS",       "WE",
    "WELL",   "WENT",         "WERE",  "WHAT",    "WHEN",    "WHERE",   "WHICH",      "WHO",       "WHOM",
    "WHY",    "WILL",         "WITH",  "WOULD",   "YOU",     "YOUR",    "YOURS",      "YOURSELF"};

// The word without a possessive or contraction ending; a negation ending stays.
std::string stripEnding(std::string word) {
  // The bare apostrophe comes last, so "'S" is cut whole before a lone "'" is tried ("JAMES'" ->
  // "JAMES"). "N'T" is not listed, so "DON'T" keeps its ending. A word that is only the ending is
  // kept as it is.
  static constexpr std::array<std::string_view, 7> kEndings = {"'S", "'LL", "'D", "'M", "'RE", "'VE", "'"};
  for (auto e : kEndings) {
    if (word.size() > e.size() && word.ends_with(e)) return word.substr(0, word.size() - e.size());
  }
  return word;
}

// The text with "@" spelled "<AT>" and other tags taken out as blanks.
std::string withoutTags(std::string_view sentence) {
  std::string text = vel::replaceAllNoCase(sentence, "<AT>", "\x01");
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // An unclosed "<" is copied as an ordinary character and later acts as a separator.
    const size_t close = text[i] == '<' ? text.find('>', i) : std::string::npos;
    if (close != std::string::npos) {
      out += ' ';
      // The loop's own increment steps past ">". The blank that replaces the tag keeps "a<br>b" as
      // two words.
      i = close;
    } else {
      out += text[i] == '@' ? '\x01' : text[i];
    }
  }
  return out;
}

}  // namespace

bool isStopWord(std::string_view upperWord) {
  // binary_search needs kStopWords in ascending order; a word added out of order can make lookups
  // miss.
  return std::binary_search(std::begin(kStopWords), std::end(kStopWords), upperWord);
}

std::string extractKeywords(std::string_view sentence) {
  const std::string text = withoutTags(sentence);
  std::vector<std::string> kept;
  size_t i = 0;
  // Any character that cannot start a word (punctuation, blanks, a leading apostrophe) is skipped.
  while (i < text.size()) {
    // A keyword is a word, or several joined by "@" (an address stays one keyword).
    if (!isLetter(text[i]) && !isDigit(text[i]) && text[i] != '\x01') {
      ++i;
      continue;
    }
    size_t j = i;
    // An apostrophe, dot or hyphen stays inside the word only when a letter or digit follows it:
    // "E-MAIL" and "DON'T" stay whole, while the final dot of "U.S." is left out.
    while (j < text.size() && (isLetter(text[j]) || isDigit(text[j]) || text[j] == '\x01' ||
                               ((isApostrophe(text[j]) || text[j] == '.' || text[j] == '-') &&
                                j + 1 < text.size() && (isLetter(text[j + 1]) || isDigit(text[j + 1]))))) {
      ++j;
    }
    // The ending is cut after the word is put into upper case, because the endings are listed in
    // upper case.
    std::string word = stripEnding(wordKey(std::string_view(text).substr(i, j - i)));
    word = vel::replaceAll(word, "\x01", "<AT>");
    // The stop-word check sees the restored "<AT>" form, and duplicates are found by a linear
    // search, so the first occurrence fixes the order.
    if (!isStopWord(word) && std::find(kept.begin(), kept.end(), word) == kept.end()) {
      kept.push_back(word);
    }
    i = j;
  }
  if (kept.empty()) return "";
  // The result has the form " A B ": one blank at each end and one between keywords.
  return " " + vel::join(kept, " ") + " ";
}

}  // namespace brain
