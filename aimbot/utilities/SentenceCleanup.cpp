// The bot's sentence clean-up chain.
#include "aimbot/utilities/SentenceCleanup.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "aimbot/utilities/TypoTable.h"
#include "base/Text.h"
#include "braintools/Module1.h"

namespace modBrain {
namespace {

using vel::replaceAll;
using vel::replaceAllNoCase;
using vel::trim;

using Replacements = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Each replacement in turn over the whole text, letters matched in any case.
std::string replaceEach(std::string text, Replacements replacements) {
  for (const auto& [what, with] : replacements) text = replaceAllNoCase(text, what, with);
  return text;
}

// Pairs of blanks become one in a single left-to-right pass, the ends are trimmed, and one blank
// goes back on each end.
std::string normalise(std::string_view text) {
  return " " + Module1::RemoveExtraSpaces(text) + " ";
}

bool isEndMark(char c) {
  return c == '.' || c == '!' || c == '?';
}
bool isCapital(char c) {
  return vel::lowerChar(c) != c;
}

// A word table row as it is searched: the key and the correction with a blank at each end, and
// the key's first word, which must stand whole in a text for the key to be found in it.
struct PreparedRow {
  std::string key;
  std::string correction;
  std::string firstWord;
};

const std::vector<PreparedRow>& preparedRows() {
  static const std::vector<PreparedRow> rows = [] {
    std::vector<PreparedRow> prepared;
    prepared.reserve(kTypoTable.size());
    for (const TypoRow& row : kTypoTable) {
      const std::string_view key = row.key;
      prepared.push_back({" " + std::string(key) + " ", " " + std::string(row.correction) + " ",
                          vel::toUpper(key.substr(0, key.find(' ')))});
    }
    return prepared;
  }();
  return rows;
}

// The blank-separated words of a text, in upper case.
class WordSet {
 public:
  explicit WordSet(std::string_view text) : m_upper(vel::toUpper(text)) {
    std::string_view rest = m_upper;
    while (!rest.empty()) {
      const size_t blank = rest.find(' ');
      m_words.insert(rest.substr(0, blank));
      rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
  }
  bool contains(std::string_view word) const { return m_words.contains(word); }

 private:
  std::string m_upper;
  std::unordered_set<std::string_view> m_words;
};

// The word table, row by row. A row whose first word is not in the text cannot match, so it is
// passed over without a search.
std::string applyWordTable(std::string text) {
  auto words = std::make_unique<WordSet>(text);
  for (const PreparedRow& row : preparedRows()) {
    if (!words->contains(row.firstWord)) continue;
    std::string corrected = replaceAllNoCase(text, row.key, row.correction);
    if (corrected == text) continue;
    text = std::move(corrected);
    words = std::make_unique<WordSet>(text);
  }
  return text;
}

std::string beforeWordTable(std::string text) {
  text = replaceEach(std::move(text), {{" R ", " are "},
                                       {" M ", " am "},
                                       {" U ", " you "},
                                       {" UR ", " you are "},
                                       {" IM ", " I am "},
                                       {" RU ", " are you "}});
  return replaceEach(std::move(text), {{"OOO", "OO"}, {"@", "<AT>"}});
}

std::string punctuationAndSpelling(std::string text) {
  text = replaceEach(std::move(text),
                     {{"!!", "!"}, {"?!", "?"}, {"!?", "?"}, {"??", "?"}, {"..", "."}, {",,", ","}});
  text =
      replaceEach(std::move(text), {{" SHALL ", " will "}, {";T ", "'T "}, {"I;M ", "I'M "}, {"OUO", "ou"}});
  text = replaceEach(std::move(text), {{" OUGHT", " should"}, {" ALOT", " a lot"}, {" CANT", " can't"}});
  text = replaceEach(std::move(text),
                     {{"**", "*"}, {"--", "-"}, {"_", " "}, {" WHATS", " what is"}, {" WHAT'S", " what is"}});
  // Each question and exclamation mark gets a blank behind it.
  text = replaceEach(std::move(text), {{"?", "<QS>"}, {"<QS>", "? "}, {"!", "<EX>"}, {"<EX>", "! "}});
  return normalise(normalise(replaceAllNoCase(text, "OGISE", "ogize")));
}

std::string titlesAndNegatives(std::string text) {
  text = replaceEach(std::move(text), {{" MR. ", " Mr "},
                                       {" MRS. ", " Mrs "},
                                       {" MISS. ", " Miss "},
                                       {" MS. ", " Ms "},
                                       {" U.S.A. ", " USA "}});
  for (int pass = 0; pass < 2; ++pass)
    text = replaceEach(std::move(text), {{" NOT NOT ", " "}, {" DON'T NOT ", " "}, {"N'T NOT ", " "}});
  text = normalise(normalise(text));
  return replaceEach(std::move(text), {{" not not ", " "},
                                       {" don't not ", " "},
                                       {" not don't ", " "},
                                       {" don't don't ", " "},
                                       {"n't not ", " "},
                                       {"'re'nt", "are not"}});
}

std::string grammar(std::string text) {
  text = replaceEach(std::move(text), {{" .", "."}, {" !", "!"}, {" ?", "?"}, {" ,", ","}});
  text = replaceEach(std::move(text), {{" i are ", " i am "},
                                       {" me are ", " i am "},
                                       {" you am ", " you are "},
                                       {" am you ", " are you "},
                                       {" are i ", " am i "},
                                       {" are me ", " am i "},
                                       {" you am ", " you are "},
                                       {" pretta ", " pretty "},
                                       {" my were ", " i was "},
                                       {" my was ", " i was "},
                                       {" me were ", " i was "},
                                       {" me was ", " i was "},
                                       {" me am ", " i am "},
                                       {" me are ", " i am "},
                                       {" me will ", " i will "},
                                       {" you was ", " you were "}});
  text = replaceAll(text, "\\", " ");
  text =
      replaceEach(std::move(text),
                  {{"i know i.", "I know."}, {"i do i ", "I do "}, {" i the ", " I "}, {" do do ", " do "}});
  return replaceEach(std::move(text), {{" ve ", " have "}, {"'ve", " have"}});
}

// Removes the last character while it is one of `marks`, each mark tried once in turn.
std::string withoutTrailing(std::string text, std::string_view marks) {
  for (char mark : marks)
    if (!text.empty() && text.back() == mark) text.pop_back();
  return text;
}

std::string withoutLeading(std::string text, std::string_view marks) {
  for (char mark : marks)
    if (!text.empty() && text.front() == mark) text.erase(0, 1);
  return text;
}

// Words of two or more characters holding more than one capital are written in lower case.
std::string lowerShoutedWords(std::string_view text) {
  std::string out;
  for (const std::string& word : vel::split(text, " ")) {
    const auto capitals = std::count_if(word.begin(), word.end(), isCapital);
    out += (word.size() >= 2 && capitals > 1 ? vel::toLower(word) : word) + " ";
  }
  return Module1::RemoveExtraSpaces(out);
}

// The text cut into sentences, untrimmed: each ends after ".", "!" or "?" that a blank follows
// (the blank goes to the next one). Nothing for a text of at most two characters.
std::vector<std::string_view> sentencesOf(std::string_view text) {
  std::vector<std::string_view> sentences;
  if (text.size() <= 2) return sentences;
  size_t start = 0;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (isEndMark(text[i]) && text[i + 1] == ' ') {
      sentences.push_back(text.substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  sentences.push_back(text.substr(start));
  return sentences;
}

// Each sentence with a capital first letter, followed by a blank, up to the first that is empty
// once trimmed and for no more sentences than a 16-bit number counts.
std::string capitaliseSentences(std::string_view text) {
  std::string out;
  const auto sentences = sentencesOf(text);
  for (size_t n = 0; n < sentences.size() && n < INT16_MAX; ++n) {
    std::string sentence = trim(sentences[n]);
    if (sentence.empty()) break;
    sentence[0] = vel::upperChar(sentence[0]);
    out += sentence + " ";
  }
  return out;
}

}  // namespace

std::string GetSentence(std::string_view text, int16_t n) {
  const auto sentences = sentencesOf(text);
  return n >= 1 && static_cast<size_t>(n) <= sentences.size() ? trim(sentences[static_cast<size_t>(n) - 1])
                                                              : "";
}

std::string FixTypos(std::string_view text) {
  std::string out = normalise(replaceAll(replaceAll(text, "\n", " "), "\r", " "));
  if (vel::contains(out, "^")) return out;
  out = normalise(trim(replaceAll(out, "\"", "&quot;")));
  if (trim(out).size() < 2) return "";
  out = applyWordTable(beforeWordTable(std::move(out)));
  out = titlesAndNegatives(punctuationAndSpelling(std::move(out)));
  return normalise(grammar(std::move(out)));
}

std::string CleanSentence(std::string_view text) {
  std::string out = trim(text);
  for (int pass = 0; pass < 5; ++pass)
    out = replaceEach(std::move(out),
                      {{"\n", ". "}, {"\r", ". "}, {" .", "."}, {"..", "."}, {"?.", "?"}, {"!.", "!"}});
  out = FixTypos(out);
  if (out.empty()) return "";
  out = trim(out);
  const bool endMarked = !out.empty() && isEndMark(out.back());
  out = withoutTrailing(std::move(out), ";,/\\");
  if (!endMarked) out += ".";
  out = trim(replaceEach(std::move(out), {{"  ", " "}, {" .", "."}, {" ?", "?"}, {" !", "!"}}));
  out = capitaliseSentences(lowerShoutedWords(out));
  for (int pass = 0; pass < 10; ++pass) {
    out = trim(out);
    if (out.size() > 2) out = withoutLeading(std::move(out), ".!?,;/\\");
  }
  return out;
}

std::string FixProperNouns(std::string_view text, bool keepAt) {
  std::string out = keepAt ? std::string(text) : replaceAll(text, "@", "\n");
  out = CleanSentence(out);
  if (vel::containsNoCase(out, "capital of")) {
    for (char c = 'A'; c <= '['; ++c) {
      out = replaceAllNoCase(out, std::string("capital of ") + c, std::string("capital of ") + c);
      out = replaceAllNoCase(out, std::string(" is ") + c, std::string(" is ") + c);
    }
  }
  out = replaceEach(std::move(out), {{"!.", "!"}, {"?.", "?"}});
  out = replaceEach(std::move(out), {{"europe", "Europe"},
                                     {"africa", "Africa"},
                                     {"asia", "Asia"},
                                     {"north am", "North Am"},
                                     {"south am", "South Am"},
                                     {"america", "America"},
                                     {"canada", "Canada"},
                                     {"australia", "Australia"},
                                     {"antarctic", "Antarctic"},
                                     {"united s", "United S"},
                                     {"d.c.", "D.C."},
                                     {" i ", " I "},
                                     {" i'm ", " I'm "}});
  out = CleanSentence(out);
  return replaceEach(std::move(out), {{"usa ", "USA "}, {" usa", " USA"}});
}

}  // namespace modBrain
