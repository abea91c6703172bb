// Tests of the exported C functions: results, buffer limits and the untouched buffer on failure.
#include "VelsMind.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "matcher/RandomSource.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;

// Fill byte for the whole buffer. Any byte that still holds it after a call was not written, which
// is how written() and untouched() tell what a call wrote.
constexpr char kSentinel = '\x7f';

class Exports : public ::testing::Test {
 protected:
  // The 8192-byte buffer is twice the 4096 limit the tests expect, so text written past that limit
  // would still land inside the vector and be seen. The random seed is fixed at 3 here and cleared
  // again in the destructor.
  Exports() : m_buffer(8192, kSentinel) { matcher::RandomSource::setTestSeed(3); }
  ~Exports() override { matcher::RandomSource::setTestSeed(std::nullopt); }
  // The text written into the buffer; checks that nothing was written past its terminator.
  std::string written(std::size_t limit) {
    // The first terminator ends the text. If no terminator is found, EXPECT_NE records a failure
    // and an empty string is returned.
    const char* end = static_cast<const char*>(std::memchr(m_buffer.data(), '\0', m_buffer.size()));
    EXPECT_NE(end, nullptr);
    if (!end) return {};
    const std::size_t length = static_cast<std::size_t>(end - m_buffer.data());
    // The length must be strictly below the limit so that the terminator also fits, e.g. at most
    // 4095 characters for 4096.
    EXPECT_LT(length, limit);
    // Only the one byte just after the terminator is checked against the sentinel.
    EXPECT_EQ(m_buffer[length + 1], kSentinel);
    return std::string(m_buffer.data(), length);
  }
  // Refills the buffer between calls, so a later written() or untouched() sees only the next
  // call's output.
  void reset() { std::fill(m_buffer.begin(), m_buffer.end(), kSentinel); }
  bool untouched() const {
    for (char c : m_buffer) {
      if (c != kSentinel) return false;
    }
    return true;
  }
  TempDir m_dir;
  std::vector<char> m_buffer;
};

TEST_F(Exports, Qbrain) {
  const auto file = m_dir.write("qa.brn", "@" + std::string(5000, 'a') + "\r\n WEATHER TODAY\r\n");
  EXPECT_EQ(qbrain("weather today", file.c_str(), m_buffer.data()), 67);
  // The stored line is 5001 characters long, and the text written is its first 4094.
  EXPECT_EQ(written(4096), "@" + std::string(4093, 'a'));
}

TEST_F(Exports, Keybrain) {
  const auto file =
      m_dir.write("key.brn", "\"HELLO\",\"\",\"\",\"Hi!\",\"\",\"\",1,#FALSE#,#FALSE#,\"\"\r\n");
  EXPECT_EQ(keybrain("hello you", file.c_str(), m_buffer.data(), 0), 0);
  EXPECT_EQ(written(4096), "Hi!");
  reset();
  // A sentence that matches no record still returns 0 and writes an empty string, not -1.
  EXPECT_EQ(keybrain("bye", file.c_str(), m_buffer.data(), 1), 0);
  EXPECT_EQ(written(4096), "");
}

TEST_F(Exports, Convbrain) {
  const auto file = m_dir.write("conv.brn", "1\r\ngood morning\r\nMorning!\r\n");
  EXPECT_EQ(convbrain("good morning friend", "how are you", file.c_str(), m_buffer.data()), 43);
  EXPECT_EQ(written(4096), "Morning!");
}

TEST_F(Exports, FragmatchLeavesTheBufferWhenNothingMatches) {
  const auto file = m_dir.write("frag.brn", "NOTHING TO SEE HERE AT ALL\r\n");
  // With no matching line, not even a terminator is written: every byte stays the sentinel.
  EXPECT_EQ(fragmatch("to be or not to be", file.c_str(), m_buffer.data()), 0);
  EXPECT_TRUE(untouched());
  const auto hit =
      m_dir.write("hit.brn", "TO BE OR NOT TO BE THAT IS THE QUESTION" + std::string(2000, '!') + "\r\n");
  EXPECT_EQ(fragmatch("to be or not to be", hit.c_str(), m_buffer.data()), 0);
  // The matching line is over 2000 characters, and exactly 1023 come back, so this reply is capped
  // well below the 4096 used by the other calls.
  EXPECT_EQ(written(1024).size(), 1023u);
}

TEST_F(Exports, FailuresLeaveTheBuffer) {
  const std::string missing = (m_dir / "missing.brn").string();
  EXPECT_EQ(qbrain("hi", missing.c_str(), m_buffer.data()), -1);
  EXPECT_EQ(keybrain("hi", missing.c_str(), m_buffer.data(), 1), -1);
  EXPECT_EQ(convbrain("hi", "there", missing.c_str(), m_buffer.data()), -1);
  EXPECT_EQ(fragmatch("hi", missing.c_str(), m_buffer.data()), -1);
  EXPECT_EQ(qbrain("hi", nullptr, m_buffer.data()), -1);
  // A directory given as the file fails like a missing file.
  EXPECT_EQ(fragmatch("hi", m_dir.path().c_str(), m_buffer.data()), -1);
  EXPECT_TRUE(untouched());
  const auto file = m_dir.write("qa.brn", "@A\n B\n");
  // A null output buffer is reported as -1.
  EXPECT_EQ(qbrain("hi", file.c_str(), nullptr), -1);
  // A null sentence is not a failure: the call returns 0 and writes an empty reply.
  EXPECT_EQ(qbrain(nullptr, file.c_str(), m_buffer.data()), 0);
  EXPECT_EQ(written(4096), "");
}

TEST_F(Exports, LongSentencesStayWithinLimits) {
  const std::string huge(100000, 'w');
  const auto qa = m_dir.write("qa.brn", "@A\n W\n");
  // These checks ask only that no call reports failure for a 100000-byte sentence. All four calls
  // read the same question file.
  EXPECT_GE(qbrain(huge.c_str(), qa.c_str(), m_buffer.data()), 0);
  EXPECT_GE(keybrain(huge.c_str(), qa.c_str(), m_buffer.data(), 1), 0);
  EXPECT_GE(convbrain(huge.c_str(), huge.c_str(), qa.c_str(), m_buffer.data()), 0);
  EXPECT_EQ(fragmatch(huge.c_str(), qa.c_str(), m_buffer.data()), 0);
}

}  // namespace
