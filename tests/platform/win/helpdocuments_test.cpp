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
  for (const char* yes : {"ls.1", "ls.1.gz", "perl.3pm", "mount.8.GZ", "CA.pl.1ssl.gz"})
    EXPECT_TRUE(win::isManualPage(yes)) << yes;
  for (const char* no :
       {"ls", "ls.0", "ls.gz", "ls.txt", ".1", "python3.11", "python3.11-config", "pydoc3.11.gz"})
    EXPECT_FALSE(win::isManualPage(no)) << no;
}

// Beside a program only its own manual pages count; in a folder of the whole system's programs
// (one on $PATH) no other document of the folder does either.
TEST(HelpDocuments, OnlyTheProgramsOwnDocumentsCount) {
  TempDir dir;
  for (const char* file : {"app/app", "app/other.1", "app/python3.11", "app/guide.html", "bin/tool",
                           "bin/tool.1", "bin/python3.11", "bin/cc-3.2.2", "bin/index.html", "bin/other.8"})
    dir.write(file, "x");
  win::HelpPlaces places{{dir / "man"}, {dir / "doc"}};
  std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", ((dir / "bin").string() + ":" + savedPath).c_str(), 1);
  EXPECT_EQ(win::helpDocuments(dir / "app", "app", places), std::vector<fs::path>{dir / "app/guide.html"});
  EXPECT_EQ(win::helpDocuments(dir / "bin", "tool", places), std::vector<fs::path>{dir / "bin/tool.1"});
  EXPECT_TRUE(win::helpDocuments(dir / "bin", "python3.11", places).empty());
  setenv("PATH", savedPath.c_str(), 1);
}

// Whether `doc` is a help document of the program `name`: its manual page, or a document in its
// documentation folder.
bool belongsTo(const fs::path& doc, const std::string& name) {
  fs::path page = doc.extension() == ".gz" ? doc.stem() : doc.filename();
  if (win::isManualPage(page) && page.stem() == name) return true;
  return doc.string().rfind("/usr/share/doc/" + name + "/", 0) == 0;
}

// Every program in the folders of this machine's $PATH, with the machine's own manual and
// documentation folders: what is found for a program is that program's own help, never another
// program of the folder.
TEST(HelpDocuments, OnThisMachineEachProgramGetsOnlyItsOwnHelp) {
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  int programs = 0, withHelp = 0;
  std::vector<std::string> wrong;
  for (size_t start = 0; start <= path.size();) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const fs::path folder = path.substr(start, end - start);
    start = end + 1;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) continue;
    for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      ++programs;
      auto docs = win::helpDocuments(folder, name, win::HelpPlaces::system());
      if (!docs.empty()) ++withHelp;
      for (const fs::path& doc : docs)
        if (!belongsTo(doc, name)) wrong.push_back(name + ": " + doc.string());
    }
  }
  // (The message is made only when the list is not empty.)
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " documents of other programs, such as " << wrong.front()
                             << " and " << wrong.back();
  EXPECT_GT(programs, 0);
  EXPECT_GT(withHelp, 0) << "no program here has a manual page";
}

}  // namespace
