// The brain tools' text utilities.
#include "braintools/Module1.h"

#include <algorithm>
#include <array>

#include "base/Text.h"

namespace Module1 {

namespace {

// One pronoun's swap: the form looked for, the placeholder it becomes in the first pass, and the
// text that placeholder becomes in the second pass.
struct PronounForm {
  const char* form;
  const char* placeholder;
  const char* becomes;
};

// Each form is a whole word between blanks; every form is first replaced by its placeholder, so
// that a form that has been swapped is never swapped back.
constexpr std::array<PronounForm, 17> kPronouns{{
    {" YOU'RE ", "<%~/1>", " I'M "},
    {" YOU'VE ", "<%~/2>", " I'VE "},
    {" YOU'D ", "<%~/3>", " I'D "},
    {" YOU'LL ", "<%~/4>", " I'LL "},
    {" YOURSELF ", "<%~/5>", " MYSELF "},
    {" YOURS ", "<%~/6>", " MINE "},
    {" YOUR ", "<%~/7>", " MY "},
    {" YOU ", "<%~/8>", " I "},
    {" I'M ", "<%~/9>", " YOU'RE "},
    {" I'VE ", "<%~/10>", " YOU'VE "},
    {" I'D ", "<%~/11>", " YOU'D "},
    {" I'LL ", "<%~/12>", " YOU'LL "},
    {" MYSELF ", "<%~/13>", " YOURSELF "},
    {" MINE ", "<%~/14>", " YOURS "},
    {" MY ", "<%~/15>", " YOUR "},
    {" ME ", "<%~/16>", " YOU "},
    {" I ", "<%~/17>", " YOU "},
}};

// The words RemoveStopWords takes out, in upper case; each is matched in any letter case as a word
// between blanks.
constexpr std::array<const char*, 112> kStopWords{
    "I",       "YOU",    "YOUR",     "A",          "ABOVE", "ACROSS", "ALONG", "AM",    "AN",   "AND",
    "ANOTHER", "ANY",    "ANYTHING", "ARE",        "AS",    "AT",     "AWAY",  "BE",    "BEEN", "BEING",
    "BELOW",   "BUT",    "BY",       "CAME",       "CAN",   "COULD",  "DID",   "DO",    "DOES", "DOING",
    "DONE",    "DOWN",   "EVERY",    "EVERYTHING", "FOR",   "FROM",   "GO",    "GONE",  "GOT",  "HAD",
    "HAS",     "HAVE",   "HE",       "HER",        "HERS",  "HIM",    "HIS",   "HERE",  "HOW",  "IF",
    "IN",      "INSIDE", "IS",       "IT",         "ITS",   "KNOW",   "NEW",   "OLD",   "OF",   "OR",
    "OTHER",   "OUR",    "OUT",      "OUTSIDE",    "MADE",  "MAKE",   "MAY",   "MIGHT", "MUCH", "MUST",
    "NOT",     "SHALL",  "SHE",      "SHOULD",     "SO",    "SOME",   "SUCH",  "TELL",  "THAN", "THAT",
    "THATS",   "THE",    "THEIR",    "THEM",       "THESE", "THERE",  "THEY",  "THING", "THIS", "THOSE",
    "THOUGH",  "TO",     "TOO",      "UP",         "UPON",  "US",     "WAS",   "WENT",  "WERE", "WHAT",
    "WHEN",    "WHERE",  "WHICH",    "WHO",        "WHOM",  "WHY",    "USE",   "WILL",  "WITH", "WOULD",
    "YOUNG",   "ABILITY"};

// Stands in for the quoted passage that is set aside while the pronouns are swapped.
constexpr std::string_view kQuotedMaterial = "<QUOTEDMATERIAL>";
constexpr char kPreferredMarker = static_cast<char>(200);

// The one-character stand-in for a pair of apostrophes: code 200 unless the sentence itself holds
// that character (a typed capital E grave), else a control character the sentence lacks. Either
// way the marker can never be confused with a character of the sentence.
char markerFor(std::string_view s) {
  if (s.find(kPreferredMarker) == std::string_view::npos) return kPreferredMarker;
  for (char c = 1; c < 32; ++c) {
    if (s.find(c) == std::string_view::npos) return c;
  }
  return kPreferredMarker;
}

// Position (from 0) of the k-th (from 0) non-overlapping occurrence of `what`; npos when fewer.
size_t nthOccurrence(std::string_view text, std::string_view what, size_t k) {
  size_t pos = text.find(what);
  while (pos != std::string_view::npos && k > 0) {
    pos = text.find(what, pos + what.size());
    --k;
  }
  return pos;
}

// Counts non-overlapping matches, searching on from the end of each one: "AAAA" holds "AA" twice.
size_t countOccurrences(std::string_view text, std::string_view what) {
  size_t n = 0;
  for (size_t pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + what.size()))
    ++n;
  return n;
}

}  // namespace

std::string GetStoredVar(std::string_view StoredText, std::string_view Key) {
  const std::string pattern = std::string(Key) + "=";
  // vel::inStr and vel::inStrNoCase give a position counted from 1, and 0 when there is no match;
  // the tests below rely on this.
  const size_t match = vel::inStrNoCase(StoredText, pattern);
  if (match == 0) return {};
  const size_t start = match + pattern.size();
  size_t end = vel::inStr(StoredText, "&", start);
  // With no "&", the end is one past the last character, so the value runs to the end of the text:
  // in "A=5" the key A gives start 3, end 4 and value "5".
  if (end == 0) end = StoredText.size() + 1;
  std::string value = vel::mid(StoredText, start, end - start);
  std::erase(value, '\n');
  std::erase(value, '\r');
  return RemoveExtraSpaces(value);
}

std::string GetHeaderValue(std::string_view Text, std::string_view Key, int16_t Occurrence) {
  if (Occurrence < 1) Occurrence = 1;
  size_t match = vel::inStrNoCase(Text, Key, 1);
  // Each search starts one past the previous match, so overlapping matches count: "AA" is found
  // twice in "AAA".
  for (int16_t n = 1; n < Occurrence && match != 0; ++n) match = vel::inStrNoCase(Text, Key, match + 1);
  if (match == 0) return {};
  const size_t from = match - 1;  // 0-based
  size_t lineEnd = Text.find_first_of("\r\n", from);
  if (lineEnd == std::string_view::npos) lineEnd = Text.size();
  const size_t valueStart = from + Key.size();
  // A key that ends its line has no value.
  if (lineEnd <= valueStart) return {};
  return vel::trim(Text.substr(valueStart, lineEnd - valueStart));
}

std::string GetNthField(std::string_view Text, int16_t N, char Separator) {
  if (N < 1) return {};
  size_t start = 0;
  for (int16_t field = 1;; ++field) {
    size_t end = Text.find(Separator, start);
    if (end == std::string_view::npos) end = Text.size();  // the separator appended at the end
    if (field == N) return std::string(Text.substr(start, end - start));
    // The field just taken ended the text, so there is no N-th field: with "a,b" and N 3, field 2
    // is the last one.
    if (end >= Text.size()) return {};
    start = end + 1;
  }
}

std::string RemoveExtraSpaces(std::string_view Text) {
  return vel::trim(vel::replaceAll(Text, "  ", " "));
}

bool IsFormLoaded(std::string_view FormName, const std::vector<std::string>& loadedWindows) {
  return std::find(loadedWindows.begin(), loadedWindows.end(), FormName) != loadedWindows.end();
}

std::string SwitchPerson(std::string_view Sentence) {
  return SwitchPersonCore(Sentence);
}

std::string SwitchPersonCore(std::string_view Sentence) {
  // The blanks at both ends let the first and last words match the blank-bounded forms.
  std::string s = " " + vel::toUpper(Sentence) + " ";
  const char marker = markerFor(s);
  // Each pair of apostrophes becomes one marker character, so the quote can be found with a
  // single-character search.
  s = vel::replaceAll(s, "''", std::string(1, marker));

  // The first quoted passage is set aside, so that its words keep their person.
  std::string quoted;
  size_t quotedIndex = 0;  // which "<QUOTEDMATERIAL>" of the text is ours
  const size_t open = s.find(marker);
  // Without a closing marker nothing is set aside, and a lone pair of apostrophes is simply
  // restored at the end.
  const size_t close = open == std::string::npos ? open : s.find(marker, open + 1);
  if (close != std::string::npos) {
    quoted = s.substr(open, close - open + 1);
    quotedIndex = countOccurrences(std::string_view(s).substr(0, open), kQuotedMaterial);
    s = s.substr(0, open) + std::string(kQuotedMaterial) + s.substr(close + 1);
  }

  for (const PronounForm& p : kPronouns) s = vel::replaceAll(s, p.form, p.placeholder);
  for (const PronounForm& p : kPronouns) s = vel::replaceAll(s, p.placeholder, p.becomes);
  s = " " + s + " ";

  // An "I" late in the sentence is its object.
  const size_t p = vel::inStr(s, " I ");
  // p counts from 1. For "i love you" the swaps give "  YOU LOVE I  ", 14 characters long, with "
  // I " at 11, which is past 0.7 of 14 (9.8); so from there on " I " becomes " ME " and the result
  // is "YOU LOVE ME".
  if (p > 0 && (static_cast<double>(p) > 0.7 * static_cast<double>(s.size()) || p + 4 > s.size())) {
    s = s.substr(0, p - 1) + vel::replaceAll(std::string_view(s).substr(p - 1), " I ", " ME ");
  }

  if (!quoted.empty()) {
    const size_t at = nthOccurrence(s, kQuotedMaterial, quotedIndex);
    if (at != std::string::npos) s.replace(at, kQuotedMaterial.size(), quoted);
  }
  // The marker goes back to the pair of apostrophes, inside the restored passage as well.
  s = vel::replaceAll(s, std::string(1, marker), "''");
  return vel::trim(s);
}

std::string RemoveStopWords(std::string_view Text) {
  // A blank before each apostrophe makes contraction endings separate words: "YOU'LL GO" becomes
  // "YOU 'LL GO", then "YOU  GO".
  std::string s = vel::replaceAll(Text, "'", " '");
  for (const char* ending : {"'LL ", "'S ", "'D ", "'ES ", "'ED ", "'M ", "'LL ", "'RE "}) {
    s = vel::replaceAllNoCase(s, ending, " ");
  }
  // Joins the "'T" back onto its word, so a negation such as "DON'T" stays whole.
  s = vel::replaceAllNoCase(s, " 'T ", "'T ");
  for (const char* word : kStopWords) s = vel::replaceAllNoCase(s, " " + std::string(word) + " ", " ");
  return RemoveExtraSpaces(s);
}

std::string RemovePunctuation(std::string_view Text) {
  // This is done before the removal, which would otherwise take the ";" away and leave a bare "t".
  std::string s = vel::replaceAllNoCase(Text, ";t", "'t");
  std::erase_if(s, [](char ch) {
    // The character is taken as unsigned so that codes from 128 up compare as large values and are
    // kept, whatever the signedness of char.
    const auto c = static_cast<unsigned char>(ch);
    return c <= 31 || (c >= 33 && c <= 38) || (c >= 40 && c <= 46) || (c >= 59 && c <= 64) || c == 91 ||
           (c >= 93 && c <= 96) || (c >= 123 && c <= 127);
  });
  return RemoveExtraSpaces(s);
}

}  // namespace Module1
