// Exchange of first and second person, word by word with a little grammar for "you".
#include "platform/brain/PersonSwitch.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/Text.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

bool inList(std::string_view word, std::initializer_list<std::string_view> list) {
  return std::find(list.begin(), list.end(), word) != list.end();
}

// Words after which "you" is the subject: auxiliaries that open a question ("do you", "can you").
bool isAuxiliary(std::string_view w) {
  return inList(w, {"ARE", "AREN'T", "WERE",   "WEREN'T", "WILL",     "WON'T",   "WOULD",  "WOULDN'T",
                    "CAN", "CAN'T",  "CANNOT", "COULD",   "COULDN'T", "SHALL",   "SHOULD", "SHOULDN'T",
                    "MAY", "MIGHT",  "MUST",   "MUSTN'T", "HAVE",     "HAVEN'T", "HAD",    "HADN'T",
                    "DO",  "DON'T",  "DID",    "DIDN'T",  "DOES",     "DOESN'T"});
}

// Words that, following "you", show it is the subject ("you are", "you can").
bool isVerbAfterSubject(std::string_view w) {
  return w != "DOES" && w != "DOESN'T" && isAuxiliary(w);
}

// Prepositions and verbs that take "you" as their object ("with you", "tell you").
bool takesObject(std::string_view w) {
  return inList(
      w, {"ABOUT",   "ABOVE",  "ACROSS", "AFTER",  "AGAINST", "ALONG",   "AMONG",  "AROUND",  "AT",
          "BEFORE",  "BEHIND", "BELOW",  "BESIDE", "BESIDES", "BETWEEN", "BEYOND", "BY",      "DESPITE",
          "EXCEPT",  "FOR",    "FROM",   "INTO",   "LIKE",    "NEAR",    "OF",     "OFF",     "ON",
          "ONTO",    "OVER",   "PAST",   "THAN",   "THROUGH", "TO",      "TOWARD", "TOWARDS", "UNDER",
          "UNLIKE",  "UPON",   "WITH",   "WITHIN", "WITHOUT", "LET",     "MAKE",   "MAKES",   "MADE",
          "SAW",     "SEE",    "SEES",   "HEAR",   "HEARD",   "HELP",    "HELPS",  "HELPED",  "WATCH",
          "WATCHED", "WANT",   "WANTS",  "WANTED", "NEED",    "NEEDS",   "NEEDED", "TELL",    "TELLS",
          "TOLD",    "ASK",    "ASKS",   "ASKED",  "GIVE",    "GIVES",   "GAVE",   "SEND",    "SENT",
          "SHOW",    "SHOWED", "CALL",   "CALLED", "THANK",   "LOVE",    "LOVES",  "LOVED",   "LIKES",
          "LIKED",   "HATE",   "HATES",  "HATED",  "MISS",    "MISSED",  "TRUST",  "MEET",    "MET",
          "KISS",    "HUG",    "BOTHER", "REMIND", "TEACH",   "TAUGHT",  "PAY",    "PAID"});
}

// Words that open a clause in which "you" is the subject ("because you", "when you").
bool opensClause(std::string_view w) {
  return inList(w, {"BECAUSE", "IF",    "WHEN",  "WHENEVER", "WHILE",   "THAT",  "THEN", "UNLESS", "ALTHOUGH",
                    "THOUGH",  "SINCE", "UNTIL", "WHETHER",  "WHERE",   "WHY",   "HOW",  "WHAT",   "WHO",
                    "ONCE",    "SO",    "THINK", "KNOW",     "BELIEVE", "GUESS", "HOPE", "SAY",    "SAID",
                    "FEEL",    "WISH",  "BET",   "SUPPOSE",  "MEAN",    "SURE",  "GLAD", "AFRAID"});
}

// Words that, following "you", show it is not the start of a new clause ("I know you well").
bool closesObject(std::string_view w) {
  return inList(
      w, {"WELL",  "TOO",      "ALSO",      "BETTER",  "VERY",  "NOW",  "THEN",  "ALREADY", "ALL", "BOTH",
          "TODAY", "TOMORROW", "YESTERDAY", "TONIGHT", "AGAIN", "HERE", "THERE", "AND",     "OR",  "BUT",
          "SO",    "FROM",     "AT",        "IN",      "ON",    "WITH", "FOR",   "TO",      "AS",  "ANYMORE",
          "MORE",  "MUCH",     "ANYWAY",    "PLEASE",  "BACK",  "SOON", "LATER"});
}

struct Word {
  std::string key;    // upper case, straight apostrophe
  bool joinedToPrev;  // nothing but blanks between it and the word before
  bool inAddress;     // part of an e-mail or web address ("me@example.org", "www.my-site.com")
};

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether a run of text without blanks is an e-mail or web address: it holds an "@" (or the "<AT>"
// it travels as) or a "://", or its first word begins with "www." (brackets and quotes before it,
// "(www.my-site.com)", are no part of it). A full stop without a blank after it ("you.Then")
// makes no address.
bool isAddress(std::string_view run) {
  const std::string upper = vel::toUpper(run);
  if (upper.find('@') != std::string::npos || upper.find("<AT>") != std::string::npos ||
      upper.find("://") != std::string::npos)
    return true;
  const size_t word =
      std::find_if(upper.begin(), upper.end(), [](char c) { return isLetter(c) || isDigit(c); }) -
      upper.begin();
  return std::string_view(upper).substr(word).starts_with("WWW.");
}

// For each word, whether the run of text without blanks that holds it is an address; each run is
// looked at once, however many words it holds.
template <typename Tokens>
std::vector<bool> wordsInAddresses(std::string_view text, const Tokens& tokens) {
  std::vector<bool> flags;
  flags.reserve(tokens.size());
  size_t runEnd = 0;
  bool address = false;
  for (const auto& t : tokens) {
    if (t.start >= runEnd) {
      size_t from = t.start;
      while (from > 0 && !isBlank(text[from - 1])) --from;
      runEnd = t.start;
      while (runEnd < text.size() && !isBlank(text[runEnd])) ++runEnd;
      address = isAddress(text.substr(from, runEnd - from));
    }
    flags.push_back(address);
  }
  return flags;
}

class Switcher {
 public:
  Switcher(std::string_view text, bool keepCase)
      : m_text(text), m_keepCase(keepCase), m_tokens(splitWords(text)) {
    const std::vector<bool> inAddress = wordsInAddresses(text, m_tokens);
    for (size_t i = 0; i < m_tokens.size(); ++i) {
      const auto& t = m_tokens[i];
      m_words.push_back(
          {wordKey(text.substr(t.start, t.length)), i > 0 && onlyBlanksBefore(i), inAddress[i]});
    }
    for (size_t i = 0; i < m_words.size(); ++i) m_youIsSubject.push_back(youIsSubject(i));
  }

  std::string run() const {
    std::string out;
    size_t pos = 0;
    for (size_t i = 0; i < m_tokens.size(); ++i) {
      out += cased(m_text.substr(pos, m_tokens[i].start - pos));
      const auto original = m_text.substr(m_tokens[i].start, m_tokens[i].length);
      const auto swapped = swap(i);
      out += swapped ? withCaseOf(*swapped, i) : cased(original);
      pos = m_tokens[i].start + m_tokens[i].length;
    }
    out += cased(m_text.substr(pos));
    return out;
  }

 private:
  std::string cased(std::string_view text) const {
    return m_keepCase ? std::string(text) : vel::toUpper(text);
  }
  // The upper-case replacement written in the letter case of word i. "I" and its contractions
  // always carry a capital, so for them the position decides: capital at a sentence start only.
  std::string withCaseOf(const std::string& replacement, size_t i) const {
    if (!m_keepCase) return replacement;
    const auto original = m_text.substr(m_tokens[i].start, m_tokens[i].length);
    size_t letters = 0;
    bool anyLower = false;
    for (char c : original) {
      letters += isLetter(c) ? 1 : 0;
      anyLower = anyLower || vel::upperChar(c) != c;
    }
    if (letters > 1 && !anyLower) return replacement;
    std::string out = vel::toLower(replacement);
    const bool pronounI = m_words[i].key == "I" || m_words[i].key.rfind("I'", 0) == 0;
    const bool capital =
        pronounI ? startsSentence(i)
                 : vel::upperChar(original[0]) == original[0] && vel::lowerChar(original[0]) != original[0];
    if (capital || out == "i" || out.rfind("i'", 0) == 0) out[0] = vel::upperChar(out[0]);
    return out;
  }
  bool startsSentence(size_t i) const {
    size_t p = m_tokens[i].start;
    while (p > 0 && (m_text[p - 1] == ' ' || m_text[p - 1] == '\t' || m_text[p - 1] == '"')) --p;
    return p == 0 || m_text[p - 1] == '.' || m_text[p - 1] == '!' || m_text[p - 1] == '?' ||
           m_text[p - 1] == '\n' || m_text[p - 1] == '\r';
  }
  bool onlyBlanksBefore(size_t i) const {
    const size_t from = m_tokens[i - 1].start + m_tokens[i - 1].length;
    const auto gap = m_text.substr(from, m_tokens[i].start - from);
    return std::all_of(gap.begin(), gap.end(), [](char c) { return c == ' ' || c == '\t'; });
  }
  std::string_view prev(size_t i) const {
    return i > 0 && m_words[i].joinedToPrev ? std::string_view(m_words[i - 1].key) : "";
  }
  std::string_view next(size_t i) const {
    return i + 1 < m_words.size() && m_words[i + 1].joinedToPrev ? std::string_view(m_words[i + 1].key) : "";
  }

  bool youIsSubject(size_t i) const {
    if (m_words[i].key != "YOU") return false;
    const auto before = prev(i), after = next(i);
    if (isVerbAfterSubject(after)) return true;
    if (takesObject(before)) return false;
    if (before.empty() || isAuxiliary(before)) return true;
    if (inList(before, {"AND", "OR", "BUT"})) return !after.empty() && !closesObject(after);
    return opensClause(before) && !after.empty() && !closesObject(after);
  }
  // True when word j is "you" as a subject or "I", so a neighbouring verb must agree.
  bool neighbourIs(size_t i, std::string_view who) const {
    auto matches = [&](size_t j) { return who == "I" ? m_words[j].key == "I" : m_youIsSubject[j]; };
    return (!prev(i).empty() && matches(i - 1)) || (!next(i).empty() && matches(i + 1));
  }

  std::optional<std::string> swap(size_t i) const {
    // An address is a name: "me@example.org" stays as it is.
    if (m_words[i].inAddress) return std::nullopt;
    const std::string& w = m_words[i].key;
    static const std::array<std::pair<std::string_view, std::string_view>, 16> kFixed = {
        {{"I", "YOU"},
         {"ME", "YOU"},
         {"MY", "YOUR"},
         {"MINE", "YOURS"},
         {"MYSELF", "YOURSELF"},
         {"I'M", "YOU'RE"},
         {"I'VE", "YOU'VE"},
         {"I'LL", "YOU'LL"},
         {"I'D", "YOU'D"},
         {"YOUR", "MY"},
         {"YOURS", "MINE"},
         {"YOURSELF", "MYSELF"},
         {"YOU'RE", "I'M"},
         {"YOU'VE", "I'VE"},
         {"YOU'LL", "I'LL"},
         {"YOU'D", "I'D"}}};
    for (const auto& [from, to] : kFixed) {
      if (w == from) return std::string(to);
    }
    if (w == "YOU") return m_youIsSubject[i] ? "I" : "ME";
    if (w == "AM" && neighbourIs(i, "I")) return "ARE";
    if (w == "WAS" && neighbourIs(i, "I")) return "WERE";
    if (w == "WASN'T" && neighbourIs(i, "I")) return "WEREN'T";
    if (w == "ARE" && neighbourIs(i, "YOU")) return "AM";
    if (w == "WERE" && neighbourIs(i, "YOU")) return "WAS";
    if (w == "WEREN'T" && neighbourIs(i, "YOU")) return "WASN'T";
    if (w == "AREN'T" && i > 0 && !prev(i).empty() && m_youIsSubject[i - 1]) return "AM NOT";
    return std::nullopt;
  }

  std::string_view m_text;
  bool m_keepCase;
  std::vector<WordToken> m_tokens;
  std::vector<Word> m_words;
  std::vector<bool> m_youIsSubject;
};

}  // namespace

std::string switchPerson(std::string_view text) {
  return Switcher(text, false).run();
}

std::string switchPersonKeepCase(std::string_view text) {
  return Switcher(text, true).run();
}

}  // namespace brain
