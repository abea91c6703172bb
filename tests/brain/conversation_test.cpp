#include <gtest/gtest.h>

#include <set>

#include "base/Files.h"
#include "matcher/RandomSource.h"
#include "platform/brain/QaIndex.h"
#include "tests/brain/DefaultBrainFixture.h"

using brain_test::DefaultBrainTest;

namespace {

bool holdsAny(const std::string& text, std::initializer_list<const char*> parts) {
  for (const char* part : parts)
    if (vel::inStrNoCase(text, part) > 0) return true;
  return false;
}

// A reply about the asked thing that is more than the question said back.
bool answersAbout(const std::string& question, const std::string& reply,
                  std::initializer_list<const char*> parts) {
  std::string asked = question;
  while (!asked.empty() && (asked.back() == '?' || asked.back() == '.')) asked.pop_back();
  return holdsAny(reply, parts) && vel::inStrNoCase(reply, asked) == 0;
}

}  // namespace

TEST_F(DefaultBrainTest, AConversationGetsSensibleRepliesAndKeepsItsState) {
  std::string r = say("Hello");
  EXPECT_TRUE(holdsAny(r, {"Ann"})) << r;
  EXPECT_TRUE(holdsAny(r, {"how are you", "what is up", "what can I do"})) << r;
  EXPECT_EQ(app.conversation.TagExpression, "HAPPY");

  r = say("Good");  // answers the assistant's question
  EXPECT_TRUE(holdsAny(r, {"glad", "wonderful"})) << allOf();

  r = say("My name is Bob");
  EXPECT_TRUE(holdsAny(r, {"Nice to meet you, Bob"})) << r;
  EXPECT_EQ(commands->received.back(), "<CUSERNAME>Bob</CUSERNAME>");
  EXPECT_EQ(app.options.UsersName, "Bob");
  EXPECT_TRUE(holdsAny(say("What is my name?"), {"Bob"})) << allOf();

  EXPECT_TRUE(holdsAny(say("What is your name?"), {"Vel"})) << allOf();
  EXPECT_TRUE(holdsAny(say("How old are you?"), {"young", "old enough", "age", "new"})) << allOf();
  EXPECT_TRUE(holdsAny(say("Who made you?"), {"Brivo"})) << allOf();
  EXPECT_TRUE(holdsAny(say("What can you do?"), {"appointment"})) << allOf();
  EXPECT_TRUE(answersAbout("How do I save a phone number?", say("How do I save a phone number?"),
                           {"phone", "number"}))
      << allOf();

  // A joke: the punch line answers whatever comes next.
  r = say("Tell me a joke");
  EXPECT_FALSE(app.followUps.PendingTopic.empty()) << r;
  const std::string punchLine = app.followUps.PendingTopic;
  EXPECT_NE(say("I don't know, why?"), "");
  EXPECT_TRUE(holdsAny(transcript.back(), {vel::replaceAll(punchLine, "[H.", "").substr(0, 12).c_str()}))
      << allOf();

  // Teaching a fact and asking it back.
  r = say("The capital of France is Paris.");
  EXPECT_TRUE(holdsAny(r, {"remember"})) << r;
  EXPECT_EQ(app.conversation.TagExpression, "LEARN");
  EXPECT_TRUE(holdsAny(vel::readWholeFile(folder / "Bobuser.brn"), {"CAPITAL OF FRANCE"}));
  EXPECT_TRUE(holdsAny(say("What is the capital of France?"), {"Paris"})) << allOf();
  say("My favorite color is green.");
  EXPECT_TRUE(holdsAny(say("What is my favorite color?"), {"green"})) << allOf();
  EXPECT_TRUE(holdsAny(say("What is your favorite season?"), {"spring"})) << allOf();

  EXPECT_TRUE(answersAbout("Do you like music?", say("Do you like music?"), {"music"})) << allOf();
  EXPECT_TRUE(answersAbout("I like jazz", say("I like jazz"), {"jazz"})) << allOf();

  // The insult ladder: three complaints, then the brain's own insult; an apology resets it.
  const char* const ladder[] = {"I find this very insulting.", "Please do not be so rude.",
                                "You are starting to annoy me."};
  const char* const insults[] = {"You are stupid", "You are dumb", "Shut up"};
  for (int step = 0; step < 3; ++step) {
    EXPECT_TRUE(holdsAny(say(insults[step]), {ladder[step]})) << allOf();
    EXPECT_EQ(app.conversation.Insults, step + 1);
    EXPECT_EQ(app.conversation.Hate, step + 1);
    EXPECT_EQ(app.conversation.TagExpression, "ANGRY");
  }
  r = say("You are useless");
  EXPECT_FALSE(holdsAny(r, {ladder[0], ladder[1], ladder[2]})) << r;
  EXPECT_GT(r.size(), 20u) << r;
  EXPECT_EQ(app.conversation.Insults, 3);
  EXPECT_TRUE(holdsAny(say("Sorry"), {"forgive", "accepted", "alright", "hard feelings", "forgotten"}))
      << allOf();
  EXPECT_EQ(app.conversation.Insults, 0);
  EXPECT_EQ(app.conversation.Hate, 0);

  // Compliments: thanked twice, then answered by the brain.
  EXPECT_TRUE(holdsAny(say("You are smart"), {"Thank you!"})) << allOf();
  EXPECT_TRUE(holdsAny(say("You are very clever"), {"Thank you!"})) << allOf();
  r = say("You are awesome");
  EXPECT_FALSE(holdsAny(r, {"Thank you!"})) << r;
  EXPECT_GT(r.size(), 20u) << r;
  EXPECT_EQ(app.conversation.Compliment, 3);

  // A question of the assistant with an answer for yes and one for no.
  r = say("Ask me a question");
  EXPECT_FALSE(app.followUps.PendingYesReply.empty()) << r;
  const std::string yesReply = app.followUps.PendingYesReply;
  EXPECT_EQ(say("Yes, I do"), vel::replaceAll(yesReply, "[H.", "")) << allOf();

  EXPECT_TRUE(holdsAny(say("What time is it?"), {" AM", " PM"})) << allOf();
  EXPECT_TRUE(holdsAny(say("What is today's date?"), {"20"})) << allOf();
  say("I am sad");
  EXPECT_EQ(app.conversation.TagExpression, "SAD");
  EXPECT_TRUE(holdsAny(say("Thank you"), {"welcome", "pleasure", "any time", "glad"})) << allOf();
  EXPECT_TRUE(holdsAny(say("An apple a day"), {"keeps the doctor away"})) << allOf();
  EXPECT_FALSE(say("Blorp fizzle wamble").empty()) << allOf();
  EXPECT_TRUE(holdsAny(say("Goodbye"), {"bye", "see you", "talk to you"})) << allOf();

  // Every reply said something, nearly all of them something different, and no script failed.
  std::set<std::string> distinct;
  for (const auto& line : transcript) {
    EXPECT_EQ(line.find(" -> ") + 4 < line.size(), true) << line;
    distinct.insert(line.substr(line.find(" -> ")));
  }
  EXPECT_GE(transcript.size(), 30u);
  EXPECT_GE(distinct.size(), transcript.size() - 2) << allOf();
  EXPECT_TRUE(ui->boxes.empty()) << ui->boxes.front().text;
  // The brain's memory: sentences counted, the name it was told and the one the session started
  // with, the time of its last answer.
  EXPECT_EQ(app.conversation.ScriptMem3.toString(), std::to_string(transcript.size()) + "|Bob|Ann");
  EXPECT_GT(vel::numberValue(app.conversation.LastResponseTime.toString()), 40000.0);
}

TEST_F(DefaultBrainTest, LearnsNothingAtLearningLevelZeroButStillReadsWhatItLearned) {
  app.options.LearnLevel = 0;
  say("The tallest mountain is Everest.");
  EXPECT_FALSE(std::filesystem::exists(folder / "Annuser.brn"));
  folder.write(
      "Annuser.brn",
      "\"MAIL ANNA\",\"\",\"\",\"I will now start an email for Anna\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n");
  EXPECT_EQ(say("Mail Anna"), "I will now start an email for Anna\n");
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(DefaultBrainTest, RepeatsAndSilenceAndUnknownSentencesGetGracefulReplies) {
  const std::string first = say("Tell me about your brother");
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(holdsAny(say("Tell me about your brother"), {"just said", "repeating", "first time", "echo"}))
      << allOf();
  EXPECT_FALSE(say("   ").empty());
  // Three sentences in a row without an answer lead to a change of topic.
  say("Purple monkeys dance quietly");
  say("Seven lamps hum loudly");
  say("Gravel tastes oddly blue");
  EXPECT_EQ(app.conversation.ScriptMem4.toString(), "0") << allOf();
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(DefaultBrainTest, DiagnosticsShowTheBrainsState) {
  app.DiagnosticsMode = true;
  say("Hello");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].title, "Vel Diagnostics");
  EXPECT_TRUE(holdsAny(ui->boxes[0].text, {"Default Brain", "Hate: 0", "DefBrain"})) << ui->boxes[0].text;
}

TEST_F(DefaultBrainTest, SwearingAtTheTopOfTheLadderGetsTheHarsherInsult) {
  app.conversation.Insults = 3;
  const std::string r = say("Oh shit, you again");
  EXPECT_EQ(r.rfind("Watch your language! ", 0), 0u) << r;
  EXPECT_GT(r.size(), 30u) << r;
  EXPECT_EQ(app.conversation.Swear, 1);
  EXPECT_EQ(app.conversation.Hate, 1);
  EXPECT_EQ(app.conversation.Insults, 3);
  EXPECT_TRUE(ui->boxes.empty());
}

TEST_F(DefaultBrainTest, TheLearnedFileStaysInTheProgramFolder) {
  app.options.UsersName = "../Ann";
  say("The tallest mountain is Everest.");
  EXPECT_TRUE(std::filesystem::exists(folder / ".._Annuser.brn"));
  EXPECT_TRUE(holdsAny(say("Which is the tallest mountain?"), {"Everest"})) << allOf();
  // A name is one word of letters; anything else is no name.
  say("My name is R2/D2");
  EXPECT_TRUE(commands->received.empty() || commands->received.back().find("CUSERNAME") == std::string::npos);
  EXPECT_TRUE(ui->boxes.empty());
}

// A farewell is answered as one when it is said, not when a long text tells of one; a question
// whether the assistant is still there gets its answer.
TEST_F(DefaultBrainTest, FarewellsAndQuestionsWhetherItIsThere) {
  struct Case {
    const char* say;
    bool farewell;
  };
  const std::string story =
      "Yesterday we went to the old town with my cousins and had a long lunch in the square near the river, "
      "then we walked past the museum and the cathedral, bought some bread and cheese at the market, took a "
      "lot of photos of the bridges and the boats, and then we said goodbye at the station before the last "
      "train left for the coast where my aunt lives with her two dogs and a very old cat that sleeps all day "
      "long in the garden under the apple trees, which was a lovely end to a day that started with rain and "
      "grey skies over the hills and ended with sunshine and a warm wind from the sea, and we talked about it "
      "all the way home on the bus until the driver asked us to be a little quieter, please.";
  ASSERT_GE(story.size(), 600u);
  const Case cases[] = {
      {"Goodbye", true},
      {"Goodbye Vel, I have to go to work now, see you tonight", true},
      {"ok bye", true},
      {story.c_str(), false},
      // Sentences a word or more longer than the twelve words of a farewell said on its own.
      {"Why do people cry at the station when they say goodbye to family?", false},
      {"Why do people always cry at the station when they say goodbye to their family before a long trip "
       "abroad?",
       false},
  };
  for (const Case& c : cases) {
    const std::string reply = say(c.say);
    EXPECT_EQ(holdsAny(reply, {"bye", "see you", "talk to you", "take care"}), c.farewell)
        << c.say << " -> " << reply;
  }
  for (const char* asked : {"Are you still there?", "are you there", "you still there?"}) {
    const std::string reply = say(asked);
    EXPECT_TRUE(holdsAny(reply, {"here"})) << asked << " -> " << reply;
  }
}

// Help names a program to open that this computer has: the shortest of the list the start-up scan
// wrote, or the question that lists them when there is none; never one it may lack.
TEST_F(DefaultBrainTest, HelpNamesAProgramThisComputerHas) {
  struct Case {
    const char* list;
    const char* named;
  };
  const Case cases[] = {
      {"", "'which programs can you open'"},
      {"Text Editor\r\n\"/a.desktop\"\r\nTerminal\r\n\"/b.desktop\"\r\nFirefox Web Browser\r\n\"/c.desktop\"\r\n",
       "'open Terminal'"},
  };
  // Compiled, so that the matching's random choice is drawn in this process, whose draws the test
  // fixes.
  brain::compileQaFile(folder / "DefBrain" / "Explaining.brn");
  for (const Case& c : cases) {
    folder.write("shortcut.dat", c.list);
    // Each question has more answers than the one that names a program: asked with one draw of
    // the matching's random choice after another until that one comes.
    bool named = false;
    for (std::uint32_t seed = 0; seed < 40 && !named; ++seed) {
      matcher::RandomSource::setTestSeed(seed);
      const std::string reply = say(seed % 2 ? "help" : "help me");
      EXPECT_FALSE(holdsAny(reply, {"notepad", "calculator", "<OPENEXAMPLE>"})) << reply;
      named = holdsAny(reply, {c.named});
    }
    EXPECT_TRUE(named) << allOf();
  }
  matcher::RandomSource::setTestSeed(std::nullopt);
}
