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

// A path in script text gets its name on disk: a part in Windows-1252 is read as such, a part the
// program handed over in UTF-8 (any alphabet) stays as it is, and the separators stay.
TEST(Encoding, NameOnDiskOfAScriptPath) {
  const struct {
    const char* script;
    const char* disk;
  } cases[] = {
      {"DefBrain\\keys.brn", "DefBrain\\keys.brn"},
      {"Jos\xE9user.brn", "Jos\xC3\xA9user.brn"},
      {"/home/\xE6\x95\xB0\xE6\x8D\xAE/Jos\xE9user.brn",
       "/home/\xE6\x95\xB0\xE6\x8D\xAE/Jos\xC3\xA9user.brn"},
      {"/home/Jos\xC3\xA9/\x80uro\\Ren\xE9\\", "/home/Jos\xC3\xA9/\xE2\x82\xACuro\\Ren\xC3\xA9\\"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(vel::nameOnDisk(c.script), c.disk) << c.script;
}
