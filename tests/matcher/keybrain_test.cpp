// Tests of keyword matching: the record parser, the match rules, priorities and the repeat.
#include "matcher/Keybrain.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/TempDir.h"

namespace matcher {
namespace {

using testing_support::TempDir;

// One keyword record, with fields in file order. Priority is a single character written unquoted,
// and the defaults are priority '2' with no repeat.
struct Rec {
  std::string search{}, also{}, exclude{}, r1{}, r2{}, r3{};
  char priority = '2';
  bool repeat = false;
  std::string after{};
};

std::string line(const Rec& r) {
  auto q = [](const std::string& text) { return "\"" + text + "\""; };
  // Six quoted text fields, the priority, the repeat flag as #TRUE# or #FALSE#, a fixed #FALSE#,
  // then the quoted text that follows a repeat, ending in CRLF.
  return q(r.search) + "," + q(r.also) + "," + q(r.exclude) + "," + q(r.r1) + "," + q(r.r2) + "," + q(r.r3) +
         "," + r.priority + (r.repeat ? ",#TRUE#" : ",#FALSE#") + ",#FALSE#," + q(r.after) + "\r\n";
}

// Records are joined in the order given, which the priority tests rely on.
std::string file(std::initializer_list<Rec> records) {
  std::string text;
  for (const Rec& r : records) text += line(r);
  return text;
}

class Keybrain : public ::testing::Test {
 protected:
  std::string reply(const std::string& sentence, const std::string& content, int levelFour = 0,
                    std::uint32_t seed = 1) {
    // A fresh source per call, so the same seed always draws the same response.
    RandomSource random(seed);
    // Each call rewrites key.brn, so calls in one test do not see each other's files.
    const auto result = KeyMatch(sentence, m_dir.write("key.brn", content).c_str(), levelFour, random);
    EXPECT_TRUE(result.has_value());
    if (!result) return "<none>";
    EXPECT_EQ(result->result, 0);
    return result->text;
  }
  TempDir m_dir;
};

TEST_F(Keybrain, MatchRules) {
  const struct {
    Rec record;
    const char* sentence;
    const char* expected;
  } cases[] = {
      {{"CAT", "", "", "Cats!"}, "catalogue please", "Cats!"},
      {{" CAT ", "", "", "Cats!"}, "catalogue please", ""},
      {{" CAT ", "", "", "Cats!"}, "the cat sat", "Cats!"},
      {{"CAT", "DOG", "", "Both."}, "cat only", ""},
      {{"CAT", "DOG", "", "Both."}, "dog and cat", "Both."},
      {{"CAT", "", "DOG", "No dogs."}, "cat and dog", ""},
      {{"CAT", "", "DOG", "No dogs."}, "cat alone", "No dogs."},
      {{"", "", "", "Never."}, "anything", ""},
      {{"cat", "", "", "Lower."}, "cat", ""},
      {{"CAT", "", "", "Five.", "", "", '5'}, "cat", ""},
      {{"CAT", "", "", "Blank.", "", "", ' '}, "cat", ""},
  };
  // By the table: the search text matches inside a word unless it carries blanks. A second field
  // must also be present, and a third excludes the record. Empty or lower-case search text never
  // matches, and neither does priority '5' or ' '.
  for (const auto& c : cases) EXPECT_EQ(reply(c.sentence, file({c.record})), c.expected) << c.record.search;
}

TEST_F(Keybrain, Priorities) {
  const std::string twos = file({{"HELLO", "", "", "First two.", "", "", '2'},
                                 {"HELLO", "", "", "Second two.", "", "", '2'},
                                 {"HELLO", "", "", "Three.", "", "", '3'}});
  // Among records of the same priority the later one wins, and priority 2 is taken over 3.
  EXPECT_EQ(reply("hello", twos), "Second two.");
  const std::string one = file({{"HELLO", "", "", "One.", "", "", '1'}}) + twos;
  EXPECT_EQ(reply("hello", one), "One.");
  const std::string four = file({{"HELLO", "", "", "Four.", "", "", '4'}});
  EXPECT_EQ(reply("hello", four, 0), "");
  EXPECT_EQ(reply("hello", four, 2), "");
  // A priority 4 record is answered only when levelFour is 1, not 0 or 2.
  EXPECT_EQ(reply("hello", four, 1), "Four.");
  // An empty reply wipes out the earlier reply of its level.
  EXPECT_EQ(reply("hello", twos + file({{"HELLO", "", "", "", "", "", '2'}})), "Three.");
}

TEST_F(Keybrain, ResponsesAreDrawn) {
  const std::string content = file({{"HI", "", "", "One.", "", "Three."}});
  std::set<std::string> seen;
  // Sixty seeds draw all three slots, including the empty middle one, so an empty response between
  // two others can be chosen.
  for (std::uint32_t seed = 0; seed < 60; ++seed) seen.insert(reply("hi", content, 0, seed));
  EXPECT_EQ(seen, (std::set<std::string>{"One.", "", "Three."}));
  const std::string two = file({{"HI", "", "", "One.", "Two."}});
  seen.clear();
  for (std::uint32_t seed = 0; seed < 60; ++seed) seen.insert(reply("hi", two, 0, seed));
  // With only the first two responses set, the empty third slot is never drawn.
  EXPECT_EQ(seen, (std::set<std::string>{"One.", "Two."}));
}

TEST_F(Keybrain, RepeatsTheRestOfTheSentence) {
  const Rec name{"MY NAME IS", "", "", "Hello", "", "", '2', true, "!"};
  // The rest of the sentence after the search text comes back upper-cased, with two blanks on each
  // side, between the first response and the after text.
  EXPECT_EQ(reply("my name is Bob", file({name})), "Hello  BOB  !");
  Rec longRepeat = name;
  longRepeat.r1 = std::string(4000, 'h');
  const std::string out = reply("my name is " + std::string(500, 'b'), file({longRepeat}));
  // With a 4000-character response, the reply is cut to exactly kKeyReplyLimit.
  EXPECT_EQ(out.size(), kKeyReplyLimit);
}

TEST_F(Keybrain, FileForms) {
  const std::string hello = file({{"HELLO", "", "", "Hi there."}});
  const std::string bye = file({{"BYE", "", "", "See you."}});
  std::string lf = hello + bye;
  // Strips every carriage return, so records end in a bare line feed.
  for (std::size_t at = lf.find('\r'); at != std::string::npos; at = lf.find('\r', at)) lf.erase(at, 1);
  EXPECT_EQ(reply("bye", lf), "See you.");
  EXPECT_EQ(reply("bye", hello + "\r\n\r\n" + bye), "See you.");               // empty lines are passed over
  EXPECT_EQ(reply("bye", hello + bye.substr(0, bye.size() - 2)), "See you.");  // no final line end
  // A record cut short is dropped, while the complete record before it is still used (next check).
  EXPECT_EQ(reply("bye", hello + bye.substr(0, 30)), "");                      // cut short: dropped
  EXPECT_EQ(reply("hello", hello + bye.substr(0, 30)), "Hi there.");
  // An empty file is not a failure; it gives an empty reply.
  EXPECT_EQ(reply("hello", ""), "");
  // An over-long field is cut and the records after it are read as they stand.
  const std::string big = file({{"BIG", "", "", std::string(6000, 'x')}});
  EXPECT_EQ(reply("bye", big + bye), "See you.");
  // The over-long response is cut to kKeyResponseLimit.
  EXPECT_EQ(reply("big", big + bye).size(), kKeyResponseLimit);
}

TEST_F(Keybrain, MissingFile) {
  RandomSource random(1);
  // A missing file gives no result at all, unlike an empty reply.
  EXPECT_FALSE(KeyMatch("hello", (m_dir / "missing.brn").c_str(), 1, random).has_value());
}

}  // namespace
}  // namespace matcher
