/*
 * Tests the path helpers for stored Windows-style names: backslashes become slashes and existing
 * entries are matched without regard to case. bareFileIn refuses any name that is not a plain file
 * name of the folder.
 */
#include "base/Paths.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

using namespace vel;
using testing_support::TempDir;

TEST(Paths, StoredBackslashesBecomeSlashes) {
  EXPECT_EQ(fromStoredPath("DefBrain\\keys.brn"), "DefBrain/keys.brn");
  EXPECT_EQ(withTrailingSeparator("/a"), "/a/");
  EXPECT_EQ(withTrailingSeparator("/a/"), "/a/");
}

TEST(Paths, NamesResolveWithoutRegardToCase) {
  TempDir dir;
  dir.write("DefBrain/Keys.BRN", "x");
  EXPECT_EQ(resolveCaseBlind(dir.path(), "defbrain\\keys.brn"), dir / "DefBrain/Keys.BRN");
  // Only existing components take their spelling from the disk; a new last component or a missing
  // folder keeps the spelling that was asked for.
  EXPECT_EQ(resolveCaseBlind(dir.path(), "DEFBRAIN/new.brn"), dir / "DefBrain/new.brn");
  EXPECT_EQ(resolveCaseBlind(dir.path(), "missing/x"), dir / "missing/x");
}

TEST(Paths, ExactNameWinsOverOtherCase) {
  TempDir dir;
  dir.write("a.txt", "lower");
  dir.write("A.txt", "upper");
  // When two entries differ only in case, the one spelled exactly as asked wins.
  EXPECT_EQ(resolveCaseBlind(dir.path(), "A.txt"), dir / "A.txt");
}

// A bare file name names a file of the folder: never the folder itself, its parent or another one.
TEST(Paths, BareFileNamesStayInTheirFolder) {
  TempDir dir;
  dir.write("pictures/Rest.PNG", "");
  const auto folder = dir / "pictures";
  EXPECT_EQ(bareFileIn(folder, "rest.png"), folder / "Rest.PNG");
  EXPECT_EQ(bareFileIn(folder, "new.png"), folder / "new.png");
  for (const char* name : {"", ".", "..", "../x.png", "a/b.png", "a\\b.png", "c:x.png", "a\x01.png"})
    EXPECT_EQ(bareFileIn(folder, name), std::nullopt) << name;
  EXPECT_EQ(bareFileIn(folder, "[x].png", "[]"), std::nullopt);
}
