/*
 * Tests the ten-field comma record used by keyword data files. toLine writes six quoted text
 * fields, a 16-bit priority, two #TRUE#/#FALSE# flags and a last quoted field, ending in CRLF;
 * parseAll and readFile read such lines back. The cases cover how the writer handles quotes and
 * line ends, the forms the reader accepts, the error numbers for damaged records, and writing and
 * appending to files. They also cover readFile's mode that skips and names damaged records when
 * given a list. A randomized test checks that any text either parses or throws VelError, and that
 * whatever parses writes back to an equal record.
 */
#include "core/KeywordRecord.h"

#include <gtest/gtest.h>

#include <random>

#include "base/Files.h"
#include "base/VelError.h"
#include "tests/support/TempDir.h"

using core::KeywordRecord;
using testing_support::TempDir;

namespace {

// A record with five fields set and priority 1, used as a known value for comparisons after round
// trips; every other field keeps its default.
KeywordRecord phoneRecord() {
  KeywordRecord r;
  r.SearchText = "MOM";
  r.AdditionalText = "mobile";
  r.Response1 = "Mom's mobile number is";
  r.Response2 = "555-0100";
  r.Priority = 1;
  return r;
}

}  // namespace

TEST(KeywordRecord, WritesTheTenFieldLine) {
  // A default record writes priority 1 and both flags as #FALSE#. Text fields are quoted even when
  // empty.
  EXPECT_EQ(KeywordRecord{}.toLine(), "\"\",\"\",\"\",\"\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n");
  KeywordRecord r = phoneRecord();
  r.Priority = -3;
  r.RepeatSentence = true;
  r.TextAfterRepeat = "a, b";
  EXPECT_EQ(r.toLine(),
            "\"MOM\",\"mobile\",\"\",\"Mom's mobile number is\",\"555-0100\",\"\",-3,#TRUE#,#FALSE#,"
            "\"a, b\"\r\n");
}

TEST(KeywordRecord, QuotesAndLineEndsCannotBreakTheRecord) {
  KeywordRecord r;
  r.SearchText = "SAY \"HI\"";
  r.Response1 = "line one\r\nline two";
  r.TextAfterRepeat = "\"";
  // The writer turns each double quote into two single quotes and each CR and LF into a blank. So
  // "line one\r\nline two" becomes "line one  line two" with two blanks, and no quote inside a
  // field can end it early.
  EXPECT_EQ(r.toLine(),
            "\"SAY ''HI''\",\"\",\"\",\"line one  line two\",\"\",\"\",1,#FALSE#,#FALSE#,\"''\"\r\n");
  // The reader keeps the single quotes as they are, so the change made on writing is not undone. A
  // second record after the first checks that the changed line still ends where it should.
  auto back = KeywordRecord::parseAll(r.toLine() + phoneRecord().toLine());
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].SearchText, "SAY ''HI''");
  EXPECT_EQ(back[0].TextAfterRepeat, "''");
  EXPECT_EQ(back[1], phoneRecord());
}

TEST(KeywordRecord, ReadsTheFormsOfExistingFiles) {
  struct Case {
    std::string text;
    int16_t priority;
    bool repeat;
    bool learn;
    std::string last;
  };
  // Each case varies one form: CRLF, LF or no line end, blanks around fields, trailing blank
  // lines, lower-case flags or flags without #, unquoted text and decimal priorities. 2.5 reads as
  // 2 and 3.5 as 4, so halves round to the even number. An empty priority reads as 0, and -32768,
  // the lowest 16-bit value, is accepted. In the last case a CRLF sits between fields 5 and 6, so
  // records are counted by fields, not by lines.
  const Case cases[] = {
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",2,#TRUE#,#FALSE#,\"x\"\r\n", 2, true, false, "x"},
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",2,#true#,#TRUE#,\"x\"\n", 2, true, true, "x"},    // LF only
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",4,#FALSE#,#FALSE#,\"x\"", 4, false, false, "x"},  // no line end
      {"\"A\", \"\" ,\"\",\"r\",\"\",\"\", 3 ,#FALSE#,#FALSE#,\"x\"\r\n\r\n\r\n", 3, false, false, "x"},
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",2.5,FALSE,TRUE,\"x\"\r\n", 2, false, true, "x"},  // half to even
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",3.5,#FALSE#,#FALSE#,x\r\n", 4, false, false, "x"},
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",,#FALSE#,#FALSE#,\"\"\r\n", 0, false, false, ""},
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",-32768,#FALSE#,#FALSE#,\"\"\r\n", -32768, false, false, ""},
      {"\"A\",\"\",\"\",\"r\",\"\"\r\n\"\",1,#FALSE#,#FALSE#,\"x\"\r\n", 1, false, false,
       "x"},  // fields, not lines
  };
  for (const auto& c : cases) {
    auto records = KeywordRecord::parseAll(c.text);
    ASSERT_EQ(records.size(), 1u) << c.text;
    EXPECT_EQ(records[0].SearchText, "A");
    EXPECT_EQ(records[0].Response1, "r");
    EXPECT_EQ(records[0].Priority, c.priority) << c.text;
    EXPECT_EQ(records[0].RepeatSentence, c.repeat) << c.text;
    EXPECT_EQ(records[0].LearnResponse, c.learn) << c.text;
    EXPECT_EQ(records[0].TextAfterRepeat, c.last) << c.text;
  }
}

// Inside quotes a comma is text, so the field count stays at ten.
TEST(KeywordRecord, CommasInsideQuotesBelongToTheText) {
  auto records =
      KeywordRecord::parseAll("\"HELLO, YOU\",\"\",\"\",\"Hi, there\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].SearchText, "HELLO, YOU");
  EXPECT_EQ(records[0].Response1, "Hi, there");
}

TEST(KeywordRecord, DamagedRecordsAreClearErrors) {
  struct Case {
    std::string text;
    int number;
  };
  // The expected values are the VelError numbers the reader gives for: a record that ends early or
  // leaves a quote open, a priority or flag that is not a number or a known word, and a priority
  // beyond the 16-bit range.
  const Case cases[] = {
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",1,#FALSE#\r\n", 62},                 // ends before field 10
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",1,#FALSE#,#FALSE#,\"open\r\n", 62},  // unclosed quote
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",high,#FALSE#,#FALSE#,\"\"\r\n", 13},
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",1,#MAYBE#,#FALSE#,\"\"\r\n", 13},
      {"\"A\",\"\",\"\",\"r\",\"\",\"\",40000,#FALSE#,#FALSE#,\"\"\r\n", 6},
  };
  for (const auto& c : cases) {
    try {
      // A valid default line is put first, so each damaged record is the second one and its error
      // must name "record 2".
      KeywordRecord::parseAll(KeywordRecord{}.toLine() + c.text);
      ADD_FAILURE() << c.text;
    } catch (const vel::VelError& e) {
      EXPECT_EQ(e.number(), c.number) << c.text;
      EXPECT_NE(e.description().find("record 2"), std::string::npos) << e.description();
    }
  }
  // Empty text and text of only blanks and line ends give no records, not an error.
  EXPECT_TRUE(KeywordRecord::parseAll("").empty());
  EXPECT_TRUE(KeywordRecord::parseAll("\r\n \r\n").empty());
}

// writeFile followed by appendToFile must leave exactly the two lines joined, and readFile must
// return them in order.
TEST(KeywordRecord, FilesRoundTripAndAppend) {
  TempDir dir;
  const auto file = dir / "userphone.dat";
  KeywordRecord second = phoneRecord();
  second.SearchText = "DAD";
  KeywordRecord::writeFile(file, {phoneRecord()});
  second.appendToFile(file);
  EXPECT_EQ(KeywordRecord::readFile(file), (std::vector<KeywordRecord>{phoneRecord(), second}));
  EXPECT_EQ(vel::readWholeFile(file), phoneRecord().toLine() + second.toLine());
  // A record cut off after two fields makes readFile throw, and the error text names the file.
  dir.write("broken.brn", "\"A\",\"\"\r\n");
  try {
    KeywordRecord::readFile(dir / "broken.brn");
    FAIL();
  } catch (const vel::VelError& e) {
    EXPECT_NE(e.description().find("broken.brn"), std::string::npos);
  }
}

TEST(KeywordRecord, ScrambledInputGivesRecordsOrAClearError) {
  // Pieces of real records, put together at random: the reader must never read out of bounds or
  // fail any other way than with a VelError.
  const std::string pieces[] = {"\"",  ",", "\r\n",     "\n",    "\r", "#TRUE#", "#FALSE#", "1", "-",
                                "2.5", " ", "\"TEXT\"", "99999", "#",  "''",     "\t",      "x"};
  // Seed 11 makes the 3000 rounds the same on every run. Odd rounds start from a valid line, so
  // the pieces also land after a complete record.
  std::mt19937 gen(11);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 60);
  const std::string valid = KeywordRecord{}.toLine();
  for (int round = 0; round < 3000; ++round) {
    std::string text = round % 2 ? valid : "";
    for (int n = length(gen); n > 0; --n) text += pieces[pick(gen)];
    try {
      for (const auto& record : KeywordRecord::parseAll(text)) {
        // Any record that was read must write a line that reads back to an equal record.
        EXPECT_EQ(KeywordRecord::parseAll(record.toLine()).at(0), record);  // what is read, writes back
      }
    } catch (const vel::VelError&) {
    }
  }
}

TEST(KeywordRecord, HugePrioritiesOverflowCleanly) {
  // Each value is beyond the range of a double or of 16 bits. Each must give kErrOverflow, not a
  // wrapped or infinite priority.
  for (const char* priority : {"99999999999999999999999", "1e400", "-1e400"}) {
    std::string text =
        std::string("\"A\",\"\",\"\",\"r\",\"\",\"\",") + priority + ",#FALSE#,#FALSE#,\"\"\r\n";
    try {
      KeywordRecord::parseAll(text);
      ADD_FAILURE() << priority;
    } catch (const vel::VelError& e) {
      EXPECT_EQ(e.number(), vel::kErrOverflow) << priority;
    }
  }
}

// One damaged record costs that record, not the file; a record appended after a last line that
// lost its line end still reads.
TEST(KeywordRecord, DamagedRecordIsSkippedAndNamedWhenAskedTo) {
  TempDir dir;
  const auto file = dir / "userphone.dat";
  KeywordRecord dad = phoneRecord();
  dad.SearchText = "DAD";
  dir.write("userphone.dat", phoneRecord().toLine() +
                                 "\"BROKEN\",\"\",\"\",\"r\",\"\",\"\",high,#FALSE#,#FALSE#,\"\"\r\n" +
                                 "\"UNENDED\",\"\",\"\",\"r\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"");
  dad.appendToFile(file);
  std::vector<std::string> damaged;
  // With a list passed, readFile skips the record whose priority is "high" instead of throwing,
  // and adds one message for it.
  auto records = KeywordRecord::readFile(file, &damaged);
  // Three records come back: the broken one is gone, and both UNENDED and the appended DAD read.
  // So appending after a last line with no CRLF does not merge two records.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0], phoneRecord());
  EXPECT_EQ(records[1].SearchText, "UNENDED");
  EXPECT_EQ(records[2], dad);
  ASSERT_EQ(damaged.size(), 1u);
  EXPECT_NE(damaged[0].find("record 2"), std::string::npos) << damaged[0];
  EXPECT_NE(damaged[0].find("userphone.dat"), std::string::npos) << damaged[0];
}
