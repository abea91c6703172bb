// The data file reader in chunks of several sizes: every byte comes once and in order however much
// of the window is used, and CR LF is joined on request.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "matcher/DataFile.h"
#include "matcher/Parts.h"
#include "tests/support/TempDir.h"

namespace matcher {
namespace {

using testing_support::TempDir;

// The chunk size (0: the usual size).
class DataFileTest : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override { DataFile::setChunkSizeForTesting(GetParam()); }
  void TearDown() override { DataFile::setChunkSizeForTesting(0); }
  TempDir m_dir;
};

// Bytes with lines of every length (some far longer than a chunk) and CR LF, lone CR and LF ends.
std::string sampleText(unsigned seed, std::size_t size) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < size) {
    const auto length = std::uniform_int_distribution<std::size_t>(0, random() % 20 == 0 ? 3000 : 60)(random);
    for (std::size_t k = 0; k < length; ++k) text += static_cast<char>('a' + random() % 26);
    const char* const ends[] = {"\r\n", "\n", "\r", "\r\r\n"};
    text += ends[random() % 4];
  }
  return text;
}

std::string joined(std::string text) {
  for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}

// Reads the whole file, using at each step a random share of the window (none at times, so that
// the window grows), and gives the bytes used in order.
std::string readAll(DataFile& file, unsigned seed) {
  std::mt19937 random(seed);
  std::string seen;
  for (bool more = true; more;) {
    more = file.more();
    const std::string_view window = file.window();
    EXPECT_EQ(window.data() + window.size(), file.dataEnd());
    const std::size_t used = random() % 4 == 0 ? 0 : random() % (window.size() + 1);
    seen.append(window.substr(0, more ? used : window.size()));
    file.consume(more ? used : window.size());
  }
  EXPECT_TRUE(file.atEnd());
  EXPECT_FALSE(file.more());
  return seen;
}

TEST_P(DataFileTest, EveryByteOnceInOrder) {
  const std::size_t large = GetParam() == 0 ? 600000 : 20000;  // several chunks either way
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{5000}, large}) {
    const std::string text = sampleText(static_cast<unsigned>(size), size);
    const auto path = m_dir.write("data.brn", text);
    DataFile kept;
    ASSERT_TRUE(kept.open(path.c_str()));
    EXPECT_EQ(readAll(kept, 1), text) << size;
    DataFile join(DataFile::LineEnds::joined);
    ASSERT_TRUE(join.open(path.c_str()));
    EXPECT_EQ(readAll(join, 2), joined(text)) << size;
  }
}

// A reader's buffer serves the thread's next reader: a short file after a long one, and two files
// open at once, each give only their own bytes.
TEST_P(DataFileTest, ReadersOneAfterTheOther) {
  const std::string longText = sampleText(4, GetParam() == 0 ? 300000 : 20000);
  const std::string shortText = sampleText(5, 40);
  const auto longPath = m_dir.write("long.brn", longText);
  const auto shortPath = m_dir.write("short.brn", shortText);
  {
    DataFile first;
    ASSERT_TRUE(first.open(longPath.c_str()));
    EXPECT_EQ(readAll(first, 6), longText);
  }
  DataFile second;
  ASSERT_TRUE(second.open(shortPath.c_str()));
  DataFile third;
  ASSERT_TRUE(third.open(longPath.c_str()));
  EXPECT_EQ(readAll(second, 7), shortText);
  EXPECT_EQ(readAll(third, 8), longText);
}

// Joining from the middle of the file on leaves the bytes before as they were.
TEST_P(DataFileTest, JoinsFromHereOn) {
  const std::string text = sampleText(9, GetParam() == 0 ? 300000 : 20000);
  const auto path = m_dir.write("data.brn", text);
  DataFile file;
  ASSERT_TRUE(file.open(path.c_str()));
  std::string seen;
  while (seen.size() < 1000 && file.more()) {
    seen.append(file.window());
    file.consume(file.window().size());
  }
  file.joinLineEndsFromHere();
  EXPECT_EQ(seen + readAll(file, 3), text.substr(0, seen.size()) + joined(text.substr(seen.size())));
}

// Parts cut at every few bytes hold each line once, whole and in order: a part begins at a line
// start and (unless it is the last) ends with a line feed. Asked to, a part counts the lines that
// begin in its range.
TEST_P(DataFileTest, PartsHoldEveryLineOnce) {
  const std::string text = sampleText(10, 3000) + "no line end";
  const auto path = m_dir.write("data.brn", text);
  DataFile whole;
  ASSERT_TRUE(whole.open(path.c_str()));
  ASSERT_EQ(whole.size(), text.size());
  for (const std::size_t count :
       {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{40}, std::size_t{400}}) {
    std::string seen;
    for (std::size_t index = 0; index < count; ++index) {
      DataFile part;
      const std::size_t begin = PartBegin(text.size(), index, count);
      const std::size_t end = PartBegin(text.size(), index + 1, count);
      part.openPart(whole, begin, end);
      if (index % 2 == 1) part.countRangeLines();
      const std::string bytes = readAll(part, static_cast<unsigned>(index));
      ASSERT_EQ(part.rangeCounted(), index % 2 == 1);
      if (part.rangeCounted()) {
        std::uint64_t starts = 0;  // the lines that begin in [begin, end)
        for (std::size_t at = begin; at < end; ++at) starts += at == 0 || text[at - 1] == '\n';
        EXPECT_EQ(part.rangeLines(), starts) << count << " " << index;
      }
      if (!bytes.empty()) {
        EXPECT_TRUE(seen.empty() || seen.back() == '\n') << count << " " << index;
        if (seen.size() + bytes.size() < text.size()) {
          EXPECT_EQ(bytes.back(), '\n') << count << " " << index;
        }
      }
      seen += bytes;
    }
    EXPECT_EQ(seen, text) << count;
  }
}

// Parts of a file of records of one to three lines, read at once: together they hold every line
// once, in order, and each begins at a record's first line.
TEST_P(DataFileTest, PartsOfWholeRecords) {
  const std::string text = sampleText(12, 2500);
  const auto path = m_dir.write("data.brn", text);
  DataFile whole;
  ASSERT_TRUE(whole.open(path.c_str()));
  for (const std::size_t lineCount : {std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
    for (const std::size_t count : {std::size_t{2}, std::size_t{5}, std::size_t{60}}) {
      std::vector<std::string> parts(count);
      ReadParts(whole, count, lineCount,
                [&](DataFile& part, std::size_t index) { parts[index] = readAll(part, 1); });
      std::string seen;
      for (const std::string& part : parts) {
        if (!part.empty()) {
          EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n') % lineCount, 0) << lineCount << " " << count;
        }
        seen += part;
      }
      EXPECT_EQ(seen, text) << lineCount << " " << count;
    }
  }
}

// Records whose lines show where a record begins ("@" and a blank, or "#" first of three), with
// stretches that show it one line off and lines of a few bytes to many kilobytes: where a part's
// first record was guessed wrong it is read again, and the parts hold every line once, each
// beginning at a record's first line.
TEST_P(DataFileTest, PartsOfRecordsThatShowWhereTheyBegin) {
  std::mt19937 random(static_cast<unsigned>(GetParam()));
  for (const std::size_t lineCount : {std::size_t{2}, std::size_t{3}}) {
    std::string text;
    for (int record = 0; record < 3000; ++record) {
      const bool shifted = record / 500 % 2 == 1;  // this stretch looks one line off
      for (std::size_t line = 0; line < lineCount; ++line) {
        const bool first = line == (shifted ? lineCount - 1 : 0);
        text += lineCount == 2 ? (first ? "@" : " ") : (first ? "#" : "w");
        text += std::string(random() % 200 == 0 ? 1000 + random() % 3000 : random() % 40, 'x') + "\n";
      }
    }
    const auto path = m_dir.write("shaped.brn", text);
    DataFile whole;
    ASSERT_TRUE(whole.open(path.c_str()));
    std::size_t reread = 0;
    for (const std::size_t count : {std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{60}}) {
      std::vector<std::string> parts(count);
      std::size_t runs = 0;
      ReadParts(whole, count, lineCount, [&](DataFile& part, std::size_t index) {
        parts[index] = readAll(part, 1);
        ++runs;  // on the calling thread only for the parts read again
      });
      reread += runs - count;
      std::string seen;
      for (const std::string& part : parts) {
        if (!part.empty()) {
          EXPECT_EQ(std::count(seen.begin(), seen.end(), '\n') % lineCount, 0) << lineCount << " " << count;
        }
        seen += part;
      }
      EXPECT_EQ(seen, text) << lineCount << " " << count;
    }
    EXPECT_GT(reread, 0u) << lineCount;  // some parts began in a stretch that looks one line off
  }
}

// A line's file offset comes from a part's window as from the whole file's.
TEST_P(DataFileTest, OffsetsOfPartBytes) {
  const std::string text = sampleText(11, 2000);
  const auto path = m_dir.write("data.brn", text);
  DataFile whole;
  ASSERT_TRUE(whole.open(path.c_str()));
  DataFile part;
  part.openPart(whole, 700, 1400);
  std::uint64_t expected = text.find('\n', 699) + 1;
  while (part.more()) {
    const std::string_view window = part.window();
    if (window.empty()) continue;
    EXPECT_EQ(part.offsetOf(window.data()), expected);
    EXPECT_EQ(text.substr(expected, window.size()), window);
    expected += window.size();
    part.consume(window.size());
  }
  EXPECT_EQ(expected, text.find('\n', 1399) + 1);
}

// Lines read straight from the file: as stored, without the line end (a CR only before a line feed)
// and cut to the limit, however far back the line begins.
TEST(DataFileLines, ReadStraightFromTheFile) {
  TempDir dir;
  const std::string longLine(9000, 'x');
  const std::string text = "first\r\n\n" + longLine + "\r\na\rb\r\r\nlast\r";
  const auto path = dir.write("data.brn", text);
  DataFile file;
  ASSERT_TRUE(file.open(path.c_str()));
  const struct {
    std::uint64_t start;
    std::size_t limit;
    std::string line;
  } cases[] = {
      {0, 100, "first"},
      {0, 3, "fir"},
      {7, 100, ""},
      {8, 100000, longLine},
      {8, 4094, longLine.substr(0, 4094)},
      {9010, 100, "a\rb\r"},
      {9016, 100, "last\r"},  // the file's last line keeps its CR: no line feed follows
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file.lineAt(c.start, c.limit), c.line) << c.start;
  }
}

INSTANTIATE_TEST_SUITE_P(Chunks, DataFileTest,
                         ::testing::Values(std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{300}));

}  // namespace
}  // namespace matcher
