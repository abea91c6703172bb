// The dictionary window's look-ups: the query word, the switches in call order and the answer text.
#include <gtest/gtest.h>

#include "organizer/logic/WordNetLookup.h"

namespace {

using organizer::lookUp;
using organizer::lookupButtons;
using organizer::queryWord;

// Leading and trailing spaces are trimmed. Each inner space becomes one "_", so two spaces give
// "__", and all spaces give "".
TEST(WordNetLookup, QueryWordTrimsAndJoinsWithUnderscores) {
  const struct {
    const char* typed;
    const char* word;
  } cases[] = {
      {" ice cream ", "ice_cream"}, {"ice  cream", "ice__cream"}, {"dog", "dog"}, {"   ", ""}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(queryWord(c.typed), c.word) << c.typed;
}

TEST(WordNetLookup, FourPartButtonsAskNounVerbAdjectiveAdverbAndJoinWithCrLf) {
  std::vector<std::string> asked;
  const auto& synonyms = lookupButtons()[1];
  EXPECT_STREQ(synonyms.caption, "Get Synonyms");
  // Each query is the trimmed word followed by one option string, which begins with a space. The
  // options are asked in order.
  const std::string result = lookUp(" ice cream ", synonyms.options, [&](const std::string& query) {
    asked.push_back(query);
    // Only the query ending in "n", "-synsn", gets an answer.
    return query.ends_with("n") ? std::string("NOUN") : std::string();
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"ice_cream -synsn", "ice_cream -synsv", "ice_cream -synsa",
                                             "ice_cream -synsr"}));
  // The four answers are joined, not ended, with CR LF: one "NOUN" and three empty answers give
  // three separators.
  EXPECT_EQ(result, "NOUN\r\n\r\n\r\n");
}

TEST(WordNetLookup, ButtonsCarryTheirCaptionsAndSwitches) {
  const auto& buttons = lookupButtons();
  ASSERT_EQ(buttons.size(), 8u);
  EXPECT_STREQ(buttons[3].caption, "Get  Hypernyms");
  EXPECT_STREQ(buttons[5].options[3], " -antsr");
  EXPECT_STREQ(buttons[6].options[2], " -coora");
  EXPECT_TRUE(buttons[7].options.empty());
  std::vector<std::string> asked;
  EXPECT_EQ(lookUp("dog", buttons[0].options,
                   [&](const std::string& q) {
                     asked.push_back(q);
                     return "DEF";
                   }),
            "DEF");
  // With a single option, the one answer comes back with no CR LF added.
  EXPECT_EQ(asked, std::vector<std::string>{"dog -over"});
}

}  // namespace
