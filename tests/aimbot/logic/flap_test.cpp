// FLAP frames: building, reading however the stream is cut, the sequence number, roasting and
// escaping.
#include <gtest/gtest.h>

#include "aimbot/logic/Flap.h"

using namespace aimbot;

namespace {
// Each code is narrowed to a char, so 0xFF gives byte 255 and 0 puts an embedded NUL into the
// string.
std::string bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}
}  // namespace

// Header layout: '*', the frame type, the sequence number high byte then low byte, and the data
// length high byte then low byte.
TEST(Flap, FrameCarriesTypeSequenceAndLengthHighByteFirst) {
  EXPECT_EQ(buildFlap(2, 0x1234, "abc"), bytes({'*', 2, 0x12, 0x34, 0, 3}) + "abc");
  // Worked case: 300 = 1*256 + 44, so the length bytes are 1 and 44. Only the six header bytes are
  // compared.
  EXPECT_EQ(buildFlap(1, 65535, std::string(300, 'x')).substr(0, 6), bytes({'*', 1, 0xFF, 0xFF, 1, 44}));
  EXPECT_EQ(HiByte(300), 1);
  EXPECT_EQ(LoByte(300), 44);
  // MakeWord takes the low byte first and the high byte second.
  EXPECT_EQ(MakeWord(44, 1), 300);
}

TEST(Flap, RoastingMatchesTheServicesKnownVector) {
  EXPECT_EQ(RoastPassword("password"), "0x6d7325bcbbcc79e0");
  // An empty password gives only the prefix; every other character adds two hex digits.
  EXPECT_EQ(RoastPassword(""), "0x");
  // The key repeats after seven characters; codes below 16 keep their leading zero.
  EXPECT_EQ(RoastPassword("Tic/TocT"), "0x0000000000000000");
}

TEST(Flap, EscapeTable) {
  const struct {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"plain text", "plain text"},
      {"a\\b", "a\\\\b"},
      {"$5", "\\$5"},
      {"say \"hi\"", "say \\\"hi\\\""},
      {"(x) [y] {z}", "\\(x\\) \\[y\\] \\{z\\}"},
      {"\\$", "\\\\\\$"},  // the backslash is doubled first, the dollar's own is not doubled again
      {"<HTML>:colon</HTML>", "<HTML>:colon</HTML>"},
  };
  // Backslashes, dollar signs, double quotes and all three kinds of bracket get a backslash. Angle
  // brackets and colons do not.
  for (const auto& c : cases) EXPECT_EQ(EscapeTocText(c.text), c.escaped) << c.text;
}

// start stores the drawn value, and the first advance returns the value after it. After 65535 the
// next value is 0.
TEST(Flap, SequenceStartsAfterTheDrawnValueAndWrapsAfter65535) {
  SequenceNumber sequence;
  sequence.start(41000);
  EXPECT_EQ(sequence.advance(), 41001);
  sequence.start(65534);
  EXPECT_EQ(sequence.advance(), 65535);
  EXPECT_EQ(sequence.advance(), 0);
  EXPECT_EQ(sequence.advance(), 1);
}

TEST(FlapReader, TwoFramesInOneReadAreHandledInOrder) {
  FlapReader reader;
  // Both frames arrive in one append, as they would in a single socket read.
  reader.append(buildFlap(2, 7, "SIGN_ON:TOC1.0") + buildFlap(2, 8, "NICK:My Bot"));
  auto first = reader.next();
  auto second = reader.next();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->data, "SIGN_ON:TOC1.0");
  EXPECT_EQ(first->sequence, 7);
  EXPECT_EQ(second->data, "NICK:My Bot");
  EXPECT_FALSE(reader.next());
  EXPECT_EQ(reader.pending(), 0u);
}

// The reads are cut at 3 bytes (inside the six-byte header), then 10 bytes (into the data), then
// the rest plus the first byte of another frame.
TEST(FlapReader, OneFrameOverThreeReadsIsHandledOnceAndWhole) {
  const std::string frame = buildFlap(2, 9, "IM_IN:alice:F:hello there");
  FlapReader reader;
  reader.append(frame.substr(0, 3));  // inside the header
  EXPECT_FALSE(reader.next());
  reader.append(frame.substr(3, 10));  // inside the data
  EXPECT_FALSE(reader.next());
  reader.append(frame.substr(13) + frame.substr(0, 1));  // the rest and the start of the next
  auto whole = reader.next();
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->data, "IM_IN:alice:F:hello there");
  EXPECT_FALSE(reader.next());
  // The one leftover byte is kept as the start of the next frame.
  EXPECT_EQ(reader.pending(), 1u);
}

// In both cases the good frame before the bad bytes is still returned. After that, reading stops,
// and the frame that follows is never read.
TEST(FlapReader, BrokenStreamsStopReadingWithoutReadingPastTheData) {
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no leading star", bytes({'#', 2, 0, 1, 0, 2}) + "ab"},
      {"longer than the protocol allows", bytes({'*', 2, 0, 1, 0x20, 0x01}) + "ab"},
  };
  for (const auto& c : cases) {
    FlapReader reader;
    reader.append(buildFlap(2, 1, "ok") + c.bytes + buildFlap(2, 2, "after"));
    ASSERT_TRUE(reader.next()) << c.what;
    EXPECT_FALSE(reader.next()) << c.what;
    EXPECT_TRUE(reader.broken()) << c.what;
    // A broken reader stays broken: bytes appended later are never turned into frames.
    reader.append(buildFlap(2, 3, "more"));
    EXPECT_FALSE(reader.next()) << c.what;
  }
  // Data of exactly kMaxReceiveData bytes is accepted, so the limit itself is allowed.
  FlapReader longest;  // the longest a server may send is still read
  longest.append(buildFlap(2, 1, std::string(kMaxReceiveData, 'x')));
  ASSERT_TRUE(longest.next());
}
