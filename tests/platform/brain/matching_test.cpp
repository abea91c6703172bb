// Answers from brain data files through the text-matching library, called as an outside program
// calls it. The library is part of every build: a missing one fails these tests.
#include <gtest/gtest.h>

#include "base/VelError.h"
#include "platform/brain/Brain.h"
#include "platform/brain/QaIndex.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

TEST(MatchingLibraryLoad, AMissingLibraryIsAClearError) {
  try {
    // Both candidate names fail to load. The error is number 48, and its description names both
    // the library and the path that was tried.
    brain::MatchingLibrary::load({"/nonexistent/libVelsMind.so", "libNoSuchVelsMind.so"});
    FAIL() << "loaded";
  } catch (const vel::VelError& e) {
    EXPECT_EQ(e.number(), 48);
    EXPECT_NE(e.description().find("libVelsMind.so"), std::string::npos);
    EXPECT_NE(e.description().find("/nonexistent/libVelsMind.so"), std::string::npos);
  }
}

TEST(BrainMatching, KeywordRecordsAnswerByPriority) {
  TempDir dir;
  dir.write("keys.brn",
            "\"CAT\",\"\",\"\",\"Cats are nice.\",\"\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n"
            "\"CAT\",\"FOOD\",\"\",\"Cats eat fish.\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n"
            "\"DOG\",\"\",\"\",\"Woof.\",\"\",\"\",4,#FALSE#,#FALSE#,\"\"\r\n");
  brain::Brain b;
  const auto path = (dir / "keys.brn").string();
  // "cat food please" holds both keywords of the second CAT record and gets its reply rather than
  // that of the priority-2 record. The DOG record, priority 4, answers only when the third
  // argument is true. The last call asks for the file by a name in another case.
  EXPECT_EQ(b.keybrain("my cat is here", path, false).reply, "Cats are nice.");
  EXPECT_EQ(b.keybrain("cat food please", path, false).reply, "Cats eat fish.");
  EXPECT_EQ(b.keybrain("a dog", path, false).reply, "");
  EXPECT_EQ(b.keybrain("a dog", path, true).reply, "Woof.");
  EXPECT_EQ(b.keybrain("a cat", (dir / "KEYS.BRN").string(), false).reply, "Cats are nice.");
}

TEST(BrainMatching, QuestionsFindTheirAnswerLine) {
  TempDir dir;
  dir.write("qa.brn",
            "@Paris is the capital of France.\r\n CAPITAL FRANCE\r\n"
            "@Berlin is the capital of Germany.\r\n CAPITAL GERMANY\r\n");
  brain::Brain b;
  // The sentence holds the first record's keywords CAPITAL and FRANCE. The reply is that record's
  // answer line with its @ kept, and its score is over 30.
  const auto r = b.qbrain("what is the capital of france", (dir / "qa.brn").string());
  EXPECT_EQ(r.reply, "@Paris is the capital of France.");
  EXPECT_GT(r.value, 30);
}

TEST(BrainMatching, ConversationAndFragmentFiles) {
  TempDir dir;
  // A conversation file begins with a "#" line, then a prompt line and its reply line.
  dir.write("conv.brn", "#\r\nHOW ARE YOU\r\nI am fine, thanks.\r\n");
  dir.write("frag.brn", "TO BE OR NOT TO BE THAT IS THE QUESTION\r\n");
  brain::Brain b;
  EXPECT_EQ(b.convbrain("HOW ARE YOU", "", (dir / "conv.brn").string()).reply, "I am fine, thanks.");
  // fragmatch gives the whole fragment line when the sentence matches its opening words, and an
  // empty reply when no word matches.
  EXPECT_EQ(b.fragmatch("to be or not to be", (dir / "frag.brn").string()).reply,
            "TO BE OR NOT TO BE THAT IS THE QUESTION");
  EXPECT_EQ(b.fragmatch("nothing alike here", (dir / "frag.brn").string()).reply, "");
}

TEST(BrainMatching, AMissingDataFileGivesMinusOne) {
  TempDir dir;
  brain::Brain b;
  const auto missing = (dir / "missing.brn").string();
  // Each of the four calls reports a missing data file as the value -1 rather than throwing.
  EXPECT_EQ(b.qbrain("hello", missing).value, -1);
  EXPECT_EQ(b.keybrain("hello", missing, true).value, -1);
  EXPECT_EQ(b.convbrain("hello", "there", missing).value, -1);
  EXPECT_EQ(b.fragmatch("hello", missing).value, -1);
  EXPECT_EQ(b.fragmatch("hello", missing).reply, "");
}

TEST(BrainMatching, OverlongSentencesAreCutToTheLibraryLimits) {
  TempDir dir;
  dir.write("keys.brn", "\"CAT\",\"\",\"\",\"Cats.\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n");
  brain::Brain b;
  // The 20000-character word takes the sentence past the library's limits. It is cut, and the
  // leading "cat" still matches the record.
  const std::string huge = "cat " + std::string(20000, 'x');
  EXPECT_EQ(b.keybrain(huge, (dir / "keys.brn").string(), false).reply, "Cats.");
  EXPECT_GE(b.qbrain(huge, (dir / "keys.brn").string()).value, 0);
  EXPECT_GE(b.convbrain(huge, huge, (dir / "keys.brn").string()).value, 0);
  EXPECT_EQ(b.fragmatch(huge, (dir / "keys.brn").string()).value, 0);
}

}  // namespace

// Records that each answer two words of their own, so that every question has one best answer.
std::string ownWordRecords(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    // For i = 42 the record is "@Answer number 42.." (42 % 4 = 2 dots) followed by " COLOR42
    // SHAPE42 THING", which is the reply the last check of the next test expects. The dots give
    // the answer lines different lengths.
    text += "@Answer number " + n + std::string(static_cast<std::size_t>(i % 4), '.') + "\r\n COLOR" + n +
            " SHAPE" + n + " THING\r\n";
  }
  return text;
}

TEST(BrainMatching, ACompiledFileAnswersAsItsTextForm) {
  TempDir dir;
  const std::string text = ownWordRecords(300);
  // The compiled form is an index followed by the text. The index length read back from QaIndex
  // gives how much of the compiled bytes is the index.
  const auto compiled = brain::compileQaText(text, "qa.brn").value();
  // Its index holds line-end bytes, which would pair the lines wrongly if it were read as text.
  const std::string_view index(compiled.data(), brain::QaIndex::read(compiled, "qa.brn").indexLength());
  ASSERT_NE(index.find('\r'), std::string_view::npos);
  ASSERT_NE(index.find('\n'), std::string_view::npos);
  dir.write("text.brn", text);
  dir.write("Compiled.brn", compiled);
  brain::Brain b;
  for (const char* sentence : {"color0 shape0", "what about shape17 and color17", "COLOR299 shape299 thing",
                               "color150", "nothing at all"}) {
    SCOPED_TRACE(sentence);
    const auto fromText = b.qbrain(sentence, (dir / "text.brn").string());
    // The compiled file is asked twice, so the second call is served after the first has read it,
    // and both must agree with the text form.
    for (int call = 0; call < 2; ++call) {
      const auto fromCompiled = b.qbrain(sentence, (dir / "COMPILED.BRN").string());
      EXPECT_EQ(fromCompiled.value, fromText.value);
      EXPECT_EQ(fromCompiled.reply, fromText.reply);
    }
  }
  // Only COLOR42 and SHAPE42 pick out record 42; THING is shared by every record.
  EXPECT_EQ(b.qbrain("color42 shape42", (dir / "Compiled.brn").string()).reply, "@Answer number 42..");
}

TEST(BrainMatching, ACompiledFileIsReadAgainWhenItChanges) {
  TempDir dir;
  const auto file = (dir / "qa.brn").string();
  dir.write("qa.brn", brain::compileQaText("@Old answer\r\n HELLO\r\n", "qa.brn").value());
  brain::Brain b;
  EXPECT_EQ(b.qbrain("hello", file).reply, "@Old answer");
  // The same path goes from the compiled form to the text form and back, and each call answers
  // from what the file holds at that moment.
  dir.write("qa.brn", "@New answer, longer\r\n HELLO\r\n");  // saved again in text form
  EXPECT_EQ(b.qbrain("hello", file).reply, "@New answer, longer");
  dir.write("qa.brn", brain::compileQaText("@Compiled again\r\n HELLO\r\n", "qa.brn").value());
  EXPECT_EQ(b.qbrain("hello", file).reply, "@Compiled again");
}

TEST(BrainMatching, ADamagedCompiledFileIsReportedNotRead) {
  TempDir dir;
  std::string bytes = brain::compileQaText("@Hello\r\n HI\r\n", "qa.brn").value();
  // In the layout the reference compiler writes, bytes 0 to 3 hold the total length, byte 4 the
  // first node's character, bytes 5 to 8 its next sibling, and byte 9 the low byte of its word
  // flag, where only 0 or 1 are written.
  bytes[9] = 7;  // a word flag no node has
  dir.write("qa.brn", bytes);
  brain::Brain b;
  try {
    b.qbrain("hi", (dir / "qa.brn").string());
    FAIL() << "read";
  } catch (const brain::QaFileError& e) {
    EXPECT_NE(e.description().find("damaged compiled"), std::string::npos);
    EXPECT_NE(e.description().find("qa.brn"), std::string::npos);
  }
}
