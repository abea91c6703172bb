// What a statement teaches.
#include "platform/brain/Learning.h"

#include <algorithm>
#include <vector>

#include "base/Text.h"
#include "platform/brain/Capitals.h"
#include "platform/brain/Keywords.h"
#include "platform/brain/PersonSwitch.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

// The prefix marks an encoded lesson; decodeVar returns the empty text for anything without it.
constexpr std::string_view kListTag = "<learned>";
// A subject longer than this many words teaches nothing.
constexpr size_t kMaxSubjectWords = 6;
// The complement becomes a second keyword only when it has fewer than this many blanks, that is,
// at most three words.
constexpr size_t kMaxKeyword2Words = 3;

bool inList(std::string_view w, std::initializer_list<std::string_view> list) {
  for (auto item : list) {
    if (item == w) return true;
  }
  return false;
}

bool isQuestion(std::string_view text, const std::vector<std::string>& keys) {
  // statementText strips "." and "!" but never "?", so a question mark is still seen here.
  if (!text.empty() && text.back() == '?') return true;
  return !keys.empty() &&
         inList(keys[0], {"WHAT",  "WHO",   "WHOM", "WHOSE",  "WHERE", "WHEN", "WHY",   "HOW",   "WHICH",
                          "IS",    "ARE",   "AM",   "WAS",    "WERE",  "DO",   "DOES",  "DID",   "CAN",
                          "COULD", "WOULD", "WILL", "SHOULD", "SHALL", "MAY",  "MIGHT", "ISN'T", "AREN'T"});
}

// The statement without blanks and closing marks at its ends.
std::string statementText(std::string_view sentence) {
  // "Paris is big!! " -> "Paris is big", so the "." appended to Response1 is never doubled.
  std::string s = vel::trim(sentence);
  while (!s.empty() && (s.back() == '.' || s.back() == '!' || s.back() == ' ' || s.back() == '\t' ||
                        s.back() == '\r' || s.back() == '\n')) {
    s.pop_back();
  }
  return s;
}

// Upper-case words of a phrase, with leading articles dropped and punctuation left out; "<AT>"
// stays part of its word.
std::string keywordOf(std::string_view phrase) {
  std::vector<std::string> words;
  // As in extractKeywords, "<AT>" travels as byte 1 through the word splitting and is written back
  // inside its word.
  const std::string text = vel::replaceAllNoCase(phrase, "<AT>", "\x01");
  std::string word;
  auto flush = [&] {
    if (!word.empty()) words.push_back(vel::replaceAll(wordKey(word), "\x01", "<AT>"));
    word.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A separator counts as part of a word only between two word characters, so "don't" stays one
    // word while a trailing dot is dropped.
    const bool inner = (isApostrophe(c) || c == '.' || c == '-') && !word.empty() && i + 1 < text.size() &&
                       (isLetter(text[i + 1]) || isDigit(text[i + 1]));
    if (isLetter(c) || isDigit(c) || c == '\x01' || inner) {
      word += c;
    } else {
      flush();
    }
  }
  flush();
  while (!words.empty() && inList(words.front(), {"THE", "A", "AN"})) words.erase(words.begin());
  return vel::join(words, " ");
}

struct Split {
  std::string subject, copula, complement;
};

// The statement cut at its first copula; nothing when it has none.
bool splitAtCopula(std::string_view text, Split& out) {
  // The first copula in the statement wins, so in "Bob is sure Paris is big" the subject is "Bob".
  for (const auto& t : splitWords(text)) {
    const std::string key = wordKey(text.substr(t.start, t.length));
    const size_t end = t.start + t.length;
    if (key == "NAME'S") {  // "my name's Bob"
      // The subject drops the two characters "'s": "my name's Bob" -> subject "my name", copula
      // IS, complement "Bob".
      out.subject = vel::trim(text.substr(0, end - 2));
      out.copula = "IS";
    } else if (key == "I'M" || key == "YOU'RE") {
      out.subject = vel::trim(text.substr(0, t.start + (key == "I'M" ? 1 : 3)));
      out.copula = key == "I'M" ? "AM" : "ARE";
    } else if (inList(key, {"IS", "ARE", "WAS", "WERE", "AM"})) {
      out.subject = vel::trim(text.substr(0, t.start));
      out.copula = key;
    } else {
      continue;
    }
    // Taken once, at the copula: copying the rest at every word made long statements quadratic.
    out.complement = vel::trim(text.substr(end));
    return true;
  }
  return false;
}

size_t wordCount(std::string_view text) {
  return splitWords(text).size();
}

// The subject's keyword without what only frames the statement: interjections ("well, ...") and
// the speaker's hedge ("I think (that) ...", "I know ...").
std::string subjectKeyword(std::string_view subject) {
  std::vector<std::string> words = vel::split(keywordOf(subject), " ");
  auto dropFront = [&](std::initializer_list<std::string_view> list) {
    if (!words.empty() && inList(words.front(), list)) {
      words.erase(words.begin());
      return true;
    }
    return false;
  };
  while (dropFront({"WELL", "SO", "OK", "OKAY", "YES", "YEAH", "OH", "HEY", "ACTUALLY", "ANYWAY", "BTW"})) {
  }
  // With more than two words required, a bare "I THINK" is kept as it is and is not emptied.
  if (words.size() > 2 && words[0] == "I" &&
      inList(words[1], {"THINK", "BELIEVE", "KNOW", "GUESS", "HEARD", "FEEL", "SUPPOSE", "BET"})) {
    words.erase(words.begin(), words.begin() + 2);
    dropFront({"THAT"});
    while (dropFront({"THE", "A", "AN"})) {
    }
  }
  return vel::join(words, " ");
}

// Only the three characters that would break the list (the "&" separator, the "=" and the escape
// sign itself) are encoded. Encoding "%" too keeps decoding unambiguous.
std::string percentEncode(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '%')
      out += "%25";
    else if (c == '&')
      out += "%26";
    else if (c == '=')
      out += "%3D";
    else
      out += c;
  }
  return out;
}

std::string percentDecode(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // Codes are compared in upper case, so "%3d" decodes too; near the end substr gives a shorter
    // text that matches nothing.
    const std::string code = vel::toUpper(value.substr(i, 3));
    const char decoded = code == "%25" ? '%' : code == "%26" ? '&' : code == "%3D" ? '=' : 0;
    if (decoded) {
      out += decoded;
      i += 2;
    } else {
      out += value[i];
    }
  }
  return out;
}

}  // namespace

Lesson learnFrom(std::string_view sentence) {
  const std::string text = statementText(sentence);
  std::vector<std::string> keys;
  for (const auto& t : splitWords(text))
    keys.push_back(wordKey(std::string_view(text).substr(t.start, t.length)));
  Split parts;
  // A question, or a statement without a copula, gives an empty Lesson, and encodeLesson then
  // writes empty values.
  if (isQuestion(text, keys) || !splitAtCopula(text, parts)) return {};
  const std::string subjectKey = subjectKeyword(parts.subject);
  const std::string complementKey = keywordOf(parts.complement);
  // With no blank, find gives npos and the whole keyword is taken.
  const auto firstComplementWord = complementKey.substr(0, complementKey.find(' '));
  // Negations teach nothing: in "Paris is not big" the complement starts with "NOT".
  if (subjectKey.empty() || complementKey.empty() || wordCount(parts.subject) > kMaxSubjectWords ||
      inList(firstComplementWord, {"NOT", "NEVER", "NO"})) {
    return {};
  }
  Lesson lesson;
  if (subjectKey == "I" && parts.copula == "AM") {
    lesson.LearnKeyword = "WHO AM I";
  } else if (subjectKey == "YOU" && parts.copula == "ARE") {
    lesson.LearnKeyword = "WHO ARE YOU";
  } else if (inList(subjectKey, {"I", "YOU", "HE", "SHE", "IT", "THEY", "WE", "THIS", "THAT", "THESE",
                                 "THOSE", "THERE", "HERE", "WHO", "WHAT", "IT'S"})) {
    return {};
  } else {
    lesson.LearnKeyword = subjectKey;
    // "The capital of France is Paris" -> LearnKeyword "CAPITAL OF FRANCE", LearnKeyword2 "PARIS".
    // "Paris is a big old city" gives no LearnKeyword2 ("BIG OLD CITY" has only two blanks, but
    // the subject alone decides the first keyword). A single stop word such as "HERE" is refused
    // as a second keyword.
    if (static_cast<size_t>(std::count(complementKey.begin(), complementKey.end(), ' ')) <
            kMaxKeyword2Words &&
        !isStopWord(complementKey)) {
      lesson.LearnKeyword2 = complementKey;
    }
  }
  // The reply is the whole statement with persons switched (keeping case), capitals mended and one
  // closing dot.
  lesson.Response1 = fixCaps(switchPersonKeepCase(text)) + ".";
  return lesson;
}

std::string encodeLesson(const Lesson& lesson) {
  // The fields are always written in this order and every key is present, even with an empty
  // value.
  return std::string(kListTag) + "LearnKeyword=" + percentEncode(lesson.LearnKeyword) +
         "&LearnKeyword2=" + percentEncode(lesson.LearnKeyword2) +
         "&Response1=" + percentEncode(lesson.Response1);
}

std::string decodeVar(std::string_view encoded, std::string_view name) {
  // The tag and the name are compared without regard to case. The first pair with a matching name
  // wins; an unknown name gives the empty text.
  if (!vel::startsWithNoCase(encoded, kListTag)) return "";
  for (const auto& pair : vel::split(encoded.substr(kListTag.size()), "&")) {
    const size_t eq = pair.find('=');
    if (eq != std::string::npos && vel::equalsNoCase(pair.substr(0, eq), name)) {
      // The value is taken after the pair's first "="; an "=" inside a value is encoded, so the
      // split cannot fall inside it.
      return percentDecode(std::string_view(pair).substr(eq + 1));
    }
  }
  return "";
}

}  // namespace brain
