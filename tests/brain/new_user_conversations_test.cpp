// First conversations, as five different new users would have them, through the whole pipeline:
// the default brain, the real skills and a program folder of their own. Each reply is checked only
// for what plain sense pins down: the date when asked, facts taught coming back, offers followed
// up, nothing learned from questions or compliments, no reply said over and over and no reply for
// sentences nothing answers said twice.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "base/Files.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

// What a turn's reply must show.
enum class Follow {
  Free,   // any reply that meets the word lists
  Punch,  // the punch line of the joke just told
  Yes,    // the answer the last offer kept for yes
  No,     // the answer the last offer kept for no
  Fresh,  // a reply not given before in this conversation
};

// A turn with an empty `any` is checked only for a non-empty reply and against `none`. Because the
// fields are filled in order, a turn that only sets `follow` writes `{}` for both lists.
struct Turn {
  const char* say;
  std::vector<const char*> any = {};   // the reply holds one of these (any case)
  std::vector<const char*> none = {};  // and none of these
  Follow follow = Follow::Free;
};

// Returns at the first part found. An empty list gives false, which is why `talk` skips the `any`
// check when it is empty and why an empty `none` never fails.
bool holdsAny(const std::string& text, const std::vector<const char*>& parts) {
  for (const char* part : parts)
    if (vel::inStrNoCase(text, part) > 0) return true;
  return false;
}

// Each listed three-character opening is removed wherever it appears and the result is trimmed, so
// a reply compares equal to a kept follow-up whether or not either carries these marks.
std::string plain(std::string text) {
  for (const char* tag : {"[H.", "[S.", "[E.", "[A.", "[N.", "[L.", "[Z."})
    text = vel::replaceAll(text, tag, "");
  return vel::trim(text);
}

// Said on Saturday, December 12, 2026 at 9:41 in the morning.
constexpr const char* kToday = "Saturday, December 12, 2026";
// Replies are matched on this exact text, so a time written without the leading zero, as "9:41
// AM", would not count.
constexpr const char* kNow = "09:41 AM";
// How a reply says "I do not know".
const std::vector<const char*> kDoNotKnow = {
    "not know",  "not sure",    "no idea",     "stumped",    "beyond me", "guessing",         "taught me",
    "my memory", "wish i knew", "cannot tell", "data files", "tricky",    "what do you think"};
// A farewell counts when the reply holds any one of these parts, in any case and anywhere in the
// reply.
const std::vector<const char*> kBye = {"bye",   "see you",         "talk to you",
                                       "later", "until next time", "come back"};
const std::vector<const char*> kWelcome = {"welcome", "pleasure",   "any time",
                                           "glad",    "no problem", "happy to help"};
// Put in `none` for turns that name a person or say "call", so a reply in which the calling skill
// took the sentence fails the turn.
const std::vector<const char*> kCallGrab = {"could not find the person", "dial", "calling",
                                            "putting you through"};

// Each test gets its own program folder through the fixture, so names, facts and calendar entries
// from one conversation never reach another.
class NewUserConversation : public brain_test::SkillsAndBrainTest {
 protected:
  // Runs the turns in order through `say`, checks each reply, then checks the conversation as a
  // whole.
  void talk(const std::vector<Turn>& turns) {
    // Counts each reply after its tags are stripped, keyed by its exact text.
    std::map<std::string, int> said;
    for (const Turn& turn : turns) {
      // Read before the turn is said, so these hold what the previous reply kept. A Punch turn
      // after "tell me a joke" compares its reply with the topic that the joke turn left pending.
      const std::string topic = plain(app.followUps.PendingTopic);
      const std::string yes = plain(app.followUps.PendingYesReply);
      const std::string no = plain(app.followUps.PendingNoReply);
      const std::string reply = plain(say(turn.say));
      const std::string context = std::string(turn.say) + " -> " + reply;
      EXPECT_FALSE(reply.empty()) << context;
      // Skipped when empty, since `holdsAny` of an empty list is false and would fail every such
      // turn.
      if (!turn.any.empty()) {
        EXPECT_TRUE(holdsAny(reply, turn.any)) << context;
      }
      EXPECT_FALSE(holdsAny(reply, turn.none)) << context;
      switch (turn.follow) {
        case Follow::Free:
          break;
        case Follow::Punch:
          // Guards against an empty kept topic: it would make the equality below pass vacuously if
          // no follow-up were pending, except that an empty reply already fails.
          EXPECT_FALSE(topic.empty()) << context;
          EXPECT_EQ(reply, topic) << context;
          break;
        case Follow::Yes:
          EXPECT_FALSE(yes.empty()) << context;
          EXPECT_EQ(reply, yes) << context;
          break;
        case Follow::No:
          EXPECT_FALSE(no.empty()) << context;
          EXPECT_EQ(reply, no) << context;
          break;
        case Follow::Fresh:
          // The count is taken before this turn's reply is added below, so only earlier turns make
          // a reply stale.
          EXPECT_EQ(said.count(reply), 0u) << context;
          break;
      }
      // Counted after the checks so that Fresh sees only earlier turns.
      ++said[reply];
    }
    // Across the whole conversation no exact reply may come more than twice, whatever turns asked
    // for it.
    for (const auto& [reply, times] : said) EXPECT_LE(times, 2) << reply;
    expectNoFallbackTwice(said);
    // `HasFailure` covers the whole test so far, so the full transcript is printed once, after the
    // turn-by-turn messages.
    if (HasFailure()) ADD_FAILURE() << "The whole conversation:\n" << allOf();
    // The streamed message is evaluated only when the expectation fails, so `front()` is only
    // called when at least one box exists.
    EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
    // Nothing in these conversations may open a program, page or mail.
    EXPECT_TRUE(host.recorder.launches.empty());
  }

  // The replies for sentences nothing answers: each at most once in a conversation.
  void expectNoFallbackTwice(const std::map<std::string, int>& said) const {
    // For each fallback opening, the counts of all replies starting with it are summed, so two
    // different replies that share one opening, each said once, make two and fail.
    for (const std::string& fallback : fallbacks()) {
      int times = 0;
      for (const auto& [reply, count] : said)
        if (vel::startsWithNoCase(reply, fallback)) times += count;
      EXPECT_LE(times, 1) << fallback << "\n" << allOf();
    }
  }

  // The opening words of every line of the brain's lists for sentences nothing answers.
  std::vector<std::string> fallbacks() const {
    std::vector<std::string> openings;
    // Read from the test folder's own copy of the brain, so the openings are those of the data
    // this run answers from.
    for (const char* list : {"dontknow.brn", "NoRes.brn", "ChangeTopic.brn"}) {
      for (const std::string& line : vel::splitLines(vel::readWholeFile(folder / "DefBrain" / list))) {
        // Keeps the text before the first '<'. When there is none, `find` gives npos and the whole
        // line is kept. A line starting with '<' yields an empty opening and is skipped.
        std::string opening = plain(line.substr(0, line.find('<')));
        if (!opening.empty()) openings.push_back(opening);
      }
    }
    return openings;
  }

  // The user's learned brain file holds none of these.
  void expectNotLearned(const std::string& user, const std::vector<const char*>& words) {
    // A missing file reads as empty, so a user for whom nothing was learned passes.
    const auto learned = vel::tryReadWholeFile(folder / (user + "user.brn")).value_or("");
    for (const char* word : words)
      EXPECT_EQ(vel::inStrNoCase(learned, word), 0u) << word << " in\n" << learned;
  }
};

}  // namespace

// A student who types fast, in lower case, with typos and text-speak.
TEST_F(NewUserConversation, AStudentChatsAndOrganisesHerWeek) {
  // Typos, lower case and text-speak must still reach the date, time, name and calendar skills.
  talk({
      {"hi", {"hi", "hello", "hey"}},
      {"im good thanks, how r u", {}, {"not know"}},
      {"my name is maya", {"Maya"}},
      {"whats the date today", {kToday}},
      {"and what time is it", {kNow}},
      {"waht is teh date", {kToday}},
      {"my sister is called Lena", {"Lena"}, kCallGrab},
      {"who is my sister?", {"Lena"}},
      {"tell me a joke", {"?"}},
      {"why?", {}, {}, Follow::Punch},
      {"haha good one", {}, {"remember"}},
      {"tell me another joke", {"?"}, {}, Follow::Fresh},
      {"idk", {}, {}, Follow::Punch},
      {"you're a lifesaver", {}, {"remember"}},
      {"who are you again?", {"Vel"}, {"lifesaver"}},
      {"i have a biology exam on friday at 9:00 am",
       {"biology exam on Friday, December 18, 2026 at 9:00 am"}},
      {"what is my schedule", {"calendar"}},
      {"my favorite color is purple", {"remember"}},
      {"what is my favorite color?", {"purple"}, {"blue"}},
      {"what is your favorite color?", {"blue"}},
      {"i feel sad today", {"sorry", "here for you", "what happened", "what is wrong"}},
      {"yes please", {}, {}, Follow::Yes},
      {"how many moons does jupiter have", kDoNotKnow, {"jupiter is"}},
      {"jupiter is the biggest planet", {"remember"}},
      {"which planet is the biggest?", {"Jupiter"}},
      {"how many moons does jupiter have?", kDoNotKnow, {"biggest planet"}},
      {"my boss yelled at me today",
       {"yelled", "talk about it", "upsetting", "alright", "sorry"},
       {"birthday"}},
      {"no", {}, {}, Follow::No},
      {"what day is it today?", {kToday}},
      {"remind me to call mom tomorrow at 5:00 pm",
       {"call mom on Sunday, December 13, 2026 at 5:00 pm"},
       kCallGrab},
      {"my mom is called Rosa", {"Rosa"}, kCallGrab},
      {"what's my mom's name", {"Rosa"}},
      {"do you like music?", {"music"}},
      {"i like jazz", {"jazz"}},
      {"what can you do", {"appointment"}},
      {"thanks!", kWelcome},
      {"what is my name", {"Maya"}},
      {"my dog's name is Biscuit", {"Biscuit"}},
      {"i have to go now", kBye},
      {"bye", kBye},
  });
  // The reminder was written to the calendar file in the same words the reply used.
  EXPECT_NE(
      vel::readWholeFile(folder / "apptmnts.dat").find("call mom on Sunday, December 13, 2026 at 5:00 pm"),
      std::string::npos);
  // Questions, compliments and the date request must not end up as learned facts.
  expectNotLearned("Maya", {"LIFESAVER", "WHO ARE YOU", "DATE", "MOONS", "WHO AM I", "SCHEDULE"});
}

// A retired man who writes whole, polite sentences and uses the organiser.
TEST_F(NewUserConversation, ARetiredManKeepsHisCalendarAndFamilyInOrder) {
  // Polite, complete sentences, including cancelling an appointment and looking up a stored phone
  // number.
  talk({
      {"Good morning.", {"morning"}},
      {"I am fine, thank you. And you?"},
      {"Please call me Frank.", {"Frank"}, kCallGrab},
      {"What is today's date?", {kToday}},
      {"Could you tell me what day of the week it is?", {"Saturday"}},
      {"What time is it, please?", {kNow}},
      {"I have a dentist appointment on Monday at 10:30 am.",
       {"dentist appointment on Monday, December 14, 2026 at 10:30 am"}},
      {"Please remind me to renew my passport on December 20.",
       {"renew my passport on Sunday, December 20, 2026"}},
      {"What appointments do I have?", {"calendar"}},
      {"I cancelled the dentist appointment on Monday at 10:30 am.", {"removed"}, {"I'll Remind you"}},
      {"Anna's phone number is 555 123 4567.", {"wrote down"}},
      {"My daughter is called Anna.", {"Anna"}, kCallGrab},
      {"What is Anna's phone number?", {"555-123-4567"}},
      {"No, thank you.", {"welcome", "pleasure", "any time", "no problem", "ok", "feel free", "help"}},
      {"Who is my daughter?", {"Anna"}},
      {"The capital of Australia is Canberra.", {"remember"}},
      {"What is the capital of Australia?", {"Canberra"}},
      {"Do you know the capital of Peru?", kDoNotKnow, {"Canberra"}},
      {"You are very helpful.", {}, {"remember"}},
      {"Who are you?", {"Vel"}},
      {"How old are you?", {"young", "old", "age", "new"}},
      {"What is your favorite food?", {"pizza"}},
      {"Mine is roast beef.", {"roast beef"}},
      {"What is my favorite food?", {"roast beef"}, {"pizza"}},
      {"I am feeling rather tired today.", {"rest", "break", "tea", "easy", "nap"}},
      {"Tell me a joke, please.", {"?"}},
      {"I do not know.", {}, {}, Follow::Punch},
      {"Another one, please.", {"?"}, {}, Follow::Fresh},
      {"Hmm, I give up.", {}, {}, Follow::Punch},
      {"That was not funny.", {}, {"remember"}},
      {"My wife's name is Helen.", {"Helen"}},
      {"What is my wife's name?", {"Helen"}},
      {"What is my son's name?", {"not told me"}, {"Frank", "Helen"}},
      {"Where do you live?", {"computer", "desktop"}},
      {"Can you look up words?", {"dictionary"}},
      {"What is the meaning of life?", {"kind", "42", "friends", "question"}},
      {"What is the date?", {kToday}},
      {"I am going to the garden now."},
      {"Thank you for your help.", kWelcome},
      {"Goodbye.", kBye},
  });
  // After the cancellation the dentist entry is gone from the calendar, while the passport
  // reminder made earlier stays.
  const std::string calendar = vel::readWholeFile(folder / "apptmnts.dat");
  EXPECT_EQ(calendar.find("dentist"), std::string::npos) << calendar;
  EXPECT_NE(calendar.find("passport"), std::string::npos) << calendar;
  // Neither the cancellation sentence nor the compliments or unanswered questions were learned.
  expectNotLearned("Frank", {"HELPFUL", "WHO ARE YOU", "PERU", "CANCELLED", "FUNNY"});
}

// A teenager: short, slangy, sometimes rude, jumping between topics.
TEST_F(NewUserConversation, ATeenagerTestsTheLimits) {
  // Insults, apologies, slang and jumps between topics must still get fitting replies, and no
  // reply may repeat more than `talk` allows.
  talk({
      {"yo"},
      {"sup"},
      {"call me sam", {"Sam"}, kCallGrab},
      {"wat day is it", {kToday}},
      {"what time", {kNow}},
      {"u r dumb", {"insulting", "rude", "annoy"}},
      {"sorry", {"forgive", "accepted", "alright", "hard feelings", "forgotten"}},
      {"tell me a joke", {"?"}},
      {"what", {}, {}, Follow::Punch},
      {"lol"},
      {"another", {"?"}, {}, Follow::Fresh},
      {"idk", {}, {}, Follow::Punch},
      {"my dog is named Rex", {"Rex"}},
      {"whats my dogs name", {"Rex"}},
      {"i got a bad grade today", {}, {"birthday"}},
      {"whatever"},
      {"r u a robot", {"program", "software", "computer"}},
      {"my fav color is red", {"remember"}},
      {"whats my fav color", {"red"}},
      {"ur favorite color?", {"blue"}},
      {"cool"},
      {"im bored"},
      {"yeah"},
      {"how many legs does a spider have", kDoNotKnow},
      {"spiders are creepy", {}, {"jupiter"}},
      {"shut up", {"rude", "insulting", "annoy"}},
      {"fine whatever. what's the date", {kToday}},
      {"remind me to call jake at 7 pm tomorrow",
       {"call jake on Sunday, December 13, 2026 at 7:00 pm"},
       kCallGrab},
      {"i called jake yesterday", {}, kCallGrab},
      {"hey vel you're awesome", {}, {"remember"}},
      {"what's my name", {"Sam"}},
      {"who made you", {"Brivo"}},
      {"do you like football", {"football", "sport", "team", "game"}},
      {"my team lost", {}, {"remember"}},
      {"ugh"},
      {"what is the time now", {kNow}},
      {"thx", kWelcome},
      {"tell me a joke", {"?"}, {}, Follow::Fresh},
      {"no idea", {}, {}, Follow::Punch},
      {"gtg", kBye},
      {"bye vel", kBye},
  });
  // Insults, compliments and questions about spiders and robots were not learned.
  expectNotLearned("Sam", {"AWESOME", "ROBOT", "LEGS", "WHO ARE YOU", "DUMB"});
}

// A nurse on night shifts: tired, sometimes lonely, curious about words.
TEST_F(NewUserConversation, ANightNurseTalksAfterHerShift) {
  // Facts about work, home and pets are told and then asked back, along with calendar queries by
  // day, arithmetic and word meanings.
  talk({
      {"hello there", {"hi", "hello", "hey"}},
      {"My name is Priya.", {"Priya"}},
      {"I am a nurse and I work night shifts", {"nurse"}},
      {"I live in Leeds with my cat", {"Leeds"}},
      {"my cat is called Miso", {"Miso"}},
      {"what do I do for work?", {"nurse"}},
      {"where do I live?", {"Leeds"}},
      {"I feel lonely sometimes", {"lonely", "company"}, {"what I can do", "hobbies"}},
      {"I have a shift on Monday at 8:00 pm", {"shift on Monday, December 14, 2026 at 8:00 pm"}},
      {"what do I have on Monday?", {"shift at 8:00 pm"}, {"Remind"}},
      {"do I have anything tomorrow?", {"nothing", "Sunday, December 13, 2026"}},
      {"what's 12 times 12", {"144"}},
      {"do you ever sleep?", {"nap", "rest", "awake"}},
      {"I am so tired today", {"rest", "break", "tea", "easy", "nap"}},
      {"what does circadian mean", {"24-hour intervals"}},
      {"what's my cat's name?", {"Miso"}},
      {"do you dream?", {"dream"}},
      {"how many nurses are there in the world", kDoNotKnow},
      {"why are night shifts so long?", kDoNotKnow},
      {"what is 15% of 80", {"is 12"}},
      {"who made you?", {"Brivo"}},
      {"I'm stressed about work", {"stress", "breath"}},
      {"thanks for listening", kWelcome},
      {"bye for now", kBye},
  });
  // Feelings and questions were answered without being stored as facts.
  expectNotLearned("Priya", {"LONELY", "TIRED", "NURSES", "STRESSED", "CIRCADIAN"});
}

// A bakery owner: terse, businesslike, runs his week from the calendar.
TEST_F(NewUserConversation, ABakerRunsHisWeek) {
  // Two calendar entries are made, then queried by weekday, including a day with nothing on it.
  talk({
      {"Morning.", {"morning"}},
      {"Call me Tom.", {"Tom"}, kCallGrab},
      {"I work at my own bakery in Bristol.", {"bakery"}},
      {"Supplier meeting on Tuesday at 2 pm.", {"Supplier meeting on Tuesday, December 15, 2026 at 2:00 pm"}},
      {"Remind me to pay the rent on December 18.", {"pay the rent on Friday, December 18, 2026"}},
      {"What's on my calendar for Tuesday?", {"Supplier meeting at 2:00 pm"}},
      {"Anything booked for Friday?", {"pay the rent"}},
      {"What do I have on Wednesday?", {"nothing"}},
      {"What's 240 divided by 8?", {"is 30"}},
      {"7 plus 5", {"is 12"}},
      {"Define ubiquitous.", {"present everywhere"}},
      {"What does the word ephemeral mean?", {"lasting a very short time"}},
      {"Where do I work?", {"bakery"}},
      {"I like cycling.", {"cycling"}},
      {"What do I like?", {"cycling"}},
      {"Do you eat?", {"eat", "food", "hungry", "electricity"}},
      {"Where do you live?", {"computer", "desktop"}},
      {"I feel angry at my landlord.", {"angry", "breath"}},
      {"What is the capital of Mongolia?", kDoNotKnow},
      {"Who won the cup in 1998?", kDoNotKnow},
      {"I am happy with the new menu.", {"wonderful", "great", "happy", "contagious"}},
      {"How tall is the tallest tree?", kDoNotKnow},
      {"Thanks.", kWelcome},
      {"Bye.", kBye},
  });
  const std::string calendar = vel::readWholeFile(folder / "apptmnts.dat");
  // The calendar file must hold exactly six lines as `splitLines` counts them. A query about the
  // calendar that also wrote an entry would change the count.
  EXPECT_EQ(vel::splitLines(calendar).size(), 6u) << calendar;
  // Definitions, calendar questions and unanswered questions were not learned.
  expectNotLearned("Tom", {"MONGOLIA", "ANGRY", "UBIQUITOUS", "CALENDAR"});
}

// A long first conversation in which one sentence in four finds no answer: the replies for those
// come round no more than once in 125 turns.
TEST_F(NewUserConversation, UnansweredSentencesNeverGetTheSameReplyTwiceIn125Turns) {
  // Twelve sentences that nothing answers: eight questions and four remarks.
  const char* unknown[] = {"how many moons does saturn have",
                           "who painted the ceiling of that chapel",
                           "why is the sea salty",
                           "how far away is the sun",
                           "what is the tallest mountain in africa",
                           "who invented the bicycle",
                           "how deep is the ocean",
                           "when did the first train run",
                           "hmm",
                           "whatever you say",
                           "well then",
                           "so anyway"};
  const char* answered[] = {"what time is it", "what is the date today", "thanks"};
  std::map<std::string, int> said;
  // Turns 0, 4, …, 124 (thirty-two turns) take an unknown sentence at index (turn/4)%12, so the
  // first eight are said three times and the rest twice. For example, turn 52 gives 13%12 = 1, the
  // chapel question. Every other turn takes `answered[turn%4-1]`, so turn 9 asks the time.
  for (int turn = 0; turn < 125; ++turn) {
    const char* sentence = turn % 4 == 0 ? unknown[(turn / 4) % std::size(unknown)] : answered[turn % 4 - 1];
    // Tags are stripped before counting so that the same words with different marks count as one
    // reply.
    ++said[plain(say(sentence))];
  }
  // Only the fallback openings are limited here. The time, date and thanks replies may repeat
  // freely.
  expectNoFallbackTwice(said);
}
