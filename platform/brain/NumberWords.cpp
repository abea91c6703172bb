// Reading English number words.
#include "platform/brain/NumberWords.h"

#include <array>
#include <vector>

#include "base/Text.h"
#include "platform/brain/Words.h"

namespace brain {
namespace {

// Article and And tokens are handled by readNumberPhrase itself; PhraseReader::take refuses them.
// Digits is a run of decimal digits.
enum class Kind { Unit, Teen, Tens, Hundred, Scale, Digits, Article, And };

struct Token {
  Kind kind;
  int64_t value;
  bool ordinal;  // ends the phrase
  // Offset in the text just after this token; it becomes NumberPhrase::end.
  size_t end;
};

struct Entry {
  std::string_view word;
  Kind kind;
  int64_t value;
  bool ordinal;
};

// Every number word, cardinal and ordinal, with the common misspellings "fourty", "nineth" and
// "twelvth".
constexpr std::array kWords = {
    Entry{"ZERO", Kind::Unit, 0, false},
    Entry{"ONE", Kind::Unit, 1, false},
    Entry{"TWO", Kind::Unit, 2, false},
    Entry{"THREE", Kind::Unit, 3, false},
    Entry{"FOUR", Kind::Unit, 4, false},
    Entry{"FIVE", Kind::Unit, 5, false},
    Entry{"SIX", Kind::Unit, 6, false},
    Entry{"SEVEN", Kind::Unit, 7, false},
    Entry{"EIGHT", Kind::Unit, 8, false},
    Entry{"NINE", Kind::Unit, 9, false},
    Entry{"FIRST", Kind::Unit, 1, true},
    Entry{"SECOND", Kind::Unit, 2, true},
    Entry{"THIRD", Kind::Unit, 3, true},
    Entry{"FOURTH", Kind::Unit, 4, true},
    Entry{"FIFTH", Kind::Unit, 5, true},
    Entry{"SIXTH", Kind::Unit, 6, true},
    Entry{"SEVENTH", Kind::Unit, 7, true},
    Entry{"EIGHTH", Kind::Unit, 8, true},
    Entry{"NINTH", Kind::Unit, 9, true},
    Entry{"NINETH", Kind::Unit, 9, true},
    Entry{"TEN", Kind::Teen, 10, false},
    Entry{"ELEVEN", Kind::Teen, 11, false},
    Entry{"TWELVE", Kind::Teen, 12, false},
    Entry{"THIRTEEN", Kind::Teen, 13, false},
    Entry{"FOURTEEN", Kind::Teen, 14, false},
    Entry{"FIFTEEN", Kind::Teen, 15, false},
    Entry{"SIXTEEN", Kind::Teen, 16, false},
    Entry{"SEVENTEEN", Kind::Teen, 17, false},
    Entry{"EIGHTEEN", Kind::Teen, 18, false},
    Entry{"NINETEEN", Kind::Teen, 19, false},
    Entry{"TENTH", Kind::Teen, 10, true},
    Entry{"ELEVENTH", Kind::Teen, 11, true},
    Entry{"TWELFTH", Kind::Teen, 12, true},
    Entry{"TWELVTH", Kind::Teen, 12, true},
    Entry{"THIRTEENTH", Kind::Teen, 13, true},
    Entry{"FOURTEENTH", Kind::Teen, 14, true},
    Entry{"FIFTEENTH", Kind::Teen, 15, true},
    Entry{"SIXTEENTH", Kind::Teen, 16, true},
    Entry{"SEVENTEENTH", Kind::Teen, 17, true},
    Entry{"EIGHTEENTH", Kind::Teen, 18, true},
    Entry{"NINETEENTH", Kind::Teen, 19, true},
    Entry{"TWENTY", Kind::Tens, 20, false},
    Entry{"THIRTY", Kind::Tens, 30, false},
    Entry{"FORTY", Kind::Tens, 40, false},
    Entry{"FOURTY", Kind::Tens, 40, false},
    Entry{"FIFTY", Kind::Tens, 50, false},
    Entry{"SIXTY", Kind::Tens, 60, false},
    Entry{"SEVENTY", Kind::Tens, 70, false},
    Entry{"EIGHTY", Kind::Tens, 80, false},
    Entry{"NINETY", Kind::Tens, 90, false},
    Entry{"TWENTIETH", Kind::Tens, 20, true},
    Entry{"THIRTIETH", Kind::Tens, 30, true},
    Entry{"FORTIETH", Kind::Tens, 40, true},
    Entry{"FOURTIETH", Kind::Tens, 40, true},
    Entry{"FIFTIETH", Kind::Tens, 50, true},
    Entry{"SIXTIETH", Kind::Tens, 60, true},
    Entry{"SEVENTIETH", Kind::Tens, 70, true},
    Entry{"EIGHTIETH", Kind::Tens, 80, true},
    Entry{"NINETIETH", Kind::Tens, 90, true},
    Entry{"HUNDRED", Kind::Hundred, 100, false},
    Entry{"HUNDREDTH", Kind::Hundred, 100, true},
    Entry{"THOUSAND", Kind::Scale, 1000, false},
    Entry{"THOUSANDTH", Kind::Scale, 1000, true},
    Entry{"MILLION", Kind::Scale, 1000000, false},
    Entry{"MILLIONTH", Kind::Scale, 1000000, true},
    Entry{"A", Kind::Article, 1, false},
    Entry{"AN", Kind::Article, 1, false},
    Entry{"AND", Kind::And, 0, false},
};

// Reading stops once the value passes this, so numbers stay within nine digits.
constexpr int64_t kMaxDigits = 999999999;

// Splits the text into number tokens; letters and digits joined together ("forty5") are two
// tokens. Stops at the first word that is no number word.
std::vector<Token> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  for (const auto& w : splitWords(text)) {
    size_t i = w.start;
    const size_t end = w.start + w.length;
    while (i < end) {
      if (isApostrophe(text[i])) return tokens;  // "5's", "o'clock"
      size_t j = i;
      const bool digits = isDigit(text[i]);
      while (j < end && (isDigit(text[j]) == digits) && !isApostrophe(text[j])) ++j;
      const auto piece = text.substr(i, j - i);
      if (digits) {
        // A run of more than nine digits ends the tokens there.
        if (piece.size() > 9) return tokens;
        tokens.push_back({Kind::Digits, static_cast<int64_t>(vel::numberValue(piece)), false, j});
      } else {
        const std::string key = wordKey(piece);
        const Entry* found = nullptr;
        for (const auto& e : kWords) {
          if (e.word == key) found = &e;
        }
        // A word piece that stops before its word ends, and not at a digit, stopped at an
        // apostrophe: "one's" gives no token.
        if (!found || (j != end && !isDigit(text[j]))) return tokens;  // "o'clock": no number
        tokens.push_back({found->kind, found->value, found->ordinal, j});
      }
      i = j;
    }
  }
  return tokens;
}

// Adds tokens to the number while the grammar allows it.
class PhraseReader {
 public:
  // Takes one token; false when it cannot continue the number.
  bool take(const Token& t) {
    switch (t.kind) {
      case Kind::Unit:
        // A unit starts the part below a hundred, or follows a round tens word: "twenty one" gives
        // 21, while in "twenty one two" the "two" is refused and 21 stays.
        return addSmall(t, m_below == 0 || roundTens());
      case Kind::Teen:
      case Kind::Tens:
        // Teens and tens only start that part, and never after a digit group or "zero" that left
        // it at 0.
        return addSmall(t, m_below == 0 && m_belowKind != Kind::Unit);
      case Kind::Digits:
        // Digits start a new group ("2 million") or add a single digit to a round tens word
        // ("forty5" gives 45); they then count as a unit.
        return addSmall(t, freshGroup() || (t.value <= 9 && roundTens()));
      case Kind::Hundred:
        return addHundred(t);
      case Kind::Scale:
        return addScale(t);
      default:
        return false;
    }
  }
  bool any() const { return m_any; }
  int64_t value() const { return m_total + m_group + m_below; }

 private:
  bool freshGroup() const { return m_group == 0 && m_below == 0 && m_belowKind == Kind::And; }
  bool roundTens() const { return m_belowKind == Kind::Tens && m_below % 10 == 0; }
  bool addSmall(const Token& t, bool allowed) {
    // After "a" or "an" only "hundred" or a scale word may come, so "a five" reads nothing.
    if (!allowed || m_article) return false;
    m_below += t.value;
    m_belowKind = t.kind == Kind::Digits ? Kind::Unit : t.kind;
    m_any = true;
    return true;
  }
  bool addHundred(const Token&) {
    // One "hundred" per group, after at most 99: "three hundred" gives 300, "hundred" alone 100,
    // and in "five hundred hundred" the second is refused.
    if (m_group != 0 || m_below > 99) return false;
    m_group = (m_below == 0 ? 1 : m_below) * 100;
    resetBelow();
    return true;
  }
  bool addScale(const Token& t) {
    const int64_t group = m_group + m_below;
    // Each scale must be smaller than the one before it and have a group ahead of it. A first
    // scale with no group counts once: "thousand" gives 1000. "three hundred twenty one thousand
    // five" gives 321000 here, then 321005.
    if (m_lastScale != 0 && (t.value >= m_lastScale || group == 0)) return false;
    m_total += (group == 0 ? 1 : group) * t.value;
    m_lastScale = t.value;
    m_group = 0;
    resetBelow();
    return true;
  }
  // Called after hundred and scale words: the part below a hundred starts over and the article has
  // been used.
  void resetBelow() {
    m_below = 0;
    m_belowKind = Kind::And;
    m_any = true;
    m_article = false;
  }

 public:
  // Public so that readNumberPhrase can set it when the first token is "a" or "an".
  bool m_article = false;  // "a" or "an" seen, waiting for a scale word

 private:
  int64_t m_total = 0, m_group = 0, m_below = 0, m_lastScale = 0;
  Kind m_belowKind = Kind::And;
  bool m_any = false;
};

}  // namespace

std::optional<NumberPhrase> readNumberPhrase(std::string_view text) {
  const auto tokens = tokenize(text);
  PhraseReader reader;
  std::optional<NumberPhrase> best;
  // `best` is renewed after every accepted token, so the result is the longest readable beginning.
  // An "and" is skipped but never moves `end`, and "a" counts only as the first token.
  for (size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Kind::Article) {
      if (i != 0) break;
      reader.m_article = true;
      continue;
    }
    if (t.kind == Kind::And) {
      if (!reader.any()) break;
      continue;
    }
    if (!reader.take(t)) break;
    best = NumberPhrase{reader.value(), t.end};
    const bool zero = t.kind == Kind::Unit && t.value == 0;
    // An ordinal or "zero" ends the number ("zero one" gives 0), as does passing kMaxDigits.
    if (t.ordinal || zero || reader.value() > kMaxDigits) break;
  }
  return best;
}

std::string wordsToNumber(std::string_view text) {
  const auto phrase = readNumberPhrase(text);
  if (!phrase) return std::string(text);
  // The rest keeps its leading blank: "three days" gives "3" + " days".
  return std::to_string(phrase->value) + std::string(text.substr(phrase->end));
}

}  // namespace brain
