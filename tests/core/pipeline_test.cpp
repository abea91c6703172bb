/*
 * Tests GetResponse, which turns the user's input into a reply. SplitSentence cuts the input into
 * sentences; each sentence goes through built-in phrases, a chain of skills and, where none of
 * these answers, a run of the brain script. The answers are then joined. The tests script skill
 * answers through skills and read its call log. They read message boxes, opened windows and debug
 * text through ui, and the commands handed on through commands. Cases cover diagnostics mode, web
 * addresses, dictation, the skill chain, help, emotion tags, state kept between sentences, script
 * errors, time limits, refusal while responding, and the 200-sentence cap.
 */
#include <gtest/gtest.h>

#include "base/InputBudget.h"
#include "core/BrainScriptRun.h"
#include "core/ResponsePipeline.h"
#include "tests/core/PipelineFixture.h"

using namespace BrivoVel;
using testing_support::PipelineTest;

// Each mark is tried in the order period, question mark, exclamation mark, and only at its first
// place in the text. The split happens at the first of these that has a blank after it. The
// sentence keeps the text before the mark, and the returned remainder starts at the blank. "It
// costs 3.50 dollars. Thanks" stays whole because its first period is in 3.50. "Wow! Really? Yes."
// splits at the question mark because its first period has no blank after it.
TEST(SplitSentence, SplitsAtTheFirstMarkFollowedByABlank) {
  struct Case {
    std::string input, sentence, remainder;
  };
  const Case cases[] = {
      {"Hello. How are you?", "Hello", " How are you?"},
      {"It costs 3.50 dollars. Thanks", "It costs 3.50 dollars. Thanks", ""},
      {"Wow! Really? Yes.", "Wow! Really", " Yes."},
      {"Hi. ", "Hi", " "},
      {"No marks here", "No marks here", ""},
      {"Stop! Now", "Stop", " Now"},
      {"Why? Because.", "Why", " Because."},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    std::string sentence = c.input;
    EXPECT_EQ(SplitSentence(sentence), c.remainder) << c.input;
    EXPECT_EQ(sentence, c.sentence) << c.input;
  }
}

// Both phrases are found inside a longer sentence and give fixed answers. Once the mode is off,
// "return to normal" goes on to the brain like any other input, and no message box is shown at any
// point.
TEST_F(PipelineTest, DiagnosticsPhrasesSwitchTheModeAndAnswerExactly) {
  brainAnswers("\"Brain says hi\"");
  std::string input = "Please activate TORMELIN brain diagnostics now";
  EXPECT_EQ(GetResponse(input), "Diagnostics mode has been enabled.");
  EXPECT_TRUE(application.DiagnosticsMode);
  input = "Return to Normal";
  EXPECT_EQ(GetResponse(input), "Diagnostics mode has been disabled.");
  EXPECT_FALSE(application.DiagnosticsMode);
  input = "return to normal";
  EXPECT_EQ(GetResponse(input), "Brain says hi\n");
  EXPECT_TRUE(ui->boxes.empty());
}

// In diagnostics mode the brain's Diagnostics function fills the box, with <vbcrlf> turned into
// CRLF and a hint added. The GetResponse answer gets a prefix and a capital first letter.
TEST_F(PipelineTest, DiagnosticsModeShowsTheBoxAndPrefixesReplies) {
  brainScript(
      "Function Diagnostics(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  Diagnostics = \"Line one<vbcrlf>Line two\"\r\nEnd Function\r\n"
      "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  GetResponse = \"fine\"\r\nEnd Function\r\n");
  application.DiagnosticsMode = true;
  std::string input = "how are you";
  EXPECT_EQ(GetResponse(input), "Diagnostics Enabled: Fine\n");
  ASSERT_EQ(ui->boxes.size(), 1u);
  EXPECT_EQ(ui->boxes[0].title, "Vel Diagnostics");
  EXPECT_EQ(ui->boxes[0].text,
            "Line one\r\nLine two\r\n\r\nSay \"Return to Normal\" to turn off diagnostics mode.");
  // When a built-in skill answers instead, the script never runs, so the box only says no
  // diagnostics can be given.
  skills->answers["LearnPhone"] = "I learned that number.";
  input = "Anna's number is 555 1234";
  GetResponse(input);
  EXPECT_EQ(ui->boxes.back().text,
            "An internal assistant feature has been activated.  The external script was not called, so no "
            "diagnostics information can be given.");
}

TEST_F(PipelineTest, WebAddressesGoToTheLauncher) {
  skills->answers["RunProgram"] = "Opening the page.";
  struct Case {
    std::string input, address;
  };
  const Case cases[] = {
      {"please go to www.Example.org/Page now", "www.Example.org/Page"},
      {"open http://example.org", "http://example.org"},
      {"Take me to WWW.example.org", "WWW.example.org"},
  };
  for (const auto& c : cases) {
    std::string input = c.input;
    EXPECT_EQ(GetResponse(input), "Opening the page.");
    EXPECT_EQ(skills->calls.back(), std::make_pair(std::string("RunProgram"), c.address));
  }
  // Text without an address goes to RunCommand, which gives no answer here, so the brain answers.
  brainAnswers("\"The door is open.\"");
  std::string input = "open the door";
  EXPECT_EQ(GetResponse(input), "The door is open.\n");
  EXPECT_EQ(skills->count("RunCommand"), 1);
}

// A RunCommand answer becomes the reply, and LearnPhone is never asked.
TEST_F(PipelineTest, RunCommandAnswersWhenItStartedSomething) {
  skills->answers["RunCommand"] = "OK, I will now run Calculator.";
  std::string input = "run calculator";
  EXPECT_EQ(GetResponse(input), "OK, I will now run Calculator.");
  EXPECT_EQ(skills->count("LearnPhone"), 0);
}

TEST_F(PipelineTest, DictationPhrasesOpenANewPad) {
  for (const char* phrase : {"take a letter", "Please BEGIN DICTATION"}) {
    std::string input = phrase;
    EXPECT_EQ(GetResponse(input),
              "I will open my 'Vel Pad' application for you to dictate in. Select 'Begin Dictation' from the "
              "speech menu to begin.");
  }
  // Each dictation phrase opens its own frmMain window, so two phrases record it twice.
  EXPECT_EQ(ui->windows, (std::vector<std::string>{"frmMain", "frmMain"}));
}

TEST_F(PipelineTest, SkillChainStopsAtTheFirstRealAnswer) {
  brainAnswers("\"brain\"");
  struct Case {
    std::string skill, answer;
    std::vector<std::string> asked;  // skills asked after the one that answers
    std::string reply;
  };
  // A short answer such as "ok" does not end the chain: CallPerson, GetAppointment and WindowsHelp
  // are each still asked once. Only the start of the reply is checked, so the reply may go on
  // after "Ok".
  const Case cases[] = {
      {"LearnPhone", "I will remember that.", {}, "I will remember that."},
      {"VelDialer", "Dialing.", {}, "Dialing."},
      {"GetAppointment", "Set", {}, "Set"},  // three characters and the line feed stop the chain
      {"LearnPhone", "ok", {"CallPerson", "GetAppointment", "WindowsHelp"}, "Ok"},
  };
  for (const auto& c : cases) {
    skills->answers.clear();
    skills->calls.clear();
    skills->answers[c.skill] = c.answer;
    std::string input = "hello there";
    std::string reply = GetResponse(input);
    for (const auto& later : c.asked) EXPECT_EQ(skills->count(later), 1) << later;
    if (c.asked.empty()) {
      EXPECT_EQ(skills->count("WindowsHelp"), 0) << c.skill;
    }
    EXPECT_EQ(reply.substr(0, c.reply.size()), c.reply) << c.skill;
  }
}

TEST_F(PipelineTest, DesktopHelpReplacesEarlierSentences) {
  brainAnswers("\"Brain answer.\"");
  skills->answers["WindowsHelp"] = "";
  std::string input = "Hello. How do I print?";
  std::string reply = GetResponse(input);
  // WindowsHelp is asked once for each of the two sentences.
  EXPECT_EQ(skills->count("WindowsHelp"), 2);
  // The appointment skill's line end stays between the answers of two sentences.
  EXPECT_EQ(reply, "Brain answer.\n\nBrain answer.\n");
  // Help answers only the second sentence: it discards the first one's answer.
  skills->responder = [](const std::string& skill,
                         const std::string& sentence) -> std::optional<std::string> {
    if (skill == "WindowsHelp" && sentence.find("print") != std::string::npos) return "Printing help opened.";
    return std::nullopt;
  };
  input = "Hello. How do I print?";
  // The responder answers only the sentence containing "print", and the reply is that answer
  // alone.
  EXPECT_EQ(GetResponse(input), "Printing help opened.");
}

TEST_F(PipelineTest, PendingHelpQuestionComesFirst) {
  brainAnswers("\"brain\"");
  application.shared.PendingHelpProgram = "Editor";
  application.shared.PendingHelpFile = "editor.html";
  std::string input = "How do I save";
  // With a pending help program and file, the input is first taken as a help question. GetHelp is
  // the second skill called, and the reply starts with the fixed help text.
  std::string reply = GetResponse(input);
  EXPECT_EQ(reply.rfind("I will try to help you find an answer to your question. You may ask me another "
                        "question or say NO if you don't have any more questions.",
                        0),
            0u);
  EXPECT_EQ(skills->calls[1].first, "GetHelp");
  EXPECT_EQ(reply.find("I could not show you help on that."), std::string::npos);
  // Help that was not shown (no topic, or the desktop could not open it) is told.
  skills->helpShown = false;
  input = "yes";
  EXPECT_EQ(GetResponse(input).rfind("I will try to help you find an answer to your question. You may ask me "
                                     "another question or say NO if you don't have any more questions. I "
                                     "could not show you help on that.",
                                     0),
            0u);
  // Saying no ends the help session, which clears both pending fields.
  input = "no thanks";
  GetResponse(input);
  EXPECT_TRUE(application.shared.PendingHelpProgram.empty());
  EXPECT_TRUE(application.shared.PendingHelpFile.empty());
}

TEST_F(PipelineTest, EmotionTagsSetTheExpressionAndVanish) {
  struct Case {
    std::string answer, expression, reply;
  };
  // An "[x." tag with one letter sets TagExpression and is removed, while the blank before it
  // stays. With both an h and an s tag, in either order, the expression is SAD. A reply without
  // tags leaves it empty.
  const Case cases[] = {
      {"[h.Glad [S.to hear", "SAD", "Glad to hear\n"},
      {"[s.Sorry[H.", "SAD", "Sorry\n"},
      {"Plain", "", "Plain\n"},
      {"[z.Sleepy", "SNOOZE", "Sleepy\n"},
  };
  for (const auto& c : cases) {
    brainAnswers("\"" + c.answer + "\"");
    std::string input = "x";
    EXPECT_EQ(GetResponse(input), c.reply);
    EXPECT_EQ(application.conversation.TagExpression, c.expression) << c.answer;
  }
}

TEST_F(PipelineTest, DataPathFollowsTheScriptsDataFolderLine) {
  std::string shortScript =
      "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  GetResponse = p\r\nEnd Function\r\n";
  brainScript(shortScript);
  std::string input = "where";
  std::string cwd = std::filesystem::current_path().string();
  // The brain gets the data path as its p argument. Without a DataFolder line, the path is the
  // working directory followed by "//".
  EXPECT_EQ(GetResponse(input), cwd + "//\n");
  // A "'DataFolder=" comment line gives the trimmed folder name under the working directory, with
  // a trailing slash. This holds even with a 1000-character line at the end of the script.
  brainScript("'Type=Brain\r\n'DataFolder= MyData \r\n" + shortScript + "'" + std::string(1000, 'x') +
              "\r\n");
  input = "where";
  EXPECT_EQ(GetResponse(input), cwd + "/MyData/\n");
}

TEST_F(PipelineTest, EveryBrainRunHandsItsCommandsOn) {
  brainAnswers("\"\"");
  std::string input = "quiet";
  // Even an empty brain answer hands its commands on, as one empty string.
  EXPECT_EQ(GetResponse(input), "");
  ASSERT_EQ(commands->received.size(), 1u);
  EXPECT_EQ(commands->received[0], "");
  // Text after <storevars> is split at &. Emotion goes to the command sink, the other pairs set
  // conversation fields, and the whole tag part is cut from the reply.
  brainAnswers("\"Hi<storevars>Emotion=<SHOWVEL>&Hate=2&ScriptMem2=blue\"");
  input = "hi";
  EXPECT_EQ(GetResponse(input), "Hi\n");
  EXPECT_EQ(commands->received.back(), "<SHOWVEL>");
  EXPECT_EQ(application.conversation.Hate, 2);
  EXPECT_EQ(application.conversation.ScriptMem2.toString(), "blue");
}

TEST_F(PipelineTest, StateCarriesFromSentenceToSentence) {
  brainScript(
      "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  Dim n : n = 0\r\n"
      "  If m2 <> \"\" Then n = CInt(m2)\r\n"
      "  n = n + 1\r\n"
      "  GetResponse = \"Answer \" & n & \" to \" & Trim(s) & \"<storevars>ScriptMem2=\" & n\r\n"
      "End Function\r\n");
  std::string input = "One. Two? Three";
  // The ScriptMem2 that one sentence's run stores is read as m2 by the next run, so the numbers
  // rise 1, 2, 3. The answers are joined with an empty line between them.
  EXPECT_EQ(GetResponse(input), "Answer 1 to One\n\nAnswer 2 to Two\n\nAnswer 3 to Three\n");
  EXPECT_EQ(application.conversation.ScriptMem2.toString(), "3");
}

TEST_F(PipelineTest, ScriptErrorsAreShownAndThePipelineGoesOn) {
  brainScript(
      "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  GetResponse = 1 / 0\r\nEnd Function\r\n");
  std::string input = "divide";
  EXPECT_EQ(GetResponse(input), "");
  ASSERT_EQ(ui->boxes.size(), 1u);
  // A run-time script error gives an empty reply and a box that starts with the error number and
  // its line. The next input still runs.
  EXPECT_EQ(ui->boxes[0].text.rfind("Error 11 occured on line 2 in column", 0), 0u);
  // With brain.bvp removed, the run fails before any script code runs, and a second box starts
  // with "Error 53 ".
  std::filesystem::remove(folder / "brain.bvp");
  input = "missing";
  EXPECT_EQ(GetResponse(input), "");
  ASSERT_EQ(ui->boxes.size(), 2u);
  EXPECT_EQ(ui->boxes.back().text.rfind("Error 53 ", 0), 0u);
}

TEST_F(PipelineTest, ARunawayBrainIsStopped) {
  // A 200 ms budget stops the endless loop, so the reply is empty and one box reports it.
  host->setTimeBudget(std::chrono::milliseconds(200));
  brainScript(
      "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  Do : Loop\r\nEnd Function\r\n");
  std::string input = "loop";
  EXPECT_EQ(GetResponse(input), "");
  EXPECT_EQ(ui->boxes.size(), 1u);
}

TEST_F(PipelineTest, ASecondCallWhileOneRunsIsRefused) {
  // While Responding is set, GetResponse returns empty at once and asks no skill.
  application.Responding = true;
  brainAnswers("\"hi\"");
  std::string input = "hello";
  EXPECT_EQ(GetResponse(input), "");
  EXPECT_TRUE(skills->calls.empty());
}

// A paste of many sentences is answered for its first 200; the rest is left unanswered, the
// debug log says how much, and the input keeps what was not answered. 200 sentences exactly are
// all answered.
TEST_F(PipelineTest, APasteIsAnsweredForItsFirst200Sentences) {
  brainAnswers("s");
  application.shared.DebugMode = true;
  struct Case {
    int sentences;
    int answered;
  };
  for (const Case c : {Case{200, 200}, Case{201, 200}, Case{450, 200}}) {
    skills->calls.clear();
    ui->debugText.clear();
    std::string input;
    // Each "Line n. " ends in a blank, so SplitSentence makes one sentence per line. LearnPhone is
    // asked once per answered sentence, which makes its call count the number answered.
    for (int i = 1; i <= c.sentences; ++i) input += "Line " + std::to_string(i) + ". ";
    const std::string reply = GetResponse(input);
    EXPECT_EQ(skills->count("LearnPhone"), c.answered) << c.sentences;
    EXPECT_NE(reply.find("Line 200"), std::string::npos) << c.sentences;
    EXPECT_EQ(reply.find("Line 201"), std::string::npos) << c.sentences;
    const bool cut = c.sentences > c.answered;
    EXPECT_EQ(ui->debugText.find("Input answered for its first 200 sentences") != std::string::npos, cut)
        << c.sentences << ": " << ui->debugText;
    EXPECT_EQ(input.find("Line 201. ") != std::string::npos, cut) << c.sentences;
  }
}

// One budget covers the whole input: a brain that never finishes holds the first sentence until
// the input's time is spent, and the later sentences go on without it.
TEST_F(PipelineTest, OneTimeBudgetCoversEveryBrainRunOfAnInput) {
  brainScript(
      "Function GetResponse(s, u, v, l, p, h, sw, i, c, ps, t, m2, m3, m4, m5)\r\n"
      "  Do\r\n  Loop\r\nEnd Function\r\n");
  // shortBudget is never passed on; it only lives across the GetResponse call below.
  vel::InputBudget shortBudget(std::chrono::milliseconds(50));
  std::string input = "One. Two. Three.";
  EXPECT_EQ(BrivoVel::GetResponse(input), "");
  // All three sentences still reach LearnPhone after the first sentence's brain run is stopped.
  EXPECT_EQ(skills->count("LearnPhone"), 3);
}
