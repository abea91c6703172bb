// The data-file formats the brain editor edits: sentence lists, sentence generators, pair files
// and topic-focus files, read and written in real files.
#include <gtest/gtest.h>

#include <tuple>

#include "base/VelError.h"
#include "braintools/DataFile.h"
#include "braintools/PairFile.h"
#include "braintools/SentGenFile.h"
#include "braintools/SentenceListFile.h"
#include "braintools/TopicFocusFile.h"
#include "tests/support/TempDir.h"

namespace {

using braintools::PairFileType;
using braintools::PairRecord;
using braintools::SentGenLists;
using braintools::TopicFocusRecord;
using Lists = std::vector<std::string>;

// One byte longer than kMaxDataLineBytes, so a line built from it is over the readers' limit; the
// sentence-generator and pair tests use it to hit the line-length error.
const std::string kLongLine(braintools::kMaxDataLineBytes + 1, 'x');

class DataFilesTest : public ::testing::Test {
 protected:
  // A fresh temporary folder for each test: dir.write returns the path of the file it wrote,
  // dir.read returns a file's bytes, and dir / name only builds a path.
  testing_support::TempDir dir;
};

// Sentence lists are kept as raw bytes: reading returns the file unchanged, with CRLF, a missing
// last line end, empty content or blank lines, and writing that text back gives the same bytes.
TEST_F(DataFilesTest, SentenceListsKeepTheirBytes) {
  for (const std::string text : {"Hello there.\r\nHow are you?\r\n", "no line end", "", "a\r\n\r\n\r\n"}) {
    const auto file = dir.write("list.brn", text);
    EXPECT_EQ(braintools::readSentenceListFile(file), text);
    braintools::writeSentenceListFile(file, braintools::readSentenceListFile(file));
    EXPECT_EQ(dir.read("list.brn"), text);
  }
  // A missing file throws VelError instead of reading as an empty list.
  EXPECT_THROW(braintools::readSentenceListFile(dir / "missing.brn"), vel::VelError);
}

// Any line starting with # moves reading on to the next of the three lists (beginnings, middles,
// ends), whatever the marker says. Lines before the first marker and after a fourth marker are
// dropped. Empty and blank-led lines are entries, and LF, CR and CRLF all end a line.
TEST_F(DataFilesTest, SentGenReading) {
  struct C {
    std::string name, text;
    Lists b, m, e;
  };
  const std::vector<C> cases = {
      {"three lists",
       "#Beggining\r\nI\r\nYou\r\n#Middle\r\nlike\r\n#End\r\ncake.\r\ntea.\r\n",
       {"I", "You"},
       {"like"},
       {"cake.", "tea."}},
      {"an empty middle", "#Beggining\r\nI\r\n#Middle\r\n#End\r\ncake.\r\n", {"I"}, {}, {"cake."}},
      {"markers only", "#Beggining\r\n#Middle\r\n#End\r\n", {}, {}, {}},
      {"ends with a marker", "#Beggining\r\nI\r\n#Middle\r\nlike\r\n#End", {"I"}, {"like"}, {}},
      {"any # line is a marker", "#a\r\nx\r\n#b\r\ny\r\n#c\r\nz\r\n#d\r\nlost\r\n", {"x"}, {"y"}, {"z"}},
      {"lines before the first marker belong to no list", "stray\r\n#Beggining\r\nI\r\n", {"I"}, {}, {}},
      {"an empty line is an entry", "#Beggining\r\n\r\n  padded\r\n", {"", "  padded"}, {}, {}},
      {"LF and lone CR line ends", "#Beggining\nI\r#Middle\nlike", {"I"}, {"like"}, {}},
      {"an empty file", "", {}, {}, {}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    const SentGenLists lists = braintools::readSentGenFile(dir.write("gen.brn", c.text));
    // Braced in the order beginnings, middles, ends.
    EXPECT_EQ(lists, (SentGenLists{c.b, c.m, c.e}));
  }
}

// The writer puts CRLF after every entry and marker, so a file already in that form reads and
// writes back byte for byte, blank and padded entries included.
TEST_F(DataFilesTest, SentGenRoundTripAndCount) {
  const std::string text = "#Beggining\r\nI\r\n  You\r\n\r\n#Middle\r\n#End\r\ncake.\r\n";
  const auto file = dir.write("gen.brn", text);
  const SentGenLists lists = braintools::readSentGenFile(file);
  braintools::writeSentGenFile(file, lists);
  EXPECT_EQ(dir.read("gen.brn"), text);
  // combinations() multiplies the three list sizes as a double: here the middle list is empty, so
  // 0; with 4, 5 and 6 entries it is 4 × 5 × 6 = 120.
  EXPECT_EQ(lists.combinations(), 0.0);
  EXPECT_EQ((SentGenLists{Lists(4), Lists(5), Lists(6)}).combinations(), 120.0);
  // A file without its markers in their order reads back as the editor would write it.
  braintools::writeSentGenFile(file, braintools::readSentGenFile(dir.write("gen.brn", "stray\r\n#x\r\nI")));
  // "stray" is dropped, "#x" opens the beginnings with "I", and the writer adds all three standard
  // markers and a final CRLF the input never had.
  EXPECT_EQ(dir.read("gen.brn"), "#Beggining\r\nI\r\n#Middle\r\n#End\r\n");
}

// An entry starting with # would read back as a marker, and an entry holding CR or LF would split
// into several. isStorableSentGenEntry refuses them, and the whole write throws before the
// existing file is touched.
TEST_F(DataFilesTest, SentGenRefusesEntriesThatWouldReadBackOtherwise) {
  const auto file = dir.write("gen.brn", "#Beggining\r\nold\r\n#Middle\r\n#End\r\n");
  for (const std::string entry : {"#hash", "two\r\nlines", "lf\n"}) {
    EXPECT_FALSE(braintools::isStorableSentGenEntry(entry));
    EXPECT_THROW(braintools::writeSentGenFile(file, SentGenLists{{"fine"}, {}, {entry}}), vel::VelError);
    EXPECT_EQ(dir.read("gen.brn"), "#Beggining\r\nold\r\n#Middle\r\n#End\r\n");
  }
  // A # anywhere but first is ordinary text.
  EXPECT_TRUE(braintools::isStorableSentGenEntry(" #not first"));
}

TEST_F(DataFilesTest, SentGenLimitsNameTheFileAndLine) {
  const auto file = dir.write("gen.brn", "#Beggining\r\nkept\r\n#Middle\r\n" + kLongLine + "\r\nlost\r\n");
  EXPECT_THROW(braintools::readSentGenFile(file), vel::VelError);
  std::string problem;
  const SentGenLists lists = braintools::readSentGenFile(file, &problem);
  EXPECT_EQ(lists, (SentGenLists{{"kept"}, {}, {}}));
  EXPECT_NE(problem.find("line 4 of " + file.string()), std::string::npos) << problem;

  std::string many = "#Beggining\r\n";
  // Writes kMaxSentGenEntries + 1 entries under one marker, one more than a list may hold.
  for (size_t i = 0; i <= braintools::kMaxSentGenEntries; ++i) many += "e\r\n";
  const SentGenLists full = braintools::readSentGenFile(dir.write("many.brn", many), &problem);
  EXPECT_EQ(full.Beginnings.size(), braintools::kMaxSentGenEntries);
  EXPECT_NE(problem.find("line 32769 of"), std::string::npos) << problem;
}

// Quoted fields keep their commas and blanks, unquoted fields are trimmed, and blank lines are
// skipped. Fields pair up in sequence, so a key and its value may sit on separate lines.
TEST_F(DataFilesTest, PairReading) {
  struct C {
    std::string name, text;
    std::vector<PairRecord> pairs;
  };
  const std::vector<C> cases = {
      {"quoted pairs",
       "\"CAT\",\"a small animal\"\r\n\"DOG\",\"a friend\"\r\n",
       {{"CAT", "a small animal"}, {"DOG", "a friend"}}},
      {"commas and blanks inside texts", "\" A, B \",\"x,y\"\r\n", {{" A, B ", "x,y"}}},
      {"unquoted fields are trimmed", " CAT , True \r\n", {{"CAT", "True"}}},
      {"blank lines between records", "\r\n\"A\",\"1\"\r\n\r\n\"B\",\"2\"", {{"A", "1"}, {"B", "2"}}},
      {"fields are counted, not lines", "\"A\"\r\n\"1\"\r\n", {{"A", "1"}}},
      {"an empty file", "", {}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(braintools::readPairFile(dir.write("pairs.brn", c.text)), c.pairs);
  }
}

TEST_F(DataFilesTest, PairDamageKeepsWhatCameBefore) {
  const auto file = dir.write("pairs.brn", "\"A\",\"1\"\r\n\"B\",\"2\"\r\n\"C\"\r\n");
  EXPECT_THROW(braintools::readPairFile(file), vel::VelError);
  std::string problem;
  EXPECT_EQ(braintools::readPairFile(file, &problem), (std::vector<PairRecord>{{"A", "1"}, {"B", "2"}}));
  EXPECT_NE(problem.find("line 3 of " + file.string()), std::string::npos) << problem;

  const auto unclosed = dir.write("open.brn", "\"A\",\"1\"\r\n\"B,\"2\r\n");
  EXPECT_EQ(braintools::readPairFile(unclosed, &problem), (std::vector<PairRecord>{{"A", "1"}}));
  EXPECT_NE(problem.find("line 2 of"), std::string::npos) << problem;

  // A record the reader cannot take whole: nothing of it is taken, nor anything after it.
  for (const auto& [name, text, line] :
       {std::tuple{"a doubled quote inside a field",
                   "\"A\",\"1\"\r\n\"SAY \"\"HI\"\"\",\"HELLO\"\r\n\"B\",\"2\"\r\n", "line 2 of"},
        std::tuple{"text after a closing quote", "\"A\",\"1\"\r\n\"B\",\"2\"  x\r\n", "line 2 of"},
        std::tuple{"a quote not closed on its line", "\"A\",\"1\"\r\n\"B\",\"2\r\n\"C\",\"3\"\r\n",
                   "line 2 of"}}) {
    SCOPED_TRACE(name);
    // Cleared so that the check below can only match this case's own message.
    problem.clear();
    EXPECT_EQ(braintools::readPairFile(dir.write("stray.brn", text), &problem),
              (std::vector<PairRecord>{{"A", "1"}}));
    EXPECT_NE(problem.find(line), std::string::npos) << problem;
  }

  // An over-long line inside a quoted key ends reading at that line, like any other damage.
  const auto longLine = dir.write("long.brn", "\"A\",\"1\"\r\n\"" + kLongLine + "\",\"2\"\r\n");
  EXPECT_EQ(braintools::readPairFile(longLine, &problem), (std::vector<PairRecord>{{"A", "1"}}));
  EXPECT_NE(problem.find("line 2 of"), std::string::npos) << problem;
  EXPECT_THROW(braintools::readPairFile(dir / "missing.brn"), vel::VelError);
}

// Writing drops records whose key is empty or only blanks, keeps blanks around other keys, turns
// each " into two apostrophes and each line break in a value into two blanks. The TOPICSEARCHTRUE
// type writes True for every value.
TEST_F(DataFilesTest, PairWritingAndRoundTrip) {
  const std::vector<PairRecord> rows = {
      {"CAT", "animal"}, {"   ", "dropped"}, {"", ""}, {" DOG ", "friend"}, {"SAY \"HI\"", "two\r\nlines"}};
  struct C {
    PairFileType type;
    std::string text;
  };
  const std::vector<C> cases = {
      {PairFileType::TOPICSEARCH,
       "\"CAT\",\"animal\"\r\n\" DOG \",\"friend\"\r\n\"SAY ''HI''\",\"two  lines\"\r\n"},
      {PairFileType::TOPICSEARCHTRUE,
       "\"CAT\",\"True\"\r\n\" DOG \",\"True\"\r\n\"SAY ''HI''\",\"True\"\r\n"},
  };
  for (const C& c : cases) {
    const auto file = dir / "pairs.brn";
    braintools::writePairFile(file, rows, c.type);
    EXPECT_EQ(dir.read("pairs.brn"), c.text);
    // What the editor wrote reads back and writes again byte for byte.
    braintools::writePairFile(file, braintools::readPairFile(file), c.type);
    EXPECT_EQ(dir.read("pairs.brn"), c.text);
  }
  // An empty record list gives an empty file, not a lone line end.
  braintools::writePairFile(dir / "empty.brn", {}, PairFileType::SUBSTITUTION);
  EXPECT_EQ(dir.read("empty.brn"), "");
  EXPECT_EQ(braintools::pairFileType(3), PairFileType::TOPICSEARCHFIXED);
  EXPECT_EQ(braintools::pairFileType(2), PairFileType::SUBSTITUTION);
  // 7 maps to TOPICSEARCH.
  EXPECT_EQ(braintools::pairFileType(7), PairFileType::TOPICSEARCH);
}

TEST_F(DataFilesTest, TopicFocusFiles) {
  const auto file = dir / "TopicFocus.brn";
  // Creating writes a placeholder record, an empty keyword with an unquoted 15, and returns true.
  // A second call on an existing file returns false.
  EXPECT_TRUE(braintools::createTopicFocusFile(file));
  EXPECT_EQ(dir.read("TopicFocus.brn"), "\"\",15\r\n");
  EXPECT_FALSE(braintools::createTopicFocusFile(file));
  const auto placeholder = braintools::readTopicFocusFile(file);
  ASSERT_EQ(placeholder, (std::vector<TopicFocusRecord>{{"", "15"}}));
  EXPECT_EQ(placeholder[0].number(), 15);

  // Numbers are quoted here, unlike the placeholder, and the writer reproduces this quoted form.
  const std::string saved = "\"HELLO\",\"25\"\r\n\"hi there\",\"25\"\r\n\"WEATHER\",\"35\"\r\n";
  dir.write("TopicFocus.brn", saved);
  auto records = braintools::readTopicFocusFile(file);
  braintools::writeTopicFocusFile(file, records);
  EXPECT_EQ(dir.read("TopicFocus.brn"), saved);
  // The record is kept in memory, but the writer skips it, so the file stays byte for byte as
  // saved.
  records.push_back({"  ", "45"});  // a blank keyword is not written
  braintools::writeTopicFocusFile(file, records);
  EXPECT_EQ(dir.read("TopicFocus.brn"), saved);

  // number() accepts an int16 with surrounding blanks and at most one sign. Fractions, letters, an
  // empty text, values beyond int16 (40000) and doubled signs give nullopt.
  const std::vector<std::pair<std::string, std::optional<int16_t>>> numbers = {{"25", 25},
                                                                               {" 35 ", 35},
                                                                               {"+45", 45},
                                                                               {"-5", -5},
                                                                               {"2.5", std::nullopt},
                                                                               {"x", std::nullopt},
                                                                               {"", std::nullopt},
                                                                               {"40000", std::nullopt},
                                                                               {"+-5", std::nullopt}};
  for (const auto& [text, value] : numbers) EXPECT_EQ((TopicFocusRecord{"K", text}).number(), value) << text;
}

// The shipped default-brain files are copied into the temporary folder so the assets are never
// rewritten. Each must come out of a read and write unchanged, which ties the writers to the exact
// format those files use.
TEST_F(DataFilesTest, TheDefaultBrainsFilesRoundTrip) {
  const std::filesystem::path data = std::filesystem::path(VEL_SOURCE_DIR) / "assets/DefBrain";
  for (const char* name : {"favorite.brn", "Substitutions.brn"}) {
    SCOPED_TRACE(name);
    const auto copy = dir / name;
    std::filesystem::copy_file(data / name, copy);
    const std::string before = dir.read(name);
    // Both pair files are written with the TOPICSEARCH type, which keeps their values as read.
    braintools::writePairFile(copy, braintools::readPairFile(copy), PairFileType::TOPICSEARCH);
    EXPECT_EQ(dir.read(name), before);
  }
  std::filesystem::copy_file(data / "insults.brn", dir / "insults.brn");
  const std::string before = dir.read("insults.brn");
  braintools::writeSentGenFile(dir / "insults.brn", braintools::readSentGenFile(dir / "insults.brn"));
  EXPECT_EQ(dir.read("insults.brn"), before);
  std::filesystem::copy_file(data / "TopicFocus.brn", dir / "TopicFocus.brn");
  const std::string focus = dir.read("TopicFocus.brn");
  braintools::writeTopicFocusFile(dir / "TopicFocus.brn",
                                  braintools::readTopicFocusFile(dir / "TopicFocus.brn"));
  EXPECT_EQ(dir.read("TopicFocus.brn"), focus);
}

}  // namespace
