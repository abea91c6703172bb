// Learning from a text file: sentence cutting, the limits, the records written to the user's or
// the shared files in the brain's data folder, and the stops.
#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/App.h"
#include "organizer/logic/LearnText.h"
#include "organizer/logic/OrganizerHost.h"
#include "platform/brain/Brain.h"
#include "tests/support/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using organizer::LearnOutcome;

// A point cuts only when a blank follows it, so "3.5" stays whole while "Mr." ends a piece. A
// question or exclamation mark cuts even with no blank after it. The blank after a cut begins the
// next piece.
TEST(LearnText, SentencesAreCutAtPointBlankQuestionAndExclamationMarks) {
  std::string_view rest = "Cats purr. Dogs bark! Do birds sing?3.5 million Mr. Smith";
  std::vector<std::string> sentences;
  // The loop needs each call to shorten rest, and it stops once rest is empty.
  do sentences.emplace_back(organizer::cutSentence(rest));
  while (!rest.empty());
  EXPECT_EQ(sentences, (std::vector<std::string>{"Cats purr.", " Dogs bark!", " Do birds sing?",
                                                 "3.5 million Mr.", " Smith"}));
}

TEST(LearnText, BlankPairsPercentAndDataFolder) {
  // Each pair of blanks, scanned from the left, becomes one blank: two blanks become one, three
  // become two (one pair plus the leftover), and four become two.
  EXPECT_EQ(organizer::collapseBlankPairs("a  b   c    d"), "a b  c  d");
  EXPECT_EQ(organizer::percentText(42, 100), " 42%");
  // The percentage is truncated (2 of 3 gives 66, not 67) and has a leading blank. Zero of zero
  // counts as complete.
  EXPECT_EQ(organizer::percentText(2, 3), " 66%");
  EXPECT_EQ(organizer::percentText(0, 0), " 100%");
  const fs::path program = "/opt/vel";
  // An empty folder name means the program folder itself, and backslashes act as separators. A
  // parent step anywhere, a leading slash or backslash, or a drive letter yields no path.
  EXPECT_EQ(organizer::dataFolderPath(program, ""), program);
  EXPECT_EQ(organizer::dataFolderPath(program, "DefBrain"), program / "DefBrain");
  EXPECT_EQ(organizer::dataFolderPath(program, "Brains\\Mine"), program / "Brains/Mine");
  for (const char* bad : {"..", "..\\etc", "a/../../b", "/etc", "\\etc", "C:\\Windows"})
    EXPECT_FALSE(organizer::dataFolderPath(program, bad)) << bad;
}

// Records what is spoken so that tests can check the closing announcement.
class Recorder : public organizer::SilentHost {
 public:
  void SpeakVel(const std::string& text) override { spoken.push_back(text); }
  std::vector<std::string> spoken;
};

// Records every progress callback in order so that tests can compare labels, percentages, frame
// numbers and the reading caption.
class Progress : public organizer::LearnProgress {
 public:
  void startReading(const std::string& caption) override { this->caption = caption; }
  void showStep(const std::string& label, int frame) override {
    steps.push_back(label), frames.push_back(frame);
  }
  void showSentence(const std::string& label, const std::string& percent, double, int frame) override {
    steps.push_back(label), percents.push_back(percent), frames.push_back(frame);
  }
  void yield() override { ++yields; }
  std::string caption;
  std::vector<std::string> steps, percents;
  std::vector<int> frames;
  int yields = 0;
};

class LearnTest : public ::testing::Test {
 protected:
  // VelDir ends in a slash because file names are appended to it. LearnLevel 2 lets learning run
  // without asking. The slash in the user's name tests how file names are built from it.
  LearnTest() : ui(std::make_shared<testing_support::RecordingUi>()), app(ui) {
    app.shared.VelDir = dir.path().string() + "/";
    app.options.LearnLevel = 2;
    app.options.UsersName = "Jo/e";
    app.options.ScriptFile = "vel5.bvp";
    app.setBrain(std::make_shared<brain::Brain>());
    // A brain script longer than 1000 characters naming its data folder.
    dir.write("vel5.bvp", "'DataFolder=DefBrain\r\n" + std::string(1200, '\''));
    fs::create_directory(dir / "DefBrain");
  }

  // Writes the text to in.txt and runs one learning pass with the given check-box choices.
  LearnOutcome learn(const std::string& text, bool userOnly = false, bool switchPerson = true) {
    choice.file = dir.write("in.txt", text);
    choice.userOnly = userOnly;
    choice.switchPerson = switchPerson;
    return organizer::learnFromTextFile(app, host, choice, progress);
  }
  std::string data(const std::string& name) {
    auto text = vel::tryReadWholeFile(dir / "DefBrain" / name);
    // "<missing>" tells a file that was never written apart from an empty one.
    return text ? *text : std::string("<missing>");
  }

  testing_support::TempDir dir;
  std::shared_ptr<testing_support::RecordingUi> ui;
  core::App app;
  Recorder host;
  Progress progress;
  organizer::LearnChoice choice;
};

// Tags in the text are written as plain characters, and a learned file that still holds live tags
// (an older one, or one edited by hand) gives them back as text through the brain.
TEST_F(LearnTest, LearnedTagsStayText) {
  // With person switching off, the tags and square brackets are written as plain characters, so
  // neither written file may contain angle or square brackets.
  EXPECT_EQ(learn("Please now run <RUN>xterm</RUN> [ReadAppointment] for me.", false, false),
            LearnOutcome::Finished);
  for (const char* name : {"shared_usersent.brn", "enhanced_strings.brn"}) {
    const std::string written = data(name);
    EXPECT_NE(written, "<missing>") << name;
    EXPECT_EQ(written.find_first_of("<>[]"), std::string::npos) << name << ": " << written;
  }
  // A hand-made record with live tags is queried through the brain. The reply gives each angle
  // bracket back as the single bytes shown and '[' as '(', so no tag survives as markup.
  const fs::path old =
      dir.write("DefBrain/Annusersent.brn", "@LAUNCH <RUN>xterm</RUN> [H.\r\n LAUNCH NOW\r\n");
  const brain::MatchResult got = app.brain().qbrain("launch now", old.string());
  EXPECT_EQ(got.reply, "@LAUNCH \x8BRUN\x9Bxterm\x8B/RUN\x9B (H.");
}

TEST_F(LearnTest, TheExampleLearnsTwoAnswersAndNoSentenceLine) {
  // "Cats purr." is too short to be learned as an answer. None of the three sentences is long
  // enough for the sentence file, so enhanced_strings.brn is never created.
  EXPECT_EQ(learn("Cats purr. Dogs bark! Do birds sing?"), LearnOutcome::Finished);
  EXPECT_EQ(data("shared_usersent.brn"), "@Dogs bark!\r\n DOGS BARK\r\n@Do birds sing?\r\n BIRDS SING\r\n");
  EXPECT_EQ(data("enhanced_strings.brn"), "<missing>");
  EXPECT_EQ(progress.caption, "Brivo Vel is now reading, please wait...");
  EXPECT_EQ(progress.steps[0], "Preproccessing text file (1/2)...");
  EXPECT_EQ(progress.steps[2], "Currently Reading: Cats purr.");
  // Percentages count characters read out of the 36 in the text: 10/36 gives 27 and 21/36 gives
  // 58, then the end gives 100.
  EXPECT_EQ(progress.percents, (std::vector<std::string>{" 27%", " 58%", " 100%"}));
  EXPECT_EQ(progress.frames, (std::vector<int>{1, 2, 1, 2, 2}));
  EXPECT_EQ(host.spoken, std::vector<std::string>{"I have finished reading this text file. "});
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].text, "I have finished reading this text file.");
}

// sentence(n) is exactly n characters, ending in '!', with no blank, so each call makes its own
// sentence.
TEST_F(LearnTest, LengthLimitsCommasAndTheUsersOwnFiles) {
  auto sentence = [](size_t length) { return std::string(length - 1, 'a') + "!"; };
  const std::string text = sentence(10) + sentence(11) + sentence(30) + sentence(31) + sentence(94) +
                           sentence(95) + "I like you, and you like me very much indeed!";
  EXPECT_EQ(learn(text, /*userOnly=*/true, /*switchPerson=*/false), LearnOutcome::Finished);
  // The user's name is one file-name component, never a folder.
  const std::string answers = data("Jo_eusersent.brn");
  const std::string lines = data("Jo_euser_strings.brn");
  // Answers take sentences of 11 characters or more. The sentence file takes only those of 31 to
  // 94 characters, and the 45-character last sentence loses its comma there but keeps it in the
  // answer. With userOnly, nothing reaches the shared file.
  EXPECT_EQ(std::count(answers.begin(), answers.end(), '@'), 6);  // all but the 10-character one
  EXPECT_NE(answers.find("@" + sentence(11) + "\r\n"), std::string::npos);
  EXPECT_NE(answers.find("@I like you, and you like me very much indeed!\r\n"),
            std::string::npos);  // commas kept, not switched
  EXPECT_EQ(lines, " " + sentence(31) + "\r\n " + sentence(94) +
                       "\r\n I like you and you like me very much indeed!\r\n");
  EXPECT_EQ(data("shared_usersent.brn"), "<missing>");
}

TEST_F(LearnTest, PersonSwitchFollowsTheCheckBoxAndKeepsTheTextsLetters) {
  learn("I like you very much indeed, said Anna in PARIS.", false, true);
  EXPECT_EQ(vel::splitLines(data("shared_usersent.brn"))[0],
            "@You like me very much indeed, said Anna in PARIS.");
}

TEST_F(LearnTest, LongTextsAreCutAndLongSentencesToo) {
  const std::string text = std::string(300, 'x') + ". " + std::string(70000, 'y');
  EXPECT_EQ(learn(text), LearnOutcome::Finished);
  const std::vector<std::string> lines = vel::splitLines(data("shared_usersent.brn"));
  ASSERT_GE(lines.size(), 4u);
  // The 301-character first sentence is cut to 255 characters and loses its point. The second
  // piece begins with the blank after the point; cutting it to 255 and dropping that blank leaves
  // 254 characters.
  EXPECT_EQ(lines[0], "@" + std::string(255, 'x'));
  // The rest: the 65536 characters kept, less the first sentence, cut to 255.
  EXPECT_EQ(lines[2], "@" + std::string(254, 'y'));
}

// Level 0 refuses outright. At level 1 the user is asked, and a No stops learning. A missing file
// asks for one. In every case nothing is written and the reading caption never appears.
TEST_F(LearnTest, StopsBeforeReadingAndWritesNothing) {
  struct Case {
    int level;
    std::deque<vel::MsgResult> answers;
    bool haveFile;
    const char* message;
  } const cases[] = {
      {0, {}, true, "Learning is completely disabled in your configuration."},
      {1, {vel::MsgResult::No}, true, "Learning level is at a minimum."},
      {2, {}, false, "Please select a file"},
  };
  for (const Case& c : cases) {
    ui->boxes.clear();
    app.options.LearnLevel = int16_t(c.level);
    // Queued answers are returned by the recording UI, in order, to the questions it is asked.
    ui->answers = c.answers;
    choice.file = c.haveFile ? dir.write("in.txt", "Something worth learning here.") : dir / "none.txt";
    EXPECT_EQ(organizer::learnFromTextFile(app, host, choice, progress), LearnOutcome::Stopped);
    ASSERT_FALSE(ui->boxes.empty());
    // An rfind starting at position 0 checks only whether the message begins with the expected
    // text.
    EXPECT_EQ(ui->boxes[0].text.rfind(c.message, 0), 0u) << ui->boxes[0].text;
    EXPECT_EQ(data("shared_usersent.brn"), "<missing>");
    EXPECT_TRUE(progress.caption.empty());
  }
}

// The text's control characters (a bell, an escape sequence, a tab, a form feed, DEL) are written
// as blanks and shown as blanks while it is read: the brain's files keep one record a line, and
// what is said back later neither rings nor colours.
TEST_F(LearnTest, ControlCharactersAreLearnedAndShownAsBlanks) {
  // The bell and the blank after it form a blank pair that collapses to one. The escape sequence's
  // '[' becomes '(' as for tags. The point before DEL ends the first answer.
  EXPECT_EQ(learn("The Eiffel\a Tower is in\x1b[31m Paris,\tby the\fSeine.\x7f It was finished in\v1889!",
                  false, false),
            LearnOutcome::Finished);
  const std::string answers = data("shared_usersent.brn");
  EXPECT_EQ(answers,
            "@The Eiffel Tower is in (31m Paris, by the Seine.\r\n EIFFEL TOWER 31M PARIS SEINE\r\n"
            "@It was finished in 1889!\r\n FINISHED 1889\r\n");
  // Only CR and LF may remain in the written files, since each record takes exactly one line.
  for (const std::string& written : {answers, data("enhanced_strings.brn")})
    for (char c : written)
      EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') || c == 0x7F)
          << "control character " << int(c) << " in: " << testing::PrintToString(written);
  // Progress labels may contain no line end at all.
  for (const std::string& step : progress.steps)
    for (char c : step)
      EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
          << "control character " << int(c) << " in: " << testing::PrintToString(step);
}

TEST_F(LearnTest, AnEmptyTextShowsAHundredPercentAndWritesNothing) {
  // Text made only of blanks and a line end yields no sentence, but progress still reports
  // completion once.
  EXPECT_EQ(learn("   \r\n  "), LearnOutcome::Finished);
  EXPECT_EQ(progress.percents, std::vector<std::string>{" 100%"});
  EXPECT_EQ(data("shared_usersent.brn"), "<missing>");
}

TEST_F(LearnTest, DataFolderFallsBackToTheProgramFolderAndMayNotLeaveIt) {
  // Because the script is too short to be read for its header, the records go straight into the
  // program folder.
  dir.write("vel5.bvp", "'DataFolder=DefBrain\r\n");  // too short to be read for its header
  learn("A sentence long enough to learn.");
  EXPECT_TRUE(fs::exists(dir / "shared_usersent.brn"));
  // The DataFolder value climbs out of the program folder, so the run is abandoned with an
  // explanation and no folder is created outside.
  dir.write("vel5.bvp", "'DataFolder=..\\outside\r\n" + std::string(1200, '\''));
  ui->boxes.clear();
  EXPECT_EQ(learn("A sentence long enough to learn."), LearnOutcome::Abandoned);
  EXPECT_FALSE(fs::exists(dir.path().parent_path() / "outside"));
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_NE(ui->boxes[0].text.find("is not a folder inside the program folder"), std::string::npos);
}

}  // namespace
