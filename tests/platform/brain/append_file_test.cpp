// Appending lines and keyword records to brain files.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/VelError.h"
#include "platform/brain/Brain.h"
#include "platform/brain/KeywordRecordLine.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// Neither call gets a doubled line end: the first line has none and gets CR LF added, while the
// second already ends in CR LF and is written as it is. The file does not exist before the first
// call, which creates it.
TEST(BrainAppendFile, AppendsWholeLinesWithCrLfAndCreatesTheFile) {
  TempDir dir;
  brain::Brain b;
  const std::string path = (dir / "Annauser.brn").string();
  b.AppendFile(path, "\"MAIL ANNA\",\"\",\"\",\"Hi\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"");
  b.AppendFile(path, "plain line\r\n");
  EXPECT_EQ(dir.read("Annauser.brn"),
            "\"MAIL ANNA\",\"\",\"\",\"Hi\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\nplain line\r\n");
}

TEST(BrainAppendFile, FindsTheFileInAnyCaseAndReadsBackslashes) {
  TempDir dir;
  dir.write("ANNAUSER.BRN", "first\r\n");
  brain::Brain b;
  // The path uses a backslash before the name and gives the name in lower case; the line is
  // appended to the upper-case file already in the folder, and no second file appears beside it.
  b.AppendFile(dir.path().string() + "\\annauser.brn", "second");
  EXPECT_EQ(dir.read("ANNAUSER.BRN"), "first\r\nsecond\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "annauser.brn"));
}

// What the e-mail skill writes for a response holding quotes stays one record of ten fields.
TEST(BrainAppendFile, KeywordRecordsWithQuotesStayWhole) {
  TempDir dir;
  brain::Brain b;
  // Each double quote inside a field is stored as two single quotes, while the quotes that bound
  // the fields stay as they were.
  b.AppendFile((dir / "u.brn").string(),
               R"("MAIL "BIG" ANNA","","","Say "hi" to Anna","","",1,#FALSE#,#FALSE#,"")");
  const std::string stored = dir.read("u.brn");
  EXPECT_EQ(stored,
            "\"MAIL ''BIG'' ANNA\",\"\",\"\",\"Say ''hi'' to Anna\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n");
  // The stored line ends in CR LF, which is cut off before splitting so the last field reads as it
  // was written.
  const auto fields = brain::splitKeywordRecord(stored.substr(0, stored.size() - 2));
  ASSERT_TRUE(fields);
  EXPECT_EQ((*fields)[3], "Say ''hi'' to Anna");
}

TEST(BrainAppendFile, EndsAnUnfinishedLastLineFirst) {
  TempDir dir;
  // The file's only line has no line end, so the appended line would join the record if AppendFile
  // did not end that line first.
  dir.write("f.brn", "\"A\",\"\",\"\",\"B\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"");
  brain::Brain b;
  b.AppendFile((dir / "f.brn").string(), "next");
  EXPECT_EQ(dir.read("f.brn"), "\"A\",\"\",\"\",\"B\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\nnext\r\n");
}

TEST(BrainAppendFile, FailsClearlyWhenTheFolderIsMissing) {
  TempDir dir;
  brain::Brain b;
  try {
    // A folder that does not exist is reported as kErrPathNotFound. The empty path below throws a
    // VelError whose number the test does not check.
    b.AppendFile((dir / "nowhere" / "f.brn").string(), "line");
    FAIL() << "no error";
  } catch (const vel::VelError& e) {
    EXPECT_EQ(e.number(), vel::kErrPathNotFound);
  }
  EXPECT_THROW(b.AppendFile("", "line"), vel::VelError);
}

TEST(KeywordRecordLine, QuotesAndLineBreaksInsideFieldsCannotSpoilTheRecord) {
  struct Case {
    const char* line;
    const char* stored;
  };
  // The third case has more than ten fields: the extra ones are folded into the fourth, and their
  // quotes and commas become pairs of single quotes, so ten fields remain. A CR LF inside a field
  // becomes two blanks. A line not shaped as a keyword record, such as plain text or three fields,
  // comes back unchanged.
  const Case cases[] = {
      {R"("KEY","","","say "hi" now","","",1,#FALSE#,#FALSE#,"")",
       R"("KEY","","","say ''hi'' now","","",1,#FALSE#,#FALSE#,"")"},
      {R"("A "B" C","","","R","","",1,#FALSE#,#FALSE#,"")",
       R"("A ''B'' C","","","R","","",1,#FALSE#,#FALSE#,"")"},
      {R"("K","","","a","b","c","d","","",2,#TRUE#,#FALSE#,"end "x"")",
       R"("K","","","a'',''b'',''c'',''d","","",2,#TRUE#,#FALSE#,"end ''x''")"},
      {"\"K\",\"\",\"\",\"two\r\nlines\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"",
       "\"K\",\"\",\"\",\"two  lines\",\"\",\"\",1,#FALSE#,#FALSE#,\"\""},
      {R"("K","","","fine","","",1,#FALSE#,#FALSE#,"")", R"("K","","","fine","","",1,#FALSE#,#FALSE#,"")"},
      {"plain \"quoted\" text", "plain \"quoted\" text"},
      {R"("only","three","fields")", R"("only","three","fields")"},
  };
  for (const auto& c : cases) EXPECT_EQ(brain::mendKeywordRecordLine(c.line), c.stored) << c.line;
}

TEST(KeywordRecordLine, SplitsTheTenFields) {
  // Fields come back without their quotes, and the count and the #TRUE#/#FALSE# flags come back as
  // written, ten fields in all.
  const auto fields = brain::splitKeywordRecord(R"("K1","K2","EX","R1","R2","R3",3,#TRUE#,#FALSE#,"after")");
  ASSERT_TRUE(fields);
  const std::vector<std::string> expected = {"K1", "K2", "EX",     "R1",      "R2",
                                             "R3", "3",  "#TRUE#", "#FALSE#", "after"};
  EXPECT_EQ(*fields, expected);
}

}  // namespace
