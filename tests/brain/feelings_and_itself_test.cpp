// Feelings the user states get a kind reply that stays on them, and common questions about the
// assistant get its own answers, through the real skills and the default brain.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/brain/DefaultBrainFixture.h"

namespace {

using brain_test::SkillsAndBrainTest;

struct Case {
  const char* say;
  std::vector<const char*> any;  // the reply holds one of these (any case)
};

bool holdsAny(const std::string& text, const std::vector<const char*>& parts) {
  for (const char* part : parts)
    if (vel::inStrNoCase(text, part) > 0) return true;
  return false;
}

// A menu offer, a change of subject or an "I do not know" is no answer to either.
const std::vector<const char*> kOffTopic = {"what I can do",      "hobbies",   "something else",
                                            "change the subject", "new topic", "not know",
                                            "not sure",           "no idea",   "teach me"};

void expectReplies(const std::vector<Case>& cases,
                   const std::function<std::string(const std::string&)>& say) {
  for (const Case& c : cases) {
    const std::string reply = say(c.say);
    EXPECT_TRUE(holdsAny(reply, c.any)) << c.say << " -> " << reply;
    EXPECT_FALSE(holdsAny(reply, kOffTopic)) << c.say << " -> " << reply;
  }
}

TEST_F(SkillsAndBrainTest, FeelingsGetAKindReplyThatStaysOnThem) {
  expectReplies({{"I feel lonely sometimes", {"lonely", "company"}},
                 {"been so lonely lately", {"lonely", "company"}},
                 {"I'm sad", {"sorry", "here for you", "what happened"}},
                 {"I am so tired", {"rest", "tea", "break"}},
                 {"I feel really stressed", {"breath", "stress"}},
                 {"work has me stressed out", {"stress"}},
                 {"I feel happy today", {"happy", "lovely"}},
                 {"I am angry", {"angry", "breath", "talk about it"}},
                 {"I feel angry with my brother", {"angry"}},
                 {"I'm overwhelmed", {"one small thing", "too much"}}},
                [this](const std::string& s) { return say(s); });
}

TEST_F(SkillsAndBrainTest, QuestionsAboutTheAssistantGetItsOwnAnswers) {
  expectReplies({{"do you ever sleep?", {"nap", "rest", "awake"}},
                 {"Do you eat?", {"eat", "food", "hungry", "electricity"}},
                 {"do you dream?", {"dream"}},
                 {"how do you feel?", {"feel", "happy", "good"}},
                 {"where do you live?", {"computer", "desktop"}},
                 {"who made you?", {"Brivo"}},
                 {"are you lonely?", {"friend", "company", "family"}}},
                [this](const std::string& s) { return say(s); });
}

}  // namespace
