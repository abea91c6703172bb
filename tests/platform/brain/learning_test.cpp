// What the brain learns from statements, and the encoded list that carries it.
#include <gtest/gtest.h>

#include "platform/brain/Brain.h"

namespace {

// A sentence given to Learn and the three values DecodeVar should find in the list it returns; an
// empty value means the statement gives no second keyword.
struct LessonCase {
  const char* sentence;
  const char* keyword;
  const char* keyword2;
  const char* response;
};

TEST(BrainLearn, TakesWhatAStatementTeaches) {
  const LessonCase cases[] = {
      {"my sister's name is Anna", "MY SISTER'S NAME", "ANNA", "Your sister's name is Anna."},
      {"The capital of France is Paris.", "CAPITAL OF FRANCE", "PARIS", "The capital of France is Paris."},
      {"my name's Bob", "MY NAME", "BOB", "Your name's Bob."},
      {"Anna's email address is anna<AT>example.com", "ANNA'S EMAIL ADDRESS", "ANNA<AT>EXAMPLE.COM",
       "Anna's email address is anna<AT>example.com."},
      {"I am a teacher", "WHO AM I", "", "You are a teacher."},
      {"I'm a teacher!", "WHO AM I", "", "You're a teacher."},
      {"you are my best friend", "WHO ARE YOU", "", "I am your best friend."},
      {"cats are wonderful animals that purr a lot", "CATS", "",
       "Cats are wonderful animals that purr a lot."},
      {"Well, my dog's name is Rex", "MY DOG'S NAME", "REX", "Well, your dog's name is Rex."},
      {"I think that the sky is blue", "SKY", "BLUE", "You think that the sky is blue."},
      {"my favourite colours were red and blue", "MY FAVOURITE COLOURS", "RED AND BLUE",
       "Your favourite colours were red and blue."},
      {"my email address is me<AT>example.org", "MY EMAIL ADDRESS", "ME<AT>EXAMPLE.ORG",
       "Your email address is me<AT>example.org."},
      {"My website is www.my-site.com", "MY WEBSITE", "WWW.MY-SITE.COM", "Your website is www.my-site.com."},
  };
  // One brain object learns every sentence in turn.
  brain::Brain b;
  for (const auto& c : cases) {
    const std::string list = b.Learn(c.sentence);
    EXPECT_EQ(b.DecodeVar(list, "LearnKeyword"), c.keyword) << c.sentence;
    EXPECT_EQ(b.DecodeVar(list, "LearnKeyword2"), c.keyword2) << c.sentence;
    EXPECT_EQ(b.DecodeVar(list, "Response1"), c.response) << c.sentence;
  }
}

TEST(BrainLearn, LearnsNothingFromQuestionsNegationsAndVagueSubjects) {
  // Each kind of sentence here leaves all three values empty: questions, a negation, the vague
  // subjects "it" and "this", a greeting, the empty sentence, a lone "is", and a long subject with
  // a clause of its own.
  const char* sentences[] = {
      "what is my sister's name?",
      "is the sky blue",
      "my name is not Bob",
      "it is raining",
      "this is great",
      "hello there",
      "",
      "is",
      "the man who came to dinner last night with us is Tom",
  };
  brain::Brain b;
  for (const char* s : sentences) {
    const std::string list = b.Learn(s);
    EXPECT_EQ(b.DecodeVar(list, "LearnKeyword"), "") << s;
    EXPECT_EQ(b.DecodeVar(list, "LearnKeyword2"), "") << s;
    EXPECT_EQ(b.DecodeVar(list, "Response1"), "") << s;
  }
}

TEST(BrainDecodeVar, CarriesAnyCharactersAndFindsNamesInAnyCase) {
  brain::Brain b;
  // The characters &, = and % in the taught text come back unchanged through the encoded list.
  const std::string list = b.Learn("the code word is a&b=c%26");
  EXPECT_EQ(b.DecodeVar(list, "response1"), "The code word is a&b=c%26.");
  EXPECT_EQ(b.DecodeVar(list, "LEARNKEYWORD"), "CODE WORD");
  EXPECT_EQ(b.DecodeVar(list, "Unknown"), "");
  // A bare "name=value" string is not read as an encoded list, and an empty list gives empty
  // values.
  EXPECT_EQ(b.DecodeVar("LearnKeyword=X", "LearnKeyword"), "");
  EXPECT_EQ(b.DecodeVar("", "LearnKeyword"), "");
}

}  // namespace
