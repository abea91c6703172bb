// The dictionary object: look-ups laid out as WordNet's own browser prints them, and rewording.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/brain/WordNet.h"

namespace {

bool browserInstalled() {
  // The shell check runs once per process; the static keeps its result for both comparison tests.
  static const bool installed = std::system("command -v wn >/dev/null 2>&1") == 0;
  return installed;
}

// What the browser `wn` prints for the arguments.
std::string browserOutput(const std::string& args) {
  // The query is appended unquoted, so the shell splits it into word and switches exactly as for
  // the browser. stderr is discarded, and pclose closes the pipe as the deleter. A failed popen
  // yields empty text.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("wn " + args + " 2>/dev/null").c_str(), "r"), ::pclose);
  std::string out;
  if (!pipe) return out;
  std::array<char, 4096> chunk;
  // Reads 4096-byte chunks until fread returns 0, at end of output or on a read error.
  for (size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) > 0;)
    out.append(chunk.data(), n);
  return out;
}

// Every switch of the dictionary window that the browser knows, in one query per word (the
// browser prints the searches one after the other, as GetWN does).
TEST(WordNetGetWN, MatchesTheBrowserForTheDictionaryWindowsQueries) {
  // Without the browser there is nothing to compare against, so the test is skipped rather than
  // failed.
  if (!browserInstalled()) GTEST_SKIP() << "wn is not installed";
  const char* words[] = {"dog",  "run",  "happy",     "quickly", "car",
                         "good", "dogs", "ice_cream", "geese",   "Tree"};
  const std::string options =
      " -over -synsn -synsv -synsa -synsr -meron -hypen -hypev -hypon -hypov -antsn -antsv"
      " -antsa -antsr -coorn -coorv";
  brain::WordNet wn;
  for (const char* w : words) {
    // Each word goes with all sixteen switches at once, and GetWN must print every search in the
    // browser's order and layout for byte-exact equality. The words include a plural, an irregular
    // plural, a capitalised word and an underscore compound.
    const std::string args = w + options;
    EXPECT_EQ(wn.GetWN(args), browserOutput(args)) << args;
  }
}

TEST(WordNetGetWN, MatchesTheBrowserForOtherSearches) {
  const char* queries[] = {"car -partn",  "wheel -holon", "snore -entav",      "kill -causv", "atomic -perta",
                           "size -attrn", "run -framv",   "dog -famln",        "run -simsv",  "car -hmern",
                           "dog -treen",  "run -deriv",   "dog -synsn -antsa", "lay -synsv",  "axes -over"};
  // The query list is built before the skip check; nothing uses it when the test skips.
  if (!browserInstalled()) GTEST_SKIP() << "wn is not installed";
  brain::WordNet wn;
  for (const char* q : queries) EXPECT_EQ(wn.GetWN(q), browserOutput(q)) << q;
  // GetWN takes the apostrophe as it is, while the shell needs quotes to pass the same word to the
  // browser.
  EXPECT_EQ(wn.GetWN("o'clock -over"), browserOutput("\"o'clock\" -over"));
}

TEST(WordNetGetWN, GivesEmptyTextForWhatTheDatabaseCannotAnswer) {
  brain::WordNet wn;
  // Empty text is the answer for a search the word has nothing for, a word without a switch, an
  // empty or blank word, an unknown word and an unknown switch.
  const char* queries[] = {"dog -hypea", "dog -merov", "dog -coorr",       "dog",
                           "",           "  -over",    "xyzzyplugh -over", "dog -nonsense"};
  for (const char* q : queries) EXPECT_EQ(wn.GetWN(q), "") << q;
}

TEST(WordNetGetWN, ReadsTheWordAsTheDictionaryWindowSendsIt) {
  brain::WordNet wn;
  // Underscore and blank name the same compound and case is ignored; the answer shows the
  // underscore form. A 300-letter word gives empty text, not an error.
  const std::string answer = wn.GetWN("ice_cream -synsn");
  EXPECT_NE(answer.find("of noun ice_cream"), std::string::npos);
  EXPECT_EQ(wn.GetWN("ice cream -synsn"), answer);
  EXPECT_EQ(wn.GetWN("ICE_CREAM -synsn"), answer);
  EXPECT_EQ(wn.GetWN(std::string(300, 'a') + " -over"), "");
}

}  // namespace

namespace {

struct Case {
  const char* in;
  const char* out;
};

TEST(WordNetRewordSentence, ReplacesWordsByCommonSynonyms) {
  // Common words take a more frequent synonym with the first letter's case kept, and all capitals
  // stay all capitals. An article before a replaced word adjusts ("a car" to "an automobile"),
  // plurals keep their s, and punctuation stays attached.
  const Case cases[] = {
      {"I want to buy a big car for my family.", "I desire to purchase a large automobile for my household."},
      {"Cars are fast; houses are expensive.", "Automobiles are fast; houses are expensive."},
      {"She began to understand the problem quickly.", "She began to understand the problem rapidly."},
      {"BUY A CAR", "PURCHASE AN AUTOMOBILE"},
      {"Buy a car or an umbrella", "Purchase an automobile or an umbrella"},
      {"Buy it!", "Purchase it!"},
  };
  brain::WordNet wn;
  for (const auto& c : cases) EXPECT_EQ(wn.RewordSentence(c.in), c.out) << c.in;
}

TEST(WordNetRewordSentence, KeepsNamesTagsNumbersAndLayout) {
  // Capitalised words inside a sentence are kept as names, yet the first word is still reworded.
  // Blank runs, tabs, line breaks, numbers, tags, contractions, unknown words and bytes above 127
  // come back unchanged.
  const Case cases[] = {
      {"Ask Anna in Paris about it", "Inquire Anna in Paris about it"},
      {"Meet Anna at 5:00 in Paris", "See Anna at 5:00 in Paris"},
      {"  two   blanks\tand\r\nlines  ", "  two   blanks\tand\r\nlines  "},
      {"room 555-1234 now", "room 555-1234 now"},
      {"<vbcrlf>", "<vbcrlf>"},
      {"don't", "don't"},
      {"", ""},
      {"xyzzy plugh", "xyzzy plugh"},
      {"caf\xe9", "caf\xe9"},
  };
  brain::WordNet wn;
  for (const auto& c : cases) EXPECT_EQ(wn.RewordSentence(c.in), c.out) << c.in;
}

}  // namespace

namespace {

// Odd words reach the database as plain text: no format directives, no paths, no overflow.
TEST(WordNetGetWN, OddWordsAreHarmless) {
  brain::WordNet wn;
  // Format directives, quotes, path separators, repeated or leading switches, tabs, a 199-letter
  // word and an embedded NUL must neither throw nor print "(null)". The explicit length 14 keeps
  // the NUL and what follows inside the string.
  const std::string queries[] = {"%s%s%n%x -over",
                                 "a\"b -synsn",
                                 "o'clock -over",
                                 "-over -over",
                                 "caf\xe9 -over",
                                 "../../etc/passwd -synsn",
                                 "a_b_c_d_e -hypen",
                                 std::string(199, 'x') + " -over",
                                 "dog -over -over -synsn",
                                 "\t dog \t -synsn",
                                 std::string("nul\0byte -over", 14)};
  for (const auto& q : queries) {
    std::string answer;
    EXPECT_NO_THROW(answer = wn.GetWN(q)) << q;
    // Nothing, or the dictionary's own text: a line break, then an overview or a sense list.
    EXPECT_TRUE(answer.empty() || (answer[0] == '\n' && answer.size() > 1 &&
                                   std::isalpha(static_cast<unsigned char>(answer[1]))))
        << q << " gave: " << answer.substr(0, 80);
    EXPECT_EQ(answer.find("(null)"), std::string::npos) << q;
  }
  // A path-like word finds no entry, while "o'clock" gets an overview whose heading starts right
  // after the first line break, at offset 1.
  EXPECT_EQ(wn.GetWN("../../etc/passwd -synsn"), "");
  EXPECT_EQ(wn.GetWN("o'clock -over").find("Overview of adv o'clock"), 1u);
  // Directive-like text has no words to reword and comes back as it was.
  EXPECT_EQ(wn.RewordSentence("%s%n %x"), "%s%n %x");
}

}  // namespace
