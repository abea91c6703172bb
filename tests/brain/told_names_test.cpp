// The names a user tells the default brain ("call me Danny", "my name is Dana") through the real
// skills and the response pipeline, over the program folder's real files and across restarts: the
// name last told is the one the assistant goes by, it never changes by itself from one sentence to
// the next, a name too long to name the user's files is neither taken nor promised, and an empty
// data path (the brain tester's after Reset Memory) still gets answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/brain/DefaultBrainFixture.h"

namespace {

namespace fs = std::filesystem;

bool holds(const std::string& text, const std::string& part) {
  return vel::inStrNoCase(text, part) > 0;
}

// A keyword record of the learned brain file as the brain writes a told name.
std::string toldNameRecord(const std::string& name) {
  return "\" MY NAME \",\"\",\"\",\"Your name is " + name + ".\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n";
}

// Sentences of everyday chat, none of them about the user's name.
const char* const kChat[] = {"How are you today?", "I had a long day at work.", "What time is it?",
                             "Tell me a joke.",    "That was funny.",           "What is 7 plus 5?"};

class ToldNames : public brain_test::SkillsAndBrainTest {
 protected:
  // Says each chat sentence and records the name the assistant goes by after each.
  std::vector<std::string> namesWhileChatting() {
    std::vector<std::string> names;
    for (const char* sentence : kChat) {
      say(sentence);
      names.push_back(core::app().options.UsersName);
    }
    return names;
  }
  // The replies' message boxes so far, one text.
  std::string boxes() const {
    std::string all;
    for (const auto& box : ui->boxes) all += box.text + "\n";
    return all;
  }
};

// A new user tells one name, then another: the second stays, in this session and after restarts,
// whatever is said, and is the answer to "what is my name?".
TEST_F(ToldNames, TheNameLastToldIsKeptAndNeverFlips) {
  const std::vector<std::string> dana(std::size(kChat), "Dana");
  {
    Restarted run(*this, "User");
    EXPECT_TRUE(holds(say("call me Danny"), "Danny")) << allOf();
    EXPECT_EQ(run.app.options.UsersName, "Danny");
    say("I like tea.");
    EXPECT_TRUE(holds(say("my name is Dana"), "Nice to meet you, Dana")) << allOf();
    EXPECT_EQ(namesWhileChatting(), dana) << allOf();
  }
  for (int session = 1; session <= 2; ++session) {
    Restarted run(*this, "User");
    EXPECT_EQ(namesWhileChatting(), dana) << "session " << session << "\n" << allOf();
    const std::string reply = say("what is my name?");
    EXPECT_TRUE(holds(reply, "Dana")) << allOf();
    EXPECT_FALSE(holds(reply, "Danny")) << allOf();
    EXPECT_EQ(run.app.options.UsersName, "Dana");
  }
  EXPECT_TRUE(ui->boxes.empty()) << boxes();
}

// Files an earlier version wrote, in which each of two names is told as the other's: the name
// changes once at most when the program starts, then stays, and "what is my name?" tells it.
TEST_F(ToldNames, FilesThatToldEachNameAsTheOtherNoLongerFlipIt) {
  folder.write("Dannyuser.brn", toldNameRecord("Dana"));
  folder.write("Danauser.brn", toldNameRecord("Danny"));
  for (const char* start : {"Danny", "Dana"}) {
    Restarted run(*this, start);
    say("Hello.");
    const std::string name = run.app.options.UsersName;
    EXPECT_EQ(namesWhileChatting(), std::vector<std::string>(std::size(kChat), name)) << allOf();
    const std::string reply = say("What is my name?");
    EXPECT_TRUE(holds(reply, name)) << allOf();
    EXPECT_FALSE(holds(reply, name == "Dana" ? "Danny" : "Dana")) << allOf();
    EXPECT_EQ(run.app.options.UsersName, name);
  }
}

// "my name is" with a name that, with "user.brn", is longer than a file name can be: the brain
// neither takes nor promises it, and what is learned after it goes to the user's own file without
// an error, in this session and the next; a name that just fits is taken and learned under.
TEST_F(ToldNames, ANameTooLongToNameTheUsersFileIsNeitherTakenNorPromised) {
  struct Case {
    std::string name;
    bool taken;
  };
  const Case cases[] = {
      {"A" + std::string(299, 'b'), false},
      {"A" + std::string(247, 'b'), false},  // 256 bytes with "user.brn"
      {"A" + std::string(246, 'b'), true},   // 255 bytes
  };
  for (const auto& c : cases) {
    const std::string rex = c.taken ? "Rex" : "Max";
    {
      Restarted run(*this, "Ann");
      const std::string reply = say("my name is " + c.name);
      EXPECT_EQ(holds(reply, "remember your name"), c.taken) << reply;
      EXPECT_EQ(run.app.options.UsersName, c.taken ? c.name : "Ann");
      EXPECT_TRUE(holds(say("My dog is called " + rex), rex + " is a lovely name")) << allOf();
    }
    Restarted run(*this, "Ann");
    say("Hello.");
    EXPECT_EQ(run.app.options.UsersName, c.taken ? c.name : "Ann") << c.name.size();
    EXPECT_TRUE(holds(say("What is my dog's name?"), rex)) << allOf();
    EXPECT_TRUE(ui->boxes.empty()) << c.name.size() << ": " << boxes();
    ui->boxes.clear();
    fs::remove(folder / "Annuser.brn");
  }
}

// A name of letters past ASCII, each two bytes in the file's UTF-8 name: the brain promises to
// remember it exactly when the program takes it, at the last letter that fits and the first that
// does not.
TEST_F(ToldNames, ANameOfAccentedLettersIsPromisedExactlyWhenItIsTaken) {
  struct Case {
    std::string name;
    bool taken;
  };
  const Case cases[] = {
      {std::string(123, '\xE9'), true},         // 254 bytes with "user.brn"
      {"A" + std::string(123, '\xE9'), true},   // 255
      {std::string(124, '\xE9'), false},        // 256
      {std::string(127, '\xE9'), false},        // 262
      {"A" + std::string(124, '\xE9'), false},  // 257
  };
  for (const auto& c : cases) {
    Restarted run(*this, "Ann");
    const std::string reply = say("my name is " + c.name);
    EXPECT_EQ(holds(reply, "remember your name"), c.taken) << c.name.size() << ": " << reply;
    EXPECT_EQ(run.app.options.UsersName != "Ann", c.taken) << c.name.size() << ": " << reply;
    fs::remove(folder / "Annuser.brn");
  }
  EXPECT_TRUE(ui->boxes.empty()) << boxes();
}

// A too long name that is already in the user's file (written by an earlier version) is not
// taken back: learning goes on into the user's own file, without an error.
TEST_F(ToldNames, AStoredNameTooLongToNameTheUsersFileRaisesNoError) {
  folder.write("Annuser.brn", toldNameRecord("A" + std::string(299, 'b')));
  Restarted run(*this, "Ann");
  EXPECT_TRUE(holds(say("My dog is called Rex"), "Rex is a lovely name")) << allOf();
  EXPECT_EQ(run.app.options.UsersName, "Ann");
  EXPECT_TRUE(holds(say("What is my dog's name?"), "Rex")) << allOf();
  EXPECT_TRUE(holds(vel::tryReadWholeFile(folder / "Annuser.brn").value_or(""), "Rex"));
  EXPECT_TRUE(ui->boxes.empty()) << boxes();
}

}  // namespace
