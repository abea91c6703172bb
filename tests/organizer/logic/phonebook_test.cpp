// The phone book file as its editor pages through it, on real files in a temporary folder.
#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/KeywordRecord.h"
#include "organizer/logic/PhoneBook.h"
#include "tests/support/TempDir.h"

namespace {

using core::KeywordRecord;
using organizer::PhoneBook;
using organizer::PhoneEntry;

// Fills every field of a record, including ones the phone book never shows (ExcludeText,
// Response3, both flags, TextAfterRepeat), so comparing records before and after an edit reveals
// whether untouched records survive exactly. Response1 holds the spoken sentence and Response2 the
// bare number.
KeywordRecord learned(const std::string& name, const std::string& kind, const std::string& number,
                      int16_t priority) {
  KeywordRecord r;
  r.SearchText = name;
  r.AdditionalText = kind;
  r.ExcludeText = "x";
  r.Response1 = name + "'s number is " + number;
  r.Response2 = number;
  r.Response3 = "r3";
  r.Priority = priority;
  r.RepeatSentence = true;
  r.LearnResponse = true;
  r.TextAfterRepeat = "after";
  return r;
}

class PhoneBookTest : public ::testing::Test {
 protected:
  // Writes records P1 to Pcount, numbered 1 to count, so a name gives its 1-based position:
  // writeBook(3) yields P1, P2, P3.
  void writeBook(int count) {
    std::vector<KeywordRecord> records;
    for (int i = 1; i <= count; ++i)
      records.push_back(learned("P" + std::to_string(i), "home", std::to_string(i), 1));
    KeywordRecord::writeFile(file, records);
  }
  std::vector<KeywordRecord> records() const { return KeywordRecord::readFile(file); }

  testing_support::TempDir dir;
  std::filesystem::path file = dir / "userphone.dat";
  // Members are built in declaration order, so the path exists before book takes it; tests create
  // or change the file only after book is built.
  PhoneBook book{file};
};

// Runs twice, first with no file and then with an empty one; both must show the template, set the
// index to 1 and leave exactly one CR LF record on disk.
TEST_F(PhoneBookTest, AMissingOrEmptyBookGetsTheTemplateRecord) {
  for (bool empty : {false, true}) {
    if (empty)
      vel::writeFileAtomic(file, "");
    else
      std::filesystem::remove(file);
    // Starts at 7 to show that show() writes the clamped index back through its reference.
    int32_t index = 7;
    const PhoneEntry shown = book.show(index);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(shown,
              (PhoneEntry{"Enter a person's name here", "Enter the person's phone number here",
                          "Enter what Vel says when you ask for the person's phone number", "Unknown"}));
    EXPECT_EQ(
        vel::readWholeFile(file),
        "\"Enter a person's name here\",\"\",\"\",\"Enter what Vel says when you ask for the person's phone "
        "number\",\"Enter the person's phone number here\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n");
  }
}

// Below 1 clamps to 1 and past the end to the last record: asking for 100000000 with three records
// shows P3 and sets the index to 3.
TEST_F(PhoneBookTest, TheIndexIsClampedToTheRecords) {
  writeBook(3);
  const struct { int32_t asked, shown; } cases[] = {{0, 1}, {-5, 1}, {2, 2}, {3, 3}, {4, 3}, {100000000, 3}};
  for (const auto& c : cases) {
    int32_t index = c.asked;
    EXPECT_EQ(book.show(index).name, "P" + std::to_string(c.shown)) << c.asked;
    EXPECT_EQ(index, c.shown);
  }
}

// The expected record starts from defaults, so the rewritten record keeps only name, stored kind,
// sentence, number and priority 2. ExcludeText, Response3, the flags and TextAfterRepeat from
// learned() are dropped.
TEST_F(PhoneBookTest, AcceptRewritesOnlyTheShownRecordWithFixedFields) {
  writeBook(3);
  const std::vector<KeywordRecord> before = records();
  book.accept(2, {"ANNA", "5551234", "Anna's mobile", "Mobile"});
  const std::vector<KeywordRecord> after = records();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[2]);
  KeywordRecord expected;
  expected.SearchText = "ANNA";
  expected.AdditionalText = "mobile";
  expected.Response1 = "Anna's mobile";
  expected.Response2 = "5551234";
  expected.Priority = 2;
  EXPECT_EQ(after[1], expected);
}

// Shown kinds are trimmed and capitalised, and an empty field shows as Unknown; stored kinds are
// lower case, and Unknown stores as an empty field.
TEST_F(PhoneBookTest, KindsShowAndStoreAsTheSkillsUseThem) {
  const struct {
    const char* field;
    const char* shown;
    const char* stored;
  } cases[] = {{"", "Unknown", ""},
               {"home", "Home", "home"},
               {" OFFICE ", "Office", "office"},
               {"mobile", "Mobile", "mobile"},
               {"work", "Work", "work"}};
  for (const auto& c : cases) {
    EXPECT_EQ(organizer::kindShown(c.field), c.shown) << c.field;
    EXPECT_EQ(organizer::kindStored(c.shown), c.stored) << c.field;
  }
}

// After P3 goes, index 3 shows P4. Removing record 4 (P5) leaves three records, so index 4 clamps
// to 3, still P4.
TEST_F(PhoneBookTest, DeleteKeepsTheOthersAndTheIndex) {
  writeBook(5);
  EXPECT_TRUE(book.remove(3));
  int32_t index = 3;
  EXPECT_EQ(book.show(index).name, "P4");
  EXPECT_TRUE(book.remove(4));
  index = 4;
  EXPECT_EQ(book.show(index).name, "P4");
  EXPECT_EQ(index, 3);
  std::vector<std::string> names;
  for (const KeywordRecord& r : records()) names.push_back(r.SearchText);
  EXPECT_EQ(names, (std::vector<std::string>{"P1", "P2", "P4"}));
}

TEST_F(PhoneBookTest, DeletingTheOnlyRecordRemovesTheFile) {
  writeBook(1);
  EXPECT_FALSE(book.remove(1));
  EXPECT_FALSE(std::filesystem::exists(file));
}

// The new record is last, so a huge index lands on it; with the file gone, append creates one
// record, not a template plus the new one.
TEST_F(PhoneBookTest, NewAppendsAnEmptyRecordNamedNew) {
  writeBook(2);
  book.append();
  int32_t index = 100000000;
  EXPECT_EQ(book.show(index), (PhoneEntry{"New", "", "", "Unknown"}));
  EXPECT_EQ(index, 3);
  std::filesystem::remove(file);
  book.append();
  EXPECT_EQ(records().size(), 1u);
}

TEST_F(PhoneBookTest, BoxesAreCleanedAsTheyLoseTheFocus) {
  // Names are upper-cased, the high Latin-1 letter included; numbers keep only digits, so the 9
  // after ext. stays.
  EXPECT_EQ(organizer::cleanPhoneName("anna m\xfcller"), "ANNA M\xdcLLER");
  EXPECT_EQ(organizer::cleanPhoneNumber("(555) 12-34 ext.9x"), "55512349");
}

// The second record's quote never closes; accept must throw before writing anything, so the
// damaged text is still in the file afterwards.
TEST_F(PhoneBookTest, ADamagedBookFailsInsteadOfLosingRecords) {
  vel::writeFileAtomic(
      file, "\"A\",\"\",\"\",\"p\",\"1\",\"\",2,#FALSE#,#FALSE#,\"\"\r\n\"B\",\"\",\"unterminated");
  EXPECT_ANY_THROW(book.accept(1, {"X", "", "", "Unknown"}));
  EXPECT_NE(vel::readWholeFile(file).find("unterminated"), std::string::npos);
}

}  // namespace
