// Tests of finding the program an entry starts and the help documents of a program.
#include "platform/win/HelpDocuments.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

win::DesktopEntry withExec(std::string exec) {
  win::DesktopEntry entry;
  entry.exec = std::move(exec);
  return entry;
}

TEST(EntryProgram, AbsoluteSearchedOnPathOrThroughEnv) {
  TempDir dir;
  fs::path tool = dir.write("bin/mytool", "#!/bin/sh\n");
  fs::permissions(tool, fs::perms::owner_all);
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ("/nonexistent:" + (dir / "bin").string()).c_str(), 1);
  EXPECT_EQ(win::entryProgram(withExec("/opt/app/app %U")), "/opt/app/app");
  EXPECT_EQ(win::entryProgram(withExec("mytool --x")), tool.string());
  EXPECT_EQ(win::entryProgram(withExec("env LANG=C A=b mytool")), tool.string());
  EXPECT_EQ(win::entryProgram(withExec("nosuchtool")), "");
  EXPECT_EQ(win::entryProgram(withExec("\"unclosed")), "");
  setenv("PATH", savedPath.c_str(), 1);
}

TEST(HelpDocuments, FolderFilesThenManualPagesThenTheDocFolder) {
  TempDir dir;
  dir.write("app/guide.html", "x");
  dir.write("app/Help.txt", "x");
  dir.write("app/license.txt", "x");  // not a help document
  dir.write("app/app.1", "x");
  dir.write("app/app", "x");
  dir.write("man/man1/app.1.gz", "x");
  dir.write("man/man8/app.8", "x");
  dir.write("man/man1/other.1", "x");
  dir.write("doc/app/index.html", "x");
  dir.write("doc/app/html/intro.htm", "x");
  dir.write("doc/app/changelog.gz", "x");
  win::HelpPlaces places{{dir / "man"}, {dir / "doc"}};
  auto docs = win::helpDocuments(dir / "app", "app", places);
  std::vector<fs::path> expected{dir / "app/Help.txt",          dir / "app/app.1",
                                 dir / "app/guide.html",        dir / "man/man1/app.1.gz",
                                 dir / "man/man8/app.8",        dir / "doc/app/index.html",
                                 dir / "doc/app/html/intro.htm"};
  EXPECT_EQ(docs, expected);
}

TEST(IsManualPage, SectionsOneToNine) {
  for (const char* yes : {"ls.1", "ls.1.gz", "perl.3pm", "mount.8.GZ"})
    EXPECT_TRUE(win::isManualPage(yes)) << yes;
  for (const char* no : {"ls", "ls.0", "ls.gz", "ls.txt", ".1"}) EXPECT_FALSE(win::isManualPage(no)) << no;
}

}  // namespace
