// The bot module's small utilities: files, the pause, rich-text escaping, INI values, the one-star
// wildcard and the query-text encoders.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <filesystem>
#include <string>

#include "aimbot/utilities/modAIM.h"
#include "base/VelError.h"
#include "platform/win/IniFile.h"
#include "tests/support/CoreApplication.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ModAim, FileExistsQuietFindsFilesOnly) {
  testing_support::TempDir dir;
  dir.write("ding.wav", "RIFF");
  EXPECT_TRUE(modAIM::FileExistsQuiet((dir.path() / "ding.wav").string()));
  EXPECT_FALSE(modAIM::FileExistsQuiet((dir.path() / "missing.wav").string()));
  // A folder exists but is not a file, so the result is false.
  EXPECT_FALSE(modAIM::FileExistsQuiet(dir.path().string()));  // a folder
  EXPECT_FALSE(modAIM::FileExistsQuiet(""));
}

TEST(ModAim, EscapeRtfTextEscapesBackslashFirstThenBraces) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // Backslashes must be escaped before braces. For the input \{, doubling the backslash first
  // gives \\{ and escaping the brace then gives \\\{. In the other order, the backslash added
  // before the brace would be doubled again.
  for (const Case& c : {Case{"plain", "plain"}, Case{"a\\b", "a\\\\b"}, Case{"{x}", "\\{x\\}"},
                        Case{"\\{", "\\\\\\{"}, Case{"", ""}})
    EXPECT_EQ(modAIM::EscapeRtfText(c.text), c.escaped) << c.text;
}

TEST(ModAim, IniValuesGoThroughTheFileAndAreReadThroughA256CharacterBuffer) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "bot.ini";
  // When the file does not exist, the given default comes back.
  EXPECT_EQ(modAIM::ReadIniValue("Bot", "Name", file, "none"), "none");
  EXPECT_TRUE(modAIM::WriteIniValue("Bot", "Name", "Vel", file));
  EXPECT_TRUE(modAIM::WriteIniValue("Bot", "Long", std::string(300, 'x'), file));
  // Section and key names match in any case.
  EXPECT_EQ(modAIM::ReadIniValue("bot", "NAME", file), "Vel");
  // A 300-character value reads back as 255 characters, because the 256-character buffer keeps one
  // place for the terminator.
  EXPECT_EQ(modAIM::ReadIniValue("Bot", "Long", file), std::string(255, 'x'));
  EXPECT_EQ(modAIM::ReadIniValue("Bot", "Other", file, "d"), "d");
  // A file in a folder that does not exist cannot be written.
  EXPECT_FALSE(modAIM::WriteIniValue("Bot", "Name", "Vel", dir.path() / "no" / "such" / "bot.ini"));
}

// A section or key name cannot add lines to the file or stand for another name: the write is
// refused, saying why, and the file keeps every byte (a missing file is not made).
TEST(ModAim, IniNamesThatWouldInjectLinesAreRefused) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "bot.ini";
  const std::string before = "[Bot]\r\nName=Vel\r\n[Other]\r\nSecond=kept\r\n";
  dir.write("bot.ini", before);
  const struct {
    const char* section;
    const char* key;
    const char* error;
  } cases[] = {
      {"Bot", "x\r\n[Other]\r\nSecond",
       "The key name \"x  [Other]  Second\" cannot be written to a settings file: it holds a line break, a "
       "bracket or \"=\"."},
      {"Bot", "x\nSecond", nullptr},
      {"Bot", "[Other]", nullptr},
      {"Bot", "Second]", nullptr},
      {"Bot", "Name=Other", nullptr},
      {"Bot]\r\n[Other", "Second",
       "The section name \"Bot]  [Other\" cannot be written to a settings file: it holds a line break or a "
       "bracket."},
      {"Other\r", "Second", nullptr},
      {"Ot[her", "Second", nullptr},
  };
  // Each bad name is refused both for the existing file and for a new path. The new file must not
  // appear, and the existing file must stay byte for byte the same.
  for (const auto& c : cases) {
    EXPECT_FALSE(modAIM::WriteIniValue(c.section, c.key, "rewritten", file)) << c.key;
    EXPECT_FALSE(modAIM::WriteIniValue(c.section, c.key, "rewritten", dir.path() / "new.ini")) << c.key;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "new.ini")) << c.key;
    EXPECT_EQ(dir.read("bot.ini"), before) << c.key;
    if (c.error) {
      try {
        // The lower-level write throws a VelError where WriteIniValue returns false. In the quoted
        // name, each CR and each LF is shown as a blank, so "\r\n" becomes two blanks.
        win::WritePrivateProfileStringA(c.section, c.key, "rewritten", file);
        ADD_FAILURE() << "written: " << c.key;
      } catch (const vel::VelError& error) {
        EXPECT_EQ(error.description(), c.error);
      }
    }
  }
  // Names of any other characters, blanks and dots among them, are written.
  EXPECT_TRUE(modAIM::WriteIniValue("Bot Two.1", "Key with blanks", "v", file));
  EXPECT_EQ(modAIM::ReadIniValue("Bot Two.1", "Key with blanks", file), "v");
  // After the refused writes and the accepted one, the other section still holds its value.
  EXPECT_EQ(modAIM::ReadIniValue("Other", "Second", file), "kept");
}

TEST(ModAim, MatchWildcardTakesOneStar) {
  struct Case {
    const char* pattern;
    const char* text;
    bool matches;
  };
  // The text before the star must be a prefix and the text after it a suffix, both case-sensitive,
  // and the two may not overlap. So "ab*ba" fails on "aba", although that text starts with "ab"
  // and ends with "ba". A pattern without a star needs exact equality.
  for (const Case& c : {Case{"*- Instant Message", "Jo - Instant Message", true},
                        Case{"*- Instant Message", "- Instant Message", true},
                        Case{"*- Instant Message", "Jo - instant message", false},
                        Case{"*- Instant Message", "Jo - Instant Messages", false},
                        Case{"Jo*Message", "Jo Message", true}, Case{"ab*ba", "aba", false},
                        Case{"*", "", true}, Case{"exact", "exact", true}, Case{"exact", "exactly", false}})
    EXPECT_EQ(modAIM::MatchWildcard(c.pattern, c.text), c.matches) << c.pattern << " / " << c.text;
}

TEST(ModAim, QueryTextEncodesTheWordAndCleansTheQuery) {
  // Letters are taken in upper case and blanks are dropped. Each letter gives the last digit of
  // its code, after the prefix "AIM": A 65 gives 5 and B 66 gives 6, so "ab" becomes "AIM56".
  EXPECT_EQ(modAIM::UrlQueryDigits("ab"), "AIM56");       // "A" 65, "B" 66
  EXPECT_EQ(modAIM::UrlQueryDigits("Jo Bo"), "AIM4969");  // J 74, O 79, B 66, O 79
  EXPECT_EQ(modAIM::UrlQueryDigits(""), "AIM");
  // The word is replaced in any case by its encoded form, and blanks become "+".
  EXPECT_EQ(modAIM::UrlQueryText("find jo here", "JO"), "find+AIM49+here");
  // "=" and "&" are dropped and each blank becomes "+", so "a=b & c" becomes "ab++c". "zz" does
  // not occur, so nothing is replaced.
  EXPECT_EQ(modAIM::UrlQueryText("a=b & c", "zz"), "ab++c");
  EXPECT_EQ(modAIM::UrlQueryText("no word", ""), "no+word");
}

TEST(ModAim, PauseWaitsAndLetsEventsThroughUnlessTold) {
  testing_support::coreApplication();
  bool fired = false;
  QTimer::singleShot(0, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  // With its second argument true, Pause waits at least 50 ms without handling events, so the
  // zero-delay timer stays pending. The following Pause(20) handles events, and the timer fires.
  modAIM::Pause(50, true);
  EXPECT_GE(clock.elapsed(), 50);
  EXPECT_FALSE(fired);
  modAIM::Pause(20);
  EXPECT_TRUE(fired);
}

}  // namespace
