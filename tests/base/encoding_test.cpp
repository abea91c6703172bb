#include "base/Encoding.h"

#include <gtest/gtest.h>

using namespace vel;

TEST(Encoding, Cp1252RoundTripsEveryByte) {
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Encoding, KnownCharacters) {
  EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");    // euro sign
  EXPECT_EQ(cp1252ToUtf8("\x92"), "\xE2\x80\x99");    // typographic apostrophe
  EXPECT_EQ(cp1252ToUtf8("caf\xE9"), "caf\xC3\xA9");  // é
  EXPECT_EQ(utf8ToCp1252("\xE2\x80\x99"), "\x92");
  EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");   // no Windows-1252 form
  EXPECT_EQ(utf8ToCp1252("caf\xE9"), "caf\xE9");  // already ANSI: passes through
}
