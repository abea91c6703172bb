// The word table of the typo corrector, reviewed against the rules its corrections follow.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "aimbot/utilities/TypoTable.h"
#include "base/Text.h"

namespace {

using modBrain::kOrderedTypoRows;
using modBrain::kTypoTable;

// The correction of the first row with this key.
std::string correctionOf(std::string_view key) {
  // Linear scan that stops at the first row with the key, so for a key that appears twice the
  // named checks see the earlier row's correction. The "(no row)" text makes a missing key fail
  // with a readable value.
  for (const auto& row : kTypoTable)
    if (row.key == key) return std::string(row.correction);
  return "(no row)";
}

// The cast to unsigned char matters: where char is signed, a byte of 0x80 or above would be
// negative and would pass the test as ASCII.
bool isAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// The size 922 is pinned, so adding or removing a row means updating this count and the list of
// further rows below.
TEST(TypoTable, OrderedUpperCaseKeysWithoutDuplicatesThenTheFurtherRows) {
  ASSERT_EQ(kTypoTable.size(), 922u);
  for (size_t i = 0; i < kTypoTable.size(); ++i) {
    const auto& row = kTypoTable[i];
    // Every key must already be upper case and trimmed, every correction trimmed, and neither may
    // hold a doubled space; a row breaking any rule is reported by its key.
    EXPECT_EQ(vel::toUpper(row.key), row.key) << row.key;
    EXPECT_EQ(vel::trim(row.key), row.key) << row.key;
    EXPECT_EQ(vel::trim(row.correction), row.correction) << row.key;
    EXPECT_FALSE(vel::contains(row.key, "  ") || vel::contains(row.correction, "  ")) << row.key;
    // Only the first kOrderedTypoRows rows must rise, and strictly, under a byte-wise comparison,
    // so two equal neighbouring keys fail and that part holds no duplicates. The first row is
    // skipped because nothing precedes it.
    if (i > 0 && i < kOrderedTypoRows) {
      EXPECT_LT(vel::compareBinary(kTypoTable[i - 1].key, row.key), 0)
          << kTypoTable[i - 1].key << " / " << row.key;
    }
  }
  // The rows from kOrderedTypoRows to the end are exempt from the ordering. Instead they are
  // compared as an exact list, so their order and count are fixed too.
  std::vector<std::string> further;
  // Keys are copied into std::string so the vector compares directly against a braced list of
  // literals.
  for (size_t i = kOrderedTypoRows; i < kTypoTable.size(); ++i) further.emplace_back(kTypoTable[i].key);
  EXPECT_EQ(further, (std::vector<std::string>{"PRACTICE", "BECUSE", "BECASUE", "BECUASE", "BECOUSE", "HELLP",
                                               "REMEBER", "WAHT", "GONNA", "DONT", "SOO", "YOU SEEM"}));
}

TEST(TypoTable, CorrectionsAreLowerCaseAndOnlyTheBorrowedWordsCarryAccents) {
  // These are the only keys whose corrections may hold bytes of 0x80 or above; PROTOGE is a
  // misspelt key that shares PROTEGE's correction.
  const std::set<std::string> accented{"BLASE",   "CAFE",    "CLICHE", "CREME",    "DECOR",  "DEJA VU",
                                       "DETENTE", "ECLAIR",  "EMIGRE", "ENTREE",   "FACADE", "NAIVE",
                                       "PROTEGE", "PROTOGE", "SEANCE", "VIS-A-VIS"};
  std::set<std::string> found;
  for (const auto& row : kTypoTable) {
    // Each correction must equal its lower-cased form, which also requires vel::toLower to leave
    // the accented bytes as they are.
    EXPECT_EQ(vel::toLower(row.correction), row.correction) << row.key;
    // Keys are collected rather than checked one by one, so the final comparison reports both an
    // unexpected accented row and a listed key that lost its accent.
    if (!isAscii(row.correction)) found.emplace(row.key);
  }
  EXPECT_EQ(found, accented);
}

TEST(TypoTable, ARepeatedKeyKeepsItsCorrection) {
  std::map<std::string_view, std::string_view> first;
  for (const auto& row : kTypoTable) {
    // emplace keeps the value already stored for a key and returns false with an iterator to it.
    // Every later row with the same key is therefore compared against the first row's correction,
    // so duplicates are allowed only when they agree.
    const auto [at, added] = first.emplace(row.key, row.correction);
    if (!added) {
      EXPECT_EQ(at->second, row.correction) << row.key;
    }
  }
}

TEST(TypoTable, ContractionsGetTheirApostrophe) {
  for (const auto& row : kTypoTable) {
    // Rows without a semicolon are skipped. A semicolon in a key stands where an apostrophe
    // belongs, so "THEY;R" must become "they're": no semicolon left and an apostrophe gained.
    if (!vel::contains(row.key, ";")) continue;
    EXPECT_FALSE(vel::contains(row.correction, ";")) << row.key;
    EXPECT_TRUE(vel::contains(row.correction, "'")) << row.key;
  }
}

// Keys may span words, such as "COULD OF BEEN", or split one wrongly, as in "ANDT HE". A
// correction may add a word ("ABOUTA" to "about a") or only lower the case ("I" to "i").
// "PRACTICE" to "practise" goes against the American spellings elsewhere, which is why it sits
// among the rows the rules do not give.
TEST(TypoTable, TheNamedCorrections) {
  struct Case {
    const char* key;
    const char* correction;
  };
  // Accented strings are split into adjacent literals wherever the next letter is a hex digit:
  // "d\xe9cor" would read \xe9c as one escape of three hex digits, too large for a char. "caf\xe9"
  // needs no split because the escape ends the literal, and neither does "cr\xe8me" because m is
  // not a hex digit.
  const Case cases[] = {// Words run together or split one letter out of place.
                        {"ABOUTA", "about a"},
                        {"ACCORDINGTO", "according to"},
                        {"ANDT HE", "and the"},
                        {"ANDTEH", "and the"},
                        {"DOE SNOT", "does not"},
                        {"WA SNOT", "was not"},
                        {"UNITEDSTATES", "united states"},
                        // Contractions.
                        {"DON;T", "don't"},
                        {"DONT", "don't"},
                        {"DO'NT", "don't"},
                        {"COMPANY;S", "company's"},
                        {"I;D", "i'd"},
                        {"I;LL", "i'll"},
                        // Misspelt words, in American usage.
                        {"ABBOUT", "about"},
                        {"ACCOMODATE", "accommodate"},
                        {"RECIEVE", "receive"},
                        {"DEFINATELY", "definitely"},
                        {"DOCUMNETS", "documents"},
                        {"DEVELLOPED", "developed"},
                        {"ORGINIZATION", "organization"},
                        {"RECONIZE", "recognize"},
                        {"RUMERS", "rumors"},
                        {"JUGMENT", "judgment"},
                        {"LISENSE", "license"},
                        // Rows that the rules do not give.
                        {"I", "i"},
                        {"PRACTICE", "practise"},
                        {"BLASE", "blas\xe9"},
                        {"CAFE", "caf\xe9"},
                        {"CLICHE", "clich\xe9"},
                        {"CREME", "cr\xe8me"},
                        {"DECOR",
                         "d\xe9"
                         "cor"},
                        {"DEJA VU", "d\xe9j\xe0 vu"},
                        {"DETENTE", "d\xe9tente"},
                        {"ECLAIR",
                         "\xe9"
                         "clair"},
                        {"EMIGRE", "\xe9migr\xe9"},
                        {"ENTREE",
                         "entr\xe9"
                         "e"},
                        {"FACADE",
                         "fa\xe7"
                         "ade"},
                        {"NAIVE", "na\xefve"},
                        {"PROTEGE", "prot\xe9g\xe9"},
                        {"PROTOGE", "prot\xe9g\xe9"},
                        {"SEANCE",
                         "s\xe9"
                         "ance"},
                        {"VIS-A-VIS", "vis-\xe0-vis"},
                        {"HTP:", "http:"},
                        {"HTTPL", "http:"},
                        {"HTTP:\\\\", "http://"},
                        {"I SNOT", "is not"},
                        {"IT SNOT", "it's not"},
                        {"IT' SNOT", "it's not"},
                        {"IITS THE", "it's the"},
                        {"ITS THE", "it's the"},
                        {"ITS A", "it's a"},
                        {"DON'T NO", "don't know"},
                        {"CAN'T OF BEEN", "can't have been"},
                        {"COULD OF BEEN", "could have been"},
                        {"COULD OF HAD", "could have had"},
                        {"MAY OF BEEN", "may have been"},
                        {"MAY OF HAD", "may have had"},
                        {"MIGHT OF BEEN", "might have been"},
                        {"MIGHT OF HAD", "might have had"},
                        {"MUST OF BEEN", "must have been"},
                        {"MUST OF HAD", "must have had"},
                        {"SHOULD OF BEEN", "should have been"},
                        {"SHOULD OF HAD", "should have had"},
                        {"WILL OF BEEN", "will have been"},
                        {"WILL OF HAD", "will have had"},
                        {"WOULD OF BEEN", "would have been"},
                        {"WOULD OF HAD", "would have had"},
                        {"THEIR ARE", "there are"},
                        {"THEY'RE ARE", "there are"},
                        {"THEIR IS", "there is"},
                        {"THEY'RE IS", "there is"},
                        {"THERE'S IS", "theirs is"},
                        {"LET'S HIM", "lets him"},
                        {"LET'S IT", "lets it"},
                        {"YOU'RE OWN", "your own"},
                        {"YOUR A", "you're a"},
                        {"YOUR AN", "you're an"},
                        {"YOUR HER", "you're her"},
                        {"YOUR HERE", "you're here"},
                        {"YOUR HIS", "you're his"},
                        {"YOUR MY", "you're my"},
                        {"YOUR THE", "you're the"},
                        {"YOUR THEIR", "you're their"},
                        {"YOUR YOUR", "you're your"},
                        {"YOU SEEM", "you are"},
                        {"GONNA", "going to"},
                        {"ALOT", "a lot"},
                        {"THEMSELF", "themselves"},
                        {"THEMSELFS", "themselves"},
                        {"DIDINT", "didn't"},
                        {"SHOULDENT", "shouldn't"},
                        {"THEY;L", "they'll"},
                        {"THEY;R", "they're"},
                        {"THEY;V", "they've"},
                        {"CONSIDERIT", "considerate"},
                        {"CONSIDERITE", "considerate"},
                        {"COMPOSATE", "composite"},
                        {"OPPOSIBLE", "opposable"},
                        {"OXIDENT", "oxidant"},
                        {"SERCUMSTANCES", "circumstances"},
                        {"AMERIA", "america"},
                        {"WINDOES", "windows"},
                        {"DOESE", "does"},
                        {"UNTILLL", "until"},
                        {"SOO", "so"},
                        {"IDENTOFY", "identify"},
                        {"INTERUM", "interim"},
                        {"TERMOIL", "turmoil"},
                        // Keys of up to four characters.
                        {"ACN", "can"},
                        {"ADN", "and"},
                        {"AHVE", "have"},
                        {"AMDE", "made"},
                        {"AMKE", "make"},
                        {"ANBD", "and"},
                        {"AWYA", "away"},
                        {"AYWA", "away"},
                        {"BAKC", "back"},
                        {"BCAK", "back"},
                        {"BOXS", "boxes"},
                        {"BVE", "be"},
                        {"CNA", "can"},
                        {"CPOY", "copy"},
                        {"CXAN", "can"},
                        {"EFEL", "feel"},
                        {"EHR", "her"},
                        {"ESLE", "else"},
                        {"EYT", "yet"},
                        {"FIDN", "find"},
                        {"FRMO", "from"},
                        {"FWE", "few"},
                        {"GRWO", "grow"},
                        {"HAEV", "have"},
                        {"HDA", "had"},
                        {"HGE", "he"},
                        {"HLEP", "help"},
                        {"HSA", "has"},
                        {"HSI", "his"},
                        {"HTE", "the"},
                        {"HTEY", "they"},
                        {"HTIS", "this"},
                        {"HVAE", "have"},
                        {"IDAE", "idea"},
                        {"IHS", "his"},
                        {"IWLL", "will"},
                        {"IWTH", "with"},
                        {"JSUT", "just"},
                        {"KNWO", "know"},
                        {"KONW", "know"},
                        {"LIEK", "like"},
                        {"LIEV", "live"},
                        {"LOEV", "love"},
                        {"MKAE", "make"},
                        {"MROE", "more"},
                        {"MYU", "my"},
                        {"NKOW", "know"},
                        {"NVER", "never"},
                        {"NWE", "new"},
                        {"NWO", "now"},
                        {"OCUR", "occur"},
                        {"OMRE", "more"},
                        {"ONYL", "only"},
                        {"OTU", "out"},
                        {"OWRK", "work"},
                        {"SEH", "she"},
                        {"SMAE", "same"},
                        {"SMOE", "some"},
                        {"SOEM", "some"},
                        {"SOHW", "show"},
                        {"STPO", "stop"},
                        {"TAHN", "than"},
                        {"TAHT", "that"},
                        {"TATH", "that"},
                        {"TEH", "the"},
                        {"TEHY", "they"},
                        {"TGHE", "the"},
                        {"THGE", "the"},
                        {"THNA", "than"},
                        {"THNE", "then"},
                        {"THSI", "this"},
                        {"THTA", "that"},
                        {"TIHS", "this"},
                        {"TJE", "the"},
                        {"TJHE", "the"},
                        {"TKAE", "take"},
                        {"TTHE", "the"},
                        {"TYHE", "the"},
                        {"VEYR", "very"},
                        {"VREY", "very"},
                        {"WAHT", "what"},
                        {"WATN", "want"},
                        {"WEHN", "when"},
                        {"WHIC", "which"},
                        {"WHTA", "what"},
                        {"WIEF", "wife"},
                        {"WIHT", "with"},
                        {"WNAT", "want"},
                        {"WOH", "who"},
                        {"WOKR", "work"},
                        {"WROD", "word"},
                        {"WTIH", "with"},
                        {"WYA", "way"},
                        {"YERA", "year"},
                        {"YOIU", "you"},
                        {"YTOU", "you"},
                        {"YUO", "you"},
                        {"YUOR", "your"}};
  // EXPECT_EQ does not stop the loop, so every case is checked after a failure, and the streamed
  // key names each wrong row.
  for (const Case& c : cases) EXPECT_EQ(correctionOf(c.key), c.correction) << c.key;
}

}  // namespace
