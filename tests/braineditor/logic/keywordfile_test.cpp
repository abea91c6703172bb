// The keyword-brain file as its editor pages through it, over real files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "base/VelError.h"
#include "braineditor/logic/KeywordFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace {

using braineditor::KeywordBoxes;
using braineditor::KeywordFile;
using core::KeywordRecord;
using testing_support::TempDir;

// The line append writes for a blank record: six empty quoted texts, priority 1, both flags
// #FALSE#, an empty last text and CR LF, forty characters in all.
constexpr char kEmptyLine[] = "\"\",\"\",\"\",\"\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n";

// Builds one record line. The search text goes in the first field and `response2` in the fifth.
// The fourth field is always "R1", the flags are #FALSE# then #TRUE#, and the last text is always
// "after", which the search test finds in record 1.
std::string line(const std::string& search, const std::string& response2 = "", int priority = 1) {
  return "\"" + search + "\",\"\",\"\",\"R1\",\"" + response2 + "\",\"\"," + std::to_string(priority) +
         ",#FALSE#,#TRUE#,\"after\"\r\n";
}

// show takes the number by reference and moves it into 1..count before reading. With three
// records, -5 and 0 become 1, and 4 and 100000000 become 3.
TEST(KeywordFile, PagingBringsTheNumberWithinTheRecords) {
  TempDir dir;
  dir.write("kb.brn", line("ONE") + line("TWO") + line("THREE"));
  KeywordFile file(dir / "kb.brn");
  const std::pair<int32_t, int32_t> cases[] = {{-5, 1}, {0, 1}, {1, 1},        {2, 2},
                                               {3, 3},  {4, 3}, {100000000, 3}};
  for (auto [asked, shown] : cases) {
    int32_t number = asked;
    const KeywordRecord& record = file.show(number);
    EXPECT_EQ(number, shown) << asked;
    EXPECT_EQ(record.SearchText, shown == 1 ? "ONE" : shown == 2 ? "TWO" : "THREE") << asked;
  }
}

// Constructing a KeywordFile over a damaged or missing file is not expected to throw. The VelError
// comes only when show reads it.
TEST(KeywordFile, DamagedFilesFailToShow) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"blank lines only", "\r\n\r\n"},
      {"ends inside a record", "\"A\",\"\",\"\",\"R\",\"\",\"\",1,#FALSE#\r\n"},
      {"flag of the wrong kind", "\"A\",\"\",\"\",\"R\",\"\",\"\",1,YES,#FALSE#,\"\"\r\n"},
      {"priority beyond 16 bits", "\"A\",\"\",\"\",\"R\",\"\",\"\",70000,#FALSE#,#FALSE#,\"\"\r\n"},
  };
  for (const auto& [name, text] : cases) {
    TempDir dir;
    dir.write("kb.brn", text);
    KeywordFile file(dir / "kb.brn");
    int32_t number = 1;
    EXPECT_THROW(file.show(number), vel::VelError) << name;
  }
  TempDir dir;
  KeywordFile missing(dir / "missing.brn");
  int32_t number = 1;
  EXPECT_THROW(missing.show(number), vel::VelError);
}

TEST(KeywordFile, AcceptReplacesOneRecordInPlaceAndKeepsTheOthers) {
  TempDir dir;
  // "A, B" holds a comma inside quotes, so the reader must not split it into fields. The untouched
  // records must come back byte for byte.
  const std::string other = "\"A, B\",\"X\",\"Y\",\"R1\",\"R2\",\"R3\",4,#TRUE#,#FALSE#,\"z\"\r\n";
  dir.write("kb.brn", other + line("OLD") + other);
  KeywordFile file(dir / "kb.brn");
  KeywordBoxes boxes;
  // Eight boxes become ten fields. Boxes 0 and 3 are the search and first response, box 6 is the
  // priority and box 7 is the last text. Check1 sets the first flag.
  boxes.Text = {"new", "", "", "Hi, \"you\"", "", "", "2", "then"};
  boxes.Check1 = true;
  // cleanBoxes must run before recordOf. It capitalises the search text and turns double quotes
  // into apostrophes, which is why the written line holds "NEW" and 'you'.
  ASSERT_TRUE(braineditor::cleanBoxes(boxes));
  // Records are numbered from 1, so 2 replaces the middle record.
  file.accept(2, braineditor::recordOf(boxes));
  EXPECT_EQ(dir.read("kb.brn"),
            other + "\"NEW\",\"\",\"\",\"Hi, 'you'\",\"\",\"\",2,#TRUE#,#FALSE#,\"then\"\r\n" + other);
  // A number past the records writes nothing.
  file.accept(9, braineditor::recordOf(boxes));
  // The records are still the three written above; record 9 does not exist.
  EXPECT_EQ(file.records().size(), 3u);
}

TEST(KeywordFile, RemoveAndAppend) {
  TempDir dir;
  dir.write("kb.brn", line("A") + line("B") + line("C") + line("D") + line("E"));
  KeywordFile file(dir / "kb.brn");
  file.append();
  EXPECT_EQ(dir.read("kb.brn"), line("A") + line("B") + line("C") + line("D") + line("E") + kEmptyLine);
  // The appended blank line reads back as a default KeywordRecord, and the number is moved back to
  // the sixth and last record.
  int32_t number = 100000000;
  EXPECT_EQ(file.show(number), KeywordRecord());
  EXPECT_EQ(number, 6);
  EXPECT_TRUE(file.remove(6));
  EXPECT_TRUE(file.remove(2));
  EXPECT_EQ(dir.read("kb.brn"), line("A") + line("C") + line("D") + line("E"));
  // After A goes the records are C, D, E. Removing 2 twice takes D and then E, leaving only C.
  EXPECT_TRUE(file.remove(1));
  EXPECT_TRUE(file.remove(2));
  EXPECT_TRUE(file.remove(2));
  EXPECT_EQ(dir.read("kb.brn"), line("C"));
  // The last record goes with its file.
  EXPECT_FALSE(file.remove(1));
  EXPECT_FALSE(std::filesystem::exists(dir / "kb.brn"));
  // New Entry makes the file again.
  file.append();
  EXPECT_EQ(dir.read("kb.brn"), kEmptyLine);
}

// Append on a disk that fills up part-way says so, and the file still opens with all it held.
TEST(KeywordFile, AnAppendCutShortByAFullDiskLeavesTheFileReadable) {
  // `before` is two records written by line().
  TempDir dir;
  const std::string before = line("A") + line("B");
  dir.write("kb.brn", before);
  KeywordFile file(dir / "kb.brn");
  {
    // Only ten of the forty characters of a blank line fit under this limit. The limit holds only
    // inside this block.
    testing_support::FileSizeLimit full(before.size() + 10);
    EXPECT_THROW(file.append(), vel::VelError);
  }
  // A failed append must leave the file exactly as it was, not with a partial line at its end.
  EXPECT_EQ(dir.read("kb.brn"), before);
  int32_t number = 100000000;
  EXPECT_EQ(file.show(number).SearchText, "B");
  EXPECT_EQ(number, 2);
}

// Record 2 holds "hot dog" in its second response. Record 4's "DOG" is only in its last text, and
// record 5's search text is "3" while record 4's priority is 3.
TEST(KeywordFile, SearchFindsTheNextRecordHoldingTheText) {
  TempDir dir;
  dir.write("kb.brn", line("CAT") + line("BIRD", "hot dog") + line("DOG") +
                          "\"FISH\",\"\",\"\",\"R\",\"\",\"\",3,#FALSE#,#FALSE#,\"a DOG after\"\r\n" +
                          line("3"));
  KeywordFile file(dir / "kb.brn");
  struct Case {
    int32_t from;
    const char* text;
    std::optional<int32_t> found;
  };
  // `from` is the record shown and searching starts after it, so 0 starts at record 1. Matching
  // ignores case.
  const Case cases[] = {
      {0, "dog", 2},             // in the second response, any case
      {1, "dog", 2},             //
      {2, "dog", 3},             // never the record shown
      {3, "DOG", 4},             // in the text after the repeat
      {4, "dog", std::nullopt},  // no wrap to record 1
      {5, "cat", std::nullopt},  // started on the last record
      {0, "3", 5},               // the priority 3 of record 4 is not searched
      {0, "after", 1},           //
  };
  for (const Case& c : cases) EXPECT_EQ(file.search(c.from, c.text), c.found) << c.from << " " << c.text;
  KeywordFile missing(dir / "missing.brn");
  // A missing file gives no match instead of throwing.
  EXPECT_EQ(missing.search(0, "dog"), std::nullopt);
}

// records() reads the file again when its size or its modification time changes.
TEST(KeywordFile, AChangeMadeBesideTheEditorIsSeen) {
  TempDir dir;
  dir.write("kb.brn", line("ONE"));
  KeywordFile file(dir / "kb.brn");
  EXPECT_EQ(file.records().size(), 1u);
  // Same size, later time: read again.
  dir.write("kb.brn", line("TWO"));
  std::filesystem::last_write_time(
      dir / "kb.brn", std::filesystem::last_write_time(dir / "kb.brn") + std::chrono::seconds(2));
  EXPECT_EQ(file.records().front().SearchText, "TWO");
  // Here the size differs, so no time change is needed.
  dir.write("kb.brn", line("TWO") + line("THREE"));
  EXPECT_EQ(file.records().size(), 2u);
}

// Priorities are rounded half up and kept within 1..4. "2.5" gives 3 and "4.5" gives 4. Blanks
// around the number are trimmed, and text or an empty box gives 1.
TEST(KeywordBoxes, PriorityNormalisation) {
  const std::pair<const char*, const char*> cases[] = {
      {"7", "4"},   {"0", "1"},   {"-3", "1"},  {"abc", "1"}, {"", "1"},    {"2", "2"},
      {"2.5", "3"}, {"2.4", "2"}, {" 3 ", "3"}, {"4.5", "4"}, {"0.5", "1"}, {"99999999", "4"},
  };
  for (auto [typed, kept] : cases) EXPECT_EQ(braineditor::normalisePriority(typed), kept) << typed;
}

TEST(KeywordBoxes, CleaningAndTheRecordLimit) {
  KeywordBoxes boxes;
  // "i" and "my" in the search texts become "YOU" and "YOUR" before capitals. The response and
  // last text only have their double quotes replaced, keeping their case.
  boxes.Text = {"i love \"cats\"", " my dog  ", "   ", "say \"hi\"", "", "", "1", "a \"b\""};
  EXPECT_TRUE(braineditor::cleanBoxes(boxes));
  EXPECT_EQ(boxes.Text[0], "YOU LOVE 'CATS'");
  EXPECT_EQ(boxes.Text[1], " YOUR DOG  ");  // the blanks around a search text stay
  EXPECT_EQ(boxes.Text[2], "   ");
  EXPECT_EQ(boxes.Text[3], "say 'hi'");
  EXPECT_EQ(boxes.Text[7], "a 'b'");

  // Text1 to Text7 together: 320 characters pass, 321 do not; Text8 does not count.
  struct Case {
    size_t response;
    size_t after;
    bool fits;
  };
  // "A" and "1" add two characters to the response. So 318 x's make 320, which fits, and 319 make
  // 321, which does not.
  const Case cases[] = {{318, 0, true}, {319, 0, false}, {318, 1000, true}};
  for (const Case& c : cases) {
    KeywordBoxes limit;
    limit.Text = {"A", "", "", std::string(c.response, 'x'), "", "", "1", std::string(c.after, 'y')};
    EXPECT_EQ(braineditor::cleanBoxes(limit), c.fits) << c.response;
  }
}

}  // namespace
