// What the assistant learns from a text file it answers from: a file learned through the learning
// window's own logic, then the assistant started again in the same program folder (a new
// application object, script host and skills) and asked through the real skills and the default
// brain, for the files shared by all users and for the user's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "organizer/logic/LearnText.h"
#include "organizer/logic/OrganizerHost.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

namespace fs = std::filesystem;

class NoProgress : public organizer::LearnProgress {
 public:
  void startReading(const std::string&) override {}
  void showStep(const std::string&, int) override {}
  void showSentence(const std::string&, const std::string&, double, int) override {}
  void yield() override {}
};

bool holds(const std::string& text, const char* part) {
  return vel::inStrNoCase(text, part) > 0;
}

class LearnedText : public brain_test::SkillsAndBrainTest {
 protected:
  // Learns `text` as the learning window's "Start Learning" does, for every user or for this one.
  void learn(const std::string& text, bool userOnly) {
    organizer::SilentHost host;
    NoProgress progress;
    organizer::LearnChoice choice;
    choice.file = folder.write("lesson.txt", text);
    choice.userOnly = userOnly;
    ASSERT_EQ(organizer::learnFromTextFile(app, host, choice, progress), organizer::LearnOutcome::Finished);
  }
};

const char kLesson[] =
    "The Eiffel Tower is in Paris. It was finished in 1889 for the World's Fair!\r\n"
    "Is the Seine a long river? The Mona Lisa hangs in the Louvre, the biggest museum of Paris.\r\n";

}  // namespace

TEST_F(LearnedText, AFileLearnedForEveryUserIsAnsweredFromAfterARestart) {
  learn(kLesson, /*userOnly=*/false);
  Restarted run(*this, "Dana");
  struct Case {
    const char* ask;
    const char* answer;  // the learned sentence the reply holds ("" for none)
  };
  const Case cases[] = {
      {"Where is the Eiffel Tower?", "The Eiffel Tower is in Paris."},
      {"Where does the Mona Lisa hang?", "The Mona Lisa hangs in the Louvre"},
      {"where is the eiffel tower", "The Eiffel Tower is in Paris."},
      // A question read in the text answers nothing.
      {"Is the Seine a long river?", ""},
      // What the brain knew before still answers what it did.
      {"What is your name?", ""},
  };
  for (const Case& c : cases) {
    const std::string reply = say(c.ask);
    if (*c.answer) {
      EXPECT_TRUE(holds(reply, c.answer)) << c.ask << " -> " << reply;
      EXPECT_FALSE(holds(reply, "guessing")) << c.ask << " -> " << reply;
    } else {
      EXPECT_FALSE(holds(reply, "Seine") || holds(reply, "Eiffel") || holds(reply, "Louvre"))
          << c.ask << " -> " << reply;
    }
  }
  EXPECT_TRUE(holds(transcript.back(), "Vel")) << allOf();
  EXPECT_TRUE(ui->boxes.size() == 1 && holds(ui->boxes[0].text, "finished reading")) << allOf();
}

TEST_F(LearnedText, AFileLearnedForOneUserAnswersThatUserOnly) {
  app.options.UsersName = "Dana";
  learn("The Golden Gate Bridge is painted international orange.", /*userOnly=*/true);
  ASSERT_TRUE(fs::exists(folder / "DefBrain" / "Danausersent.brn"));
  const char* ask = "How is the Golden Gate Bridge painted?";
  {
    Restarted run(*this, "Dana");
    const std::string reply = say(ask);
    EXPECT_TRUE(holds(reply, "The Golden Gate Bridge is painted international orange.")) << reply;
  }
  Restarted other(*this, "Rob");
  const std::string reply = say(ask);
  EXPECT_FALSE(holds(reply, "orange")) << reply;
}

TEST_F(LearnedText, WhatIsLearnedIsAnsweredInTheTextsOwnLettersAndPersonSwitched) {
  learn("I was born in Leeds, a city of Yorkshire, in 1990.", /*userOnly=*/false);
  Restarted run(*this, "Dana");
  const std::string reply = say("Where was I born?");
  EXPECT_TRUE(holds(reply, "You were born in Leeds, a city of Yorkshire, in 1990.")) << reply;
  EXPECT_EQ(reply.find("LEEDS"), std::string::npos) << reply;
}

// What a user teaches in conversation after telling his or her name is still known after a
// restart, when the program starts again as the unnamed user it started as.
TEST_F(LearnedText, ANameToldAndWhatWasLearnedUnderItAreKnownAfterARestart) {
  {
    Restarted run(*this, "User");
    run.app.options.LearnLevel = 5;
    EXPECT_TRUE(holds(say("My name is Dana"), "Nice to meet you, Dana")) << allOf();
    ASSERT_EQ(run.app.options.UsersName, "Dana");
    say("The capital of Wakanda is Birnin Zana.");
  }
  Restarted run(*this, "User");
  run.app.options.LearnLevel = 5;
  const std::string reply = say("What is the capital of Wakanda?");
  EXPECT_TRUE(holds(reply, "Birnin Zana")) << reply;
  EXPECT_EQ(run.app.options.UsersName, "Dana");
  EXPECT_TRUE(holds(say("What is my name?"), "Dana")) << allOf();
}

// A text with control characters (a bell, an escape sequence, a tab, a form feed): what is learned
// is said back with blanks in their place, so nothing in the reply box rings, colours or breaks.
TEST_F(LearnedText, ControlCharactersOfTheTextReachTheReplyAsBlanks) {
  learn("The Eiffel\a Tower is in\x1b[31m Paris,\tby the\fSeine.\x7f It was finished in 1889!", false);
  Restarted run(*this, "Dana");
  const std::string reply = say("Where is the Eiffel Tower?");
  EXPECT_TRUE(holds(reply, "The Eiffel Tower is in (31m Paris, by the Seine.")) << reply;
  for (const char c : std::string("\a\x1b\t\f\x7f"))
    EXPECT_EQ(reply.find(c), std::string::npos) << "control character " << int(c) << " in: " << reply;
}
