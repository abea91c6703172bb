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
  EXPECT_EQ(resolveCaseBlind(dir.path(), "DEFBRAIN/new.brn"), dir / "DefBrain/new.brn");
  EXPECT_EQ(resolveCaseBlind(dir.path(), "missing/x"), dir / "missing/x");
}

TEST(Paths, ExactNameWinsOverOtherCase) {
  TempDir dir;
  dir.write("a.txt", "lower");
  dir.write("A.txt", "upper");
  EXPECT_EQ(resolveCaseBlind(dir.path(), "A.txt"), dir / "A.txt");
}
