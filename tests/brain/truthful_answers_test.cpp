// What the default brain answers through the real skills and pipeline when a sentence only shares
// some words with what it knows: never a fact it does not have. The clock, or any question, asked
// for after a lead-in, a question about another day or time, about the user's own things, a
// number kept for "my dentist", a name that is none, the favourites asked in other words, an
// author's taught answer beside the favourites list, no data files, and a user whose name has a
// letter past ASCII: one user, one learned file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skills/AssistantEmail.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

namespace fs = std::filesystem;

bool holds(const std::string& text, const std::string& part) {
  return vel::inStrNoCase(text, part) > 0;
}

class TruthfulAnswers : public brain_test::SkillsAndBrainTest {
 protected:
  // Whether `reply` is one of the brain's don't-know replies.
  bool dontKnow(const std::string& reply) {
    for (const std::string& line : vel::splitLines(folder.read("DefBrain/dontknow.brn")))
      if (!vel::trim(line).empty() && holds(reply, vel::trim(line))) return true;
    return false;
  }
  std::string userFiles() const {
    std::string names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().ends_with("user.brn"))
        names += entry.path().filename().string() + " ";
    return names;
  }
};

// Each sentence after what was told before it: the reply holds the truth, states no false fact,
// or is a don't-know reply (on Saturday, December 12, 2026 at 9:41 in the morning).
TEST_F(TruthfulAnswers, ASentenceThatSharesWordsWithAQuestionIsAnsweredForWhatItAsks) {
  struct Case {
    std::vector<std::string> told;
    std::string asked;
    std::string holds;  // "" for a don't-know reply, "-" for any reply, "a|b" for either
    std::vector<std::string> never;
  };
  const std::vector<Case> cases = {
      {{}, "what day is Christmas this year?", "", {"December 12", "Saturday"}},
      {{}, "What day of the week is my sister's wedding?", "", {"December 12", "Saturday"}},
      {{}, "what time does the shop close?", "", {"9:41"}},
      {{}, "What time is the game tonight?", "-", {"9:41"}},
      {{}, "what day is it today?", "December 12, 2026", {}},
      {{}, "do you know what time it is, Vel?", "9:41", {}},
      // The clock and today's date asked for after a lead-in, a greeting or an apology.
      {{}, "Excuse me, what time is it?", "9:41", {}},
      {{}, "Pardon me, what time is it?", "9:41", {}},
      {{}, "Quick question, what time is it?", "9:41", {}},
      {{}, "Any idea what time it is?", "9:41", {}},
      {{}, "I wonder what time it is.", "9:41", {}},
      {{}, "Sorry to bother you, but what is the time?", "9:41", {}},
      {{}, "My watch has stopped, what time is it now?", "9:41", {}},
      {{}, "Hello Vel, sorry, have you got the time?", "9:41", {}},
      {{}, "Just out of curiosity, could you tell me the time please?", "9:41", {}},
      {{}, "Sorry to butt in, what time is it?", "9:41", {}},
      {{}, "Excuse me, what is the date today?", "December 12, 2026", {}},
      {{}, "what day of the month is it?", "December 12, 2026", {}},
      {{}, "Sorry, I lost track, which day is it today?", "December 12, 2026", {}},
      {{}, "Just wondering, what's today's date?", "December 12, 2026", {}},
      // ... and the time or day of something else, however it is led in, is not the clock.
      {{}, "Excuse me, what time does the bank open?", "-", {"9:41"}},
      {{}, "Sorry, what day is Christmas this year?", "-", {"December 12", "Saturday"}},
      {{}, "what time is my meeting tomorrow?", "-", {"9:41"}},
      {{}, "Quick question, what time is it in Tokyo?", "-", {"9:41"}},
      {{}, "In London, what time is it?", "-", {"9:41"}},
      {{}, "in london, what time is it?", "-", {"9:41"}},
      {{}, "I wonder what day the party is.", "-", {"December 12", "Saturday"}},
      {{}, "Any idea what date the election is?", "-", {"December 12", "Saturday"}},
      // Any other question after an apology, thanks, a greeting or a polite word is answered as it
      // would be on its own ...
      {{}, "Sorry, which book is your favourite?", "dictionary", {"forgive", "Apology"}},
      {{}, "Excuse me, what is your name?", "Vel", {"no idea"}},
      {{}, "Pardon me, who are you?", "Vel", {}},
      {{}, "Quick question, how old are you?", "young|software|Old enough", {"no idea", "food"}},
      {{}, "Thanks, what is your name?", "Vel", {"welcome", "No problem"}},
      {{}, "Sorry to bother you, but what is your favourite colour?", "blue", {"forgive", "Apology"}},
      {{}, "Hi Vel, sorry, which animal is your favourite?", "Cats", {"forgive", "Apology"}},
      {{}, "Just wondering; where do you live?", "your computer|your desktop", {"no idea"}},
      {{}, "I'm so sorry, what can you do?", "appointments", {"forgive", "Apology"}},
      {{}, "Excuse me what is your name?", "Vel", {"no idea"}},
      {{}, "Sorry which book is your favourite?", "dictionary", {"forgive", "Apology"}},
      {{}, "excuse me what time is it in tokyo?", "-", {"9:41"}},
      // ... while a sentence that is only an apology or thanks is answered as one, and a rude one
      // as rude.
      {{}, "Sorry, I was late.", "Apology accepted|forgive|No hard feelings", {}},
      {{}, "Thank you, that was kind.", "welcome|pleasure|Any time", {}},
      {{}, "Thanks for what you did", "welcome|pleasure|Any time|No problem|Glad", {}},
      {{}, "You idiot, what is your name?", "insulting", {"Vel"}},
      {{"my birthday is March 3rd"}, "when is my birthday?", "", {"Happy birthday"}},
      {{}, "where is my car?", "", {}},
      {{"my dentist's number is 555-300-1122"},
       "what is my dentist's number?",
       "555-300-1122",
       {"do not have"}},
      {{"My mom's phone number is 555-300-4455"}, "What is my mom's number?", "555-300-4455", {}},
      {{}, "what is my boss's number?", "do not have your boss's number", {}},
      {{"Tom's number is 555-300-7788"}, "What's Tom's number?", "555-300-7788", {}},
      // The assistant's own favourites: from the list, not from the topic the user's words began.
      {{"my favourite food is pasta"}, "what is your favourite food?", "pizza", {"life's pleasures"}},
      {{}, "what is your favourite band?", "", {"Good choice"}},
      // ... asked in other words too.
      {{}, "do you have a favorite animal?", "Cats", {}},
      {{}, "which book is your favourite?", "dictionary", {}},
      {{}, "favorite color", "blue", {}},
      {{}, "Which sport is your fave?", "Chess", {}},
      {{}, "Have you got a favourite drink?", "Coffee", {}},
      // An e-mail address told one way is found when asked the other, and kept as it was told.
      {{"Anna's email is anna@example.com"}, "what is Anna's email address?", "example.com", {}},
      {{"my email address is me@example.org"}, "what is my email?", "me@example.org", {"you@"}},
      {{"my email is bob@example.org"}, "what is my email address?", "bob@example.org", {}},
      {{}, "what is my email address?", "", {}},
      // An address told in brackets or quotes, or after "@", is kept as it was told.
      {{"my blog is (www.my-blog.com)"}, "what is my blog?", "www.my-blog.com", {"your-blog"}},
      {{"My page is \"www.my-page.com\""}, "what is my page?", "www.my-page.com", {"your-page"}},
      {{"my handle is @my-site"}, "what is my handle?", "@my-site", {"your-site"}},
      // A hobby told is among the things the user likes, however it is asked for.
      {{"my hobby is chess"}, "what are my hobbies?", "chess", {"not told me"}},
      {{"I like painting"}, "what is my hobby?", "painting", {}},
  };
  for (const Case& c : cases) {
    Restarted run(*this, "User");
    for (const std::string& sentence : c.told) say(sentence);
    const std::string reply = say(c.asked);
    const std::string context = c.asked + " -> " + reply;
    if (c.holds.empty())
      EXPECT_TRUE(dontKnow(reply)) << context;
    else if (c.holds != "-")
      EXPECT_TRUE(std::ranges::any_of(vel::split(c.holds, "|"), [&](const std::string& part) {
        return holds(reply, part);
      })) << context;
    for (const std::string& never : c.never) EXPECT_FALSE(holds(reply, never)) << context;
    for (const char* file : {"userphone.dat", "apptmnts.dat", "Useruser.brn"}) fs::remove(folder / file);
  }
  EXPECT_TRUE(ui->boxes.empty());
}

// "my name is Ab1" and the like: refused, nothing promised, nothing stored.
TEST_F(TruthfulAnswers, ANameThatIsNoneIsRefusedAndNothingIsStored) {
  const std::pair<const char*, const char*> cases[] = {
      {"my name is Ab1", "Ab1"}, {"Call me R2D2.", "R2D2"}, {"My name is 42", "42"}};
  for (const auto& [sentence, word] : cases) {
    Restarted run(*this, "User");
    const std::string reply = say(sentence);
    EXPECT_TRUE(holds(reply, "does not look like a name")) << allOf();
    EXPECT_FALSE(holds(reply, "remember")) << allOf();
    EXPECT_EQ(run.app.options.UsersName, "User");
    EXPECT_EQ(userFiles(), "") << sentence;
    EXPECT_FALSE(holds(say("what is my name?"), word)) << allOf();
  }
}

// An apology before a question, after rude words: the question is answered, and the apology is
// still taken, as it is on its own.
TEST_F(TruthfulAnswers, AnApologyBeforeAQuestionIsTakenAndTheQuestionAnswered) {
  for (const char* sentence :
       {"Sorry, what is your name?", "I'm so sorry, who are you?", "Sorry what is your name?"}) {
    Restarted run(*this, "User");
    say("You are stupid");
    ASSERT_EQ(run.app.conversation.Insults, 1) << allOf();
    EXPECT_TRUE(holds(say(sentence), "Vel")) << allOf();
    EXPECT_EQ(run.app.conversation.Insults, 0) << allOf();
    EXPECT_EQ(run.app.conversation.Hate, 0) << allOf();
  }
}

// "call me when you can" and the like: a word after "call me" that is no name is never taken for
// the user's name; after a title, the name that follows it in the same sentence is the one kept.
TEST_F(TruthfulAnswers, OnlyANameIsKeptAsTheUsersName) {
  const std::pair<const char*, const char*> cases[] = {
      // The sentence, and the name kept ("" for none).
      {"call me when you can", ""},
      {"call me at home", ""},
      {"call me tonight", ""},
      {"Call me back.", ""},
      {"call me sometime", ""},
      {"call me every day", ""},
      {"call me if you need anything", ""},
      // "call me <what I may seem>, but ..." tells an opinion, not a name.
      {"call me crazy, but I prefer rain.", ""},
      {"call me picky, but who needs a car?", ""},
      {"Call me old-fashioned, but I prefer letters.", ""},
      {"call me Dana, please", "Dana"},
      {"call me Mr. T", ""},
      {"My name is Mrs.", ""},
      {"I am called Dr. Smith", ""},
      {"I am called Dr Smith", "Smith"},
      {"call me Professor Jones, please", "Jones"},
      // A name that is also a little word is a name when nothing follows it.
      {"My name is Will.", "Will"},
      {"call me May", "May"},
      {"call me will you", ""},
  };
  for (const auto& [sentence, kept] : cases) {
    Restarted run(*this, "User");
    say(sentence);
    const std::string name = *kept ? kept : "User";
    EXPECT_EQ(run.app.options.UsersName, name) << allOf();
    EXPECT_EQ(userFiles(), *kept ? "Useruser.brn " : "") << sentence;
    if (*kept) EXPECT_TRUE(holds(folder.read("Useruser.brn"), "Your name is " + name + ".")) << sentence;
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().ends_with("user.brn")) fs::remove(entry.path());
  }
}

// An answer the brain's author taught in a question-and-answer file is reached: the favourites
// list, asked first before, now answers only what no record answers.
TEST_F(TruthfulAnswers, AnAuthorsTaughtAnswerIsReachedBeforeTheFavouritesList) {
  // A favourite no record answers comes from the list.
  const std::string listed = say("What is your favourite season?");
  EXPECT_FALSE(vel::trim(listed).empty()) << allOf();
  folder.write("DefBrain/aboutme.brn",
               folder.read("DefBrain/aboutme.brn") +
                   "@Autumn, for the colours of the leaves.\r\n WHAT IS YOUR FAVORITE SEASON\r\n");
  // However the favourite is asked.
  for (const char* asked : {"What is your favourite season?", "which season is your favourite?",
                            "Do you have a favourite season?", "favourite season"}) {
    say("I had a long day at work.");
    EXPECT_TRUE(holds(say(asked), "Autumn, for the colours")) << allOf();
  }
}

// Without its data files every reply says so; none is empty.
TEST_F(TruthfulAnswers, WithoutDataFilesTheBrainSaysSo) {
  fs::remove_all(folder / "DefBrain");
  for (const char* sentence :
       {"Hello.", "What is the meaning of life?", "I like green tea.", "Tell me a joke."}) {
    const std::string reply = say(sentence);
    EXPECT_FALSE(vel::trim(reply).empty()) << allOf();
  }
  EXPECT_TRUE(holds(say("Why is the sky blue?"), "cannot find my data files")) << allOf();
}

// A user named "José": what the brain learns and what the mail skill learns go into one file,
// named in UTF-8 as the program names the user's files, and each is found again; a file an earlier
// version named from the Windows-1252 text is still the user's one file.
TEST_F(TruthfulAnswers, AUserWithALetterPastAsciiHasOneLearnedFile) {
  const std::string jose = "Jos\xE9";
  for (const std::string& earlier : {std::string(), std::string("Jos\xE9user.brn")}) {
    if (!earlier.empty()) folder.write(earlier, "");
    const std::string expected = earlier.empty() ? "Jos\xC3\xA9user.brn " : earlier + " ";
    {
      Restarted run(*this, jose);
      EXPECT_TRUE(holds(say("My dog is called Rex."), "Rex")) << allOf();
      Assistant::AppendUserBrain(" ANNA'S EMAIL ", "anna@example.com", jose);
      EXPECT_EQ(userFiles(), expected);
    }
    Restarted run(*this, jose);
    EXPECT_TRUE(holds(say("What is my dog's name?"), "Rex")) << allOf();
    EXPECT_TRUE(holds(folder.read(expected.substr(0, expected.size() - 1)), "anna@example.com"));
    EXPECT_EQ(userFiles(), expected);
    for (const auto& entry : fs::directory_iterator(folder.path()))
      if (entry.path().filename().string().ends_with("user.brn")) fs::remove(entry.path());
  }
}

}  // namespace
