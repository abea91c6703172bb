// The brain script's header and menu block, the data path, the Open dialog's header view and the
// list of open editors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "base/Files.h"
#include "base/VelError.h"
#include "braintools/BrainScript.h"
#include "tests/fuzz/BrainHeaderFuzzInput.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using braintools::BrainFileType;
using braintools::BrainMenuEntry;

const fs::path kAssets = fs::path(VEL_SOURCE_DIR) / "assets";

// filesOf lists only the entries read from the menu block. MenuEntries holds two more after them,
// a blank entry and the readme entry.
std::vector<std::string> filesOf(const braintools::BrainScriptHeader& h) {
  std::vector<std::string> files;
  for (size_t i = 0; i < h.blockEntries(); ++i) files.push_back(h.MenuEntries[i].File);
  return files;
}

TEST(BrainScriptHeader, TheDefaultBrain) {
  // The shipped brain has 28 block entries, so with the blank and readme entries there are 30.
  // entry() counts from 1, giving null for 0 and for 31. The number after the type keyword is the
  // entry's line in the file.
  const auto h = braintools::readBrainScriptHeaderFile(kAssets / "vel5.bvp");
  EXPECT_EQ(h.DataFolder, "DefBrain");
  ASSERT_EQ(h.blockEntries(), 28u);
  ASSERT_EQ(h.MenuEntries.size(), 30u);
  EXPECT_EQ(*h.entry(1), (BrainMenuEntry{"aboutme.brn",
                                         "About Me",
                                         "Questions about the assistant itself and its answers.",
                                         "QABRAIN",
                                         6,
                                         {}}));
  EXPECT_TRUE(h.entry(5)->isDivider());
  EXPECT_EQ(h.entry(28)->fileType(), BrainFileType::TOPICFOCUS);
  EXPECT_EQ(*h.entry(29), BrainMenuEntry{});
  EXPECT_EQ(*h.entry(30), braintools::readmeEntry());
  EXPECT_EQ(h.entry(0), nullptr);
  EXPECT_EQ(h.entry(31), nullptr);
}

TEST(BrainScriptHeader, HeaderAndMenuRules) {
  struct C {
    std::string name, script, dataFolder;
    std::vector<std::string> files;
  };
  // Two rules are less plain than the rest: a blank before "=" keeps the line from being a
  // DataFolder key at all, and MenuEnd ends all reading even when no MenuBegin came before it.
  const std::vector<C> cases = {
      {"key in any case, value trimmed", "'Type=Brain\r\n'datafolder= mybrain \r\n", "mybrain", {}},
      {"blank before the equals sign", "'DataFolder = mybrain\r\n", "", {}},
      {"no data folder", "'Type=Brain\r\n'Name=x\r\n", "", {}},
      {"data folder after MenuEnd", "'MenuBegin\r\n'MenuEnd\r\n'DataFolder=late\r\n", "", {}},
      {"MenuEnd ends the reading", "'MenuEnd\r\n'DataFolder=x\r\n'MenuBegin\r\n'Menu=a;b;c;d\r\n", "", {}},
      {"entries after MenuEnd",
       "'MenuBegin\r\n'Menu=a.brn;A;;SENTGEN\r\n'MenuEnd\r\n'Menu=b.brn;B;;SENTGEN\r\n",
       "",
       {"a.brn"}},
      {"an empty entry ends the list",
       "'MenuBegin\r\n'Menu=a.brn;A;;SENTGEN\r\n'Menu=  \r\n'Menu=b.brn;B;;SENTGEN\r\n'MenuEnd\r\n",
       "",
       {"a.brn"}},
      {"lines without an entry are passed over",
       "'MenuBegin\r\n' notes\r\n\r\n'Menu=a.brn;A;;X\r\nDim x\r\n'menu=b.brn;B;;Y\r\n'MenuEnd\r\n",
       "",
       {"a.brn", "b.brn"}},
      {"entries before MenuBegin are not read", "'Menu=a.brn;A;;X\r\n'MenuBegin\r\n'MenuEnd\r\n", "", {}},
      {"a data folder line inside the block", "'MenuBegin\r\n'DataFolder=inner\r\n'MenuEnd\r\n", "inner", {}},
      {"the first data folder counts", "'DataFolder=one\r\n'DataFolder=two\r\n", "one", {}},
      {"lone CR and LF line ends",
       "'DataFolder=d\r'MenuBegin\n'Menu=a;A;;X\r'Menu=b;B;;Y\n'MenuEnd",
       "d",
       {"a", "b"}},
      {"a file without a menu block", "Function GetResponse()\r\nEnd Function\r\n", "", {}},
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    const auto h = braintools::readBrainScriptHeader(c.script, "test.bvp");
    EXPECT_EQ(h.DataFolder, c.dataFolder);
    EXPECT_EQ(filesOf(h), c.files);
    // Whatever the script, the list ends with a blank entry and the readme entry, so it is always
    // two longer than the block.
    EXPECT_EQ(h.MenuEntries.size(), c.files.size() + 2);
    EXPECT_EQ(h.MenuEntries.back(), braintools::readmeEntry());
  }
}

TEST(BrainScriptHeader, EntryFieldsAndTheTableOfSix) {
  std::string script = "'MenuBegin\r\n";
  for (int i = 1; i <= 5; ++i) script += "'Menu=f" + std::to_string(i) + ".brn;C;D;QABRAIN\r\n";
  script += "'Menu= few.brn ; Few\r\n'MenuEnd\r\n";
  const auto h = braintools::readBrainScriptHeader(script, "six.bvp");
  ASSERT_EQ(h.MenuEntries.size(), 8u);
  // A Menu line of two fields gets an empty description and type. File and caption keep their
  // blanks, unlike brainFileType, which trims " sentgen ".
  EXPECT_EQ(*h.entry(6), (BrainMenuEntry{"few.brn ", " Few", "", "", 7, {}}));  // fields keep their blanks
  EXPECT_EQ(*h.entry(7), BrainMenuEntry{});
  EXPECT_EQ(h.entry(8)->File, "Readme.Txt");
  EXPECT_EQ(h.entry(2)->line, 3);
}

TEST(BrainScriptHeader, TypeKeywordsAndMarkers) {
  const std::vector<std::pair<std::string, BrainFileType>> types = {
      {"SENTENCELIST", BrainFileType::SENTENCELIST},
      {" sentgen ", BrainFileType::SENTGEN},
      {"KeywordBrain", BrainFileType::KEYWORDBRAIN},
      {"TOPICSEARCH", BrainFileType::TOPICSEARCH},
      {"topicsearchtrue", BrainFileType::TOPICSEARCHTRUE},
      {"TOPICSEARCHFIXED", BrainFileType::TOPICSEARCHFIXED},
      {"SUBSTITUTION", BrainFileType::SUBSTITUTION},
      {"QABRAIN", BrainFileType::QABRAIN},
      {"TopicFocus", BrainFileType::TOPICFOCUS},
      {"QA BRAIN", BrainFileType::Unknown},
      {"", BrainFileType::Unknown},
  };
  // brainFileType ignores case and surrounding blanks but not an inner blank, so "QA BRAIN" is
  // Unknown. isSubmenu also ignores blanks, while isDivider needs the whole name, so divider.brn
  // is no divider.
  for (const auto& [text, type] : types) EXPECT_EQ(braintools::brainFileType(text), type) << text;
  EXPECT_TRUE((BrainMenuEntry{" submenu ", "", "", "", 0, {}}).isSubmenu());
  EXPECT_TRUE((BrainMenuEntry{"Divider", "", "", "", 0, {}}).isDivider());
  EXPECT_FALSE((BrainMenuEntry{"divider.brn", "", "", "", 0, {}}).isDivider());
}

TEST(BrainScriptHeader, UnsafeNamesAreRefused) {
  for (const std::string folder : {"../outside", "/etc", "a\\b", "a/b", "..", "C:\\x"}) {
    SCOPED_TRACE(folder);
    try {
      braintools::readBrainScriptHeader("'Type=Brain\r\n'DataFolder=" + folder + "\r\n", "bad.bvp");
      ADD_FAILURE() << "accepted";
    } catch (const vel::VelError& e) {
      EXPECT_NE(e.description().find("line 2 of bad.bvp"), std::string::npos) << e.description();
    }
    EXPECT_THROW(braintools::DataPath("/brains/bad.bvp", folder), vel::VelError);
  }
  // Refused menu names do not stop the reading: all six entries are kept, and entry n, on file
  // line n+1, carries a refusal naming that line. Only dataFilePath throws, and it also refuses
  // the DIVIDER marker and the nameless entry. The nameless entry keeps its place, unlike a Menu=
  // line of blanks, which ends the list.
  const auto h = braintools::readBrainScriptHeader(
      "'MenuBegin\r\n'Menu=/etc/passwd;A;;SENTENCELIST\r\n'Menu=..\\x.brn;B;;QABRAIN\r\n'Menu=sub/x.brn;C;;SENTGEN\r\n"
      "'Menu=ok.brn;D;;SENTGEN\r\n'Menu=DIVIDER;;;\r\n'Menu=;Nameless;;SENTGEN\r\n'MenuEnd\r\n",
      "menu.bvp");
  ASSERT_EQ(h.blockEntries(), 6u);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    EXPECT_NE(h.entry(n)->refusal.find("line " + std::to_string(n + 1) + " of menu.bvp"), std::string::npos);
    EXPECT_THROW(braintools::dataFilePath("/brains/data/", *h.entry(n)), vel::VelError);
  }
  EXPECT_EQ(braintools::dataFilePath("/brains/data/", *h.entry(4)), fs::path("/brains/data/ok.brn"));
  EXPECT_THROW(braintools::dataFilePath("/brains/data/", *h.entry(5)), vel::VelError);  // a marker
  EXPECT_THROW(braintools::dataFilePath("/brains/data/", *h.entry(6)), vel::VelError);  // no name
}

TEST(BrainScriptHeader, LimitsNameTheFileAndLine) {
  const std::string longLine =
      "'MenuBegin\r\n'Menu=" + std::string(braintools::kMaxScriptLineBytes, 'x') + "\r\n";
  try {
    braintools::readBrainScriptHeader(longLine, "long.bvp");
    ADD_FAILURE() << "accepted";
  } catch (const vel::VelError& e) {
    EXPECT_NE(e.description().find("line 2 of long.bvp"), std::string::npos) << e.description();
  }
  // Lines after MenuEnd are not read, so they may be as long as they like.
  EXPECT_NO_THROW(braintools::readBrainScriptHeader("'MenuEnd\r\n" + longLine, "tail.bvp"));
  // The size limit holds even when every line is empty: kMaxScriptBytes + 1 newlines are refused.
  EXPECT_THROW(
      braintools::readBrainScriptHeader(std::string(braintools::kMaxScriptBytes + 1, '\n'), "big.bvp"),
      vel::VelError);
}

TEST(DataPath, ScriptFolderAndDataFolder) {
  testing_support::TempDir dir;
  fs::create_directory(dir / "VelBrain");
  const fs::path script = dir / "vel5.bvp";
  const std::string folder = dir.path().string();
  // DataPath joins the script's folder and the data folder with slashes. An existing folder is
  // found case-blindly and given its real spelling, a missing one is kept as written, and an empty
  // name gives the script's folder itself.
  EXPECT_EQ(braintools::DataPath(script, "VelBrain"), folder + "/VelBrain/");
  EXPECT_EQ(braintools::DataPath(script, "velbrain"), folder + "/VelBrain/");  // found case-blindly
  EXPECT_EQ(braintools::DataPath(script, "newbrain"), folder + "/newbrain/");
  EXPECT_EQ(braintools::DataPath(script, ""), folder + "/");

  dir.write("VelBrain/readme.txt", "hello");
  // dataFilePath finds the readme entry's "Readme.Txt" as the existing "readme.txt", matching
  // case-blindly.
  EXPECT_EQ(braintools::dataFilePath(braintools::DataPath(script, "VelBrain"), braintools::readmeEntry()),
            dir / "VelBrain/readme.txt");
}

TEST(DataPath, LinksLeadingOutsideTheBrainAreRefused) {
  testing_support::TempDir dir;
  fs::create_directories(dir / "brain/data");
  fs::create_directories(dir / "elsewhere");
  dir.write("elsewhere/secret.txt", "not the brain's");
  dir.write("brain/data/kept.brn", "the brain's");
  fs::create_symlink(dir / "elsewhere", dir / "brain/linked");
  fs::create_symlink(dir / "elsewhere", dir / "brain/data/away");
  fs::create_symlink(dir / "elsewhere/secret.txt", dir / "brain/data/Secret.brn");
  fs::create_symlink("../../elsewhere/new.brn", dir / "brain/data/dangling.brn");  // not there yet
  fs::create_symlink("dangling.brn", dir / "brain/data/chain.brn");
  fs::create_symlink("kept.brn", dir / "brain/data/alias.brn");
  fs::create_symlink("data", dir / "brain/mirror");
  const fs::path script = dir / "brain/b.bvp";

  // A data folder that is a link out of the script's folder; one that stays inside is fine.
  EXPECT_THROW(braintools::DataPath(script, "Linked"), vel::VelError);
  // "Linked" matches the link out of the brain case-blindly and is refused. "mirror", a link to
  // the data folder, keeps its own name in the path.
  EXPECT_EQ(braintools::DataPath(script, "mirror"), (dir / "brain/mirror/").string());
  const std::string data = braintools::DataPath(script, "data");
  // Refusal follows a link's target, even one not there yet and even through another link. A plain
  // name that is not there yet is accepted.
  struct C {
    const char* name;
    bool refused;
  } cases[] = {
      {"secret.brn", true},                        // a link to a file elsewhere, found case-blindly
      {"dangling.brn", true},                      // a link to a file that a save would create elsewhere
      {"chain.brn", true},                         // a link to that link
      {"away", true},                              // a link to a folder elsewhere
      {"alias.brn", false},                        // a link to a file of the data folder
      {"kept.brn", false},    {"new.brn", false},  // not there yet: the editor creates it
  };
  for (const C& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refused) {
      try {
        braintools::dataFileNamed(data, c.name);
        ADD_FAILURE() << "accepted";
      } catch (const vel::VelError& e) {
        EXPECT_NE(e.description().find("outside the brain's data folder"), std::string::npos)
            << e.description();
      }
    } else {
      EXPECT_NO_THROW(braintools::dataFileNamed(data, c.name));
    }
  }
  // A file reached through the mirror link stays inside the data folder, so it is accepted.
  EXPECT_NO_THROW(braintools::dataFileNamed(braintools::DataPath(script, "mirror"), "kept.brn"));
  // A menu entry goes through the same lookup.
  braintools::BrainMenuEntry entry;
  // The entry's File carries blanks, as menu fields keep them when read, and dataFilePath still
  // refuses the link it names.
  entry.File = " secret.brn ";
  EXPECT_THROW(braintools::dataFilePath(data, entry), vel::VelError);
}

TEST(OpenList, ListsBrainsByTheirHeader) {
  testing_support::TempDir dir;
  struct C {
    std::string file, text;
    std::optional<std::string> name;
  };
  // brainNameForOpenList gives the Name only when Type is Brain, with key and value in any case
  // and blank-trimmed. A Face, a Type line past the first kOpenListHeaderBytes and an empty file
  // give nullopt; a missing path or a folder throws.
  const std::vector<C> cases = {
      {"mybrain.bvp", "'Type=Brain\r\n'Name=My Brain\r\n", "My Brain"},
      {"other.bvp", "'type= brain \r\n'name=Other\r\n", "Other"},
      {"face.bvp", "'Type=Face\r\n'Name=A Face\r\n", std::nullopt},
      {"late.bvp", std::string(braintools::kOpenListHeaderBytes, ' ') + "'Type=Brain\r\n", std::nullopt},
      {"empty.bvp", "", std::nullopt},
  };
  for (const C& c : cases)
    EXPECT_EQ(braintools::brainNameForOpenList(dir.write(c.file, c.text)), c.name) << c.file;
  EXPECT_THROW(braintools::brainNameForOpenList(dir / "missing.bvp"), vel::VelError);
  EXPECT_THROW(braintools::brainNameForOpenList(dir.path()), vel::VelError);
}

TEST(OpenEditors, AnOrderedSetOfEntryNumbers) {
  // OpenEditors keeps entry numbers in the order they were added, and a repeat adds nothing.
  // text() shows each number between blanks, and remove(3) matches only the whole number 3.
  // Removing an absent number does nothing, and first() is the earliest still open.
  braintools::OpenEditors open;
  EXPECT_TRUE(open.empty());
  EXPECT_EQ(open.text(), "");
  EXPECT_EQ(open.first(), std::nullopt);
  open.add(3);
  open.remove(3);
  open.add(4);
  EXPECT_EQ(open.text(), " 4 ");
  open.add(13);
  open.add(3);
  open.add(13);  // already open: stays where it is
  EXPECT_EQ(open.text(), " 4 13 3 ");
  open.remove(3);  // "3" never takes "13" with it
  EXPECT_EQ(open.entries(), (std::vector<int>{4, 13}));
  EXPECT_TRUE(open.contains(13));
  EXPECT_FALSE(open.contains(3));
  open.remove(99);
  EXPECT_EQ(open.first(), 4);
}

TEST(BrainHeaderFuzz, SeedCorpusReplays) {
  const fs::path corpus = fs::path(VEL_SOURCE_DIR) / "tests/fuzz/corpus/brainheader";
  std::vector<fs::path> seeds;
  // directory_iterator's order is unspecified, so the seeds are sorted to replay the same way on
  // each run. Any exception that escapes readInput fails the test.
  for (const auto& e : fs::directory_iterator(corpus)) seeds.push_back(e.path());
  std::sort(seeds.begin(), seeds.end());
  EXPECT_FALSE(seeds.empty());
  for (const fs::path& p : seeds) {
    SCOPED_TRACE(p.filename().string());
    brainheader_fuzz::readInput(vel::readWholeFile(p));
  }
}

}  // namespace
