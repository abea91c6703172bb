// Tests of the help engine: topics of each kind of document, the partial-key match, and what the
// desktop is asked to open.
#include "platform/win/HelpEngine.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "base/Text.h"
#include "tests/support/RecordingLauncher.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Launch;
using testing_support::RecordingLauncher;
using testing_support::TempDir;

// Keeps only each topic's title, in order, so one comparison checks both which topics were found
// and the order they came in.
std::vector<std::string> titles(const std::vector<win::HelpTopic>& topics) {
  std::vector<std::string> out;
  for (const auto& t : topics) out.push_back(t.title);
  return out;
}

// Each kind of topic source the HTML reader must handle: an h1 with no id (a topic with no
// anchor), an h2 with an id and inner markup that is left out of the title, an a with a name, and
// an upper-case H3 that takes its anchor from an a inside it and decodes &amp;. The head's title
// element gives no topic.
const char kHtml[] =
    "<html><head><title>Editor</title></head><body>\n"
    "<h1>Editor Help</h1>\n<h2 id=\"print\">Printing a <b>document</b></h2>\n"
    "<p>text</p><a name=\"wallpaper\">Change the wallpaper</a>\n"
    "<H3><a id=\"fonts\"></a>Fonts &amp; colours</H3>\n</body></html>\n";

// Manual source with .SH sections, .TP items whose next line is the item's title, a .B item and a
// quoted .SS subsection. Font escapes and \- are dropped, so the first item reads "-p string". The
// .TH line gives no topic.
const char kManual[] =
    ".TH ED 1\n.SH NAME\ned \\- line editor\n.SH OPTIONS\n.TP\n\\fB\\-p\\fR \\fIstring\\fR\nprompt\n"
    ".TP\n.B \\-s\nquiet\n.SS \"Printing lines\"\ntext\n";

// Writes the text gzip-compressed through zlib, so the compressed manual path is read with the
// same content. Results are not checked: a failed write shows up only as a topic mismatch.
void writeGzip(const fs::path& file, const std::string& text) {
  gzFile out = gzopen(file.c_str(), "wb");
  gzwrite(out, text.data(), static_cast<unsigned>(text.size()));
  gzclose(out);
}

TEST(HelpTopics, HtmlHeadingsAndAnchorsInDocumentOrder) {
  TempDir dir;
  auto topics = win::helpTopics(dir.write("ed.html", kHtml));
  EXPECT_EQ(titles(topics), (std::vector<std::string>{"Editor Help", "Printing a document",
                                                      "Change the wallpaper", "Fonts & colours"}));
  EXPECT_EQ(topics[1].anchor, "print");
  EXPECT_EQ(topics[2].anchor, "wallpaper");
  EXPECT_EQ(topics[3].anchor, "fonts");
}

// The same expected list for ed.1 and ed.1.gz shows that the .gz file is decompressed before it is
// parsed.
TEST(HelpTopics, ManualSectionsAndItemsPlainOrCompressed) {
  TempDir dir;
  std::vector<std::string> expected{"NAME", "OPTIONS", "-p string", "-s", "Printing lines"};
  EXPECT_EQ(titles(win::helpTopics(dir.write("ed.1", kManual))), expected);
  fs::path gz = dir / "ed.1.gz";
  writeGzip(gz, kManual);
  EXPECT_EQ(titles(win::helpTopics(gz)), expected);
}

// Text lines lose surrounding blanks and CR, and blank lines give no topic. Pages in a folder are
// read in file-name order, so a-wall comes first although it was written second. Every title
// counts, a section's title included, and a-wall's anchor comes from its file name because the
// page has no id.
TEST(HelpTopics, TextLinesAndHelpPages) {
  TempDir dir;
  EXPECT_EQ(titles(win::helpTopics(dir.write("help.txt", "Saving\r\n\r\n  Printing  \r\n"))),
            (std::vector<std::string>{"Saving", "Printing"}));
  dir.write("gnome-help/b-print.page", "<page id=\"b-print\"><title>Print a page</title></page>");
  dir.write("gnome-help/a-wall.page",
            "<page><info/><title type=\"x\">Change the wallpaper</title>"
            "<section><title>Pictures</title></section></page>");
  auto topics = win::helpTopics(dir / "gnome-help");
  EXPECT_EQ(titles(topics), (std::vector<std::string>{"Change the wallpaper", "Pictures", "Print a page"}));
  EXPECT_EQ(topics[0].anchor, "a-wall");
  // A document that does not exist gives an empty list, not an error.
  EXPECT_TRUE(win::helpTopics(dir / "missing.html").empty());
}

// One key, and the title bestTopic must pick for it, or nullptr when it must find nothing.
struct MatchCase {
  const char* key;
  const char* title;  // nullptr: no match
};

class BestTopic : public testing::TestWithParam<MatchCase> {};

TEST_P(BestTopic, PrefixThenContainedThenWordPrefixes) {
  std::vector<win::HelpTopic> topics{{"Saving files", ""},      {"How to change the wallpaper", ""},
                                     {"Printing", ""},          {"Change colours", ""},
                                     {"Wallpaper changes", ""}, {"Whole numbers", ""}};
  auto best = win::bestTopic(topics, GetParam().key);
  if (!GetParam().title) {
    EXPECT_FALSE(best.has_value());
  } else {
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->title, GetParam().title);
  }
}

// "change" starts "Change colours", lies inside "How to change the wallpaper" and starts a word of
// "Wallpaper changes"; the prefix wins. "change wal" and "wal chan" match only by each word
// prefixing a title word, in any order. "le numbers" is contained although "le" starts no word. A
// blank key finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, BestTopic,
                         testing::Values(MatchCase{"change", "Change colours"},
                                         MatchCase{"print", "Printing"},
                                         MatchCase{"the wall", "How to change the wallpaper"},
                                         MatchCase{"change wal", "How to change the wallpaper"},
                                         MatchCase{"wal chan", "How to change the wallpaper"},
                                         MatchCase{"le numbers", "Whole numbers"},
                                         MatchCase{"fonts", nullptr}, MatchCase{"  ", nullptr}));

// Each test gets a fresh folder and a launcher that records what it is asked to open instead of
// opening it.
class WinHelp : public testing::Test {
 protected:
  TempDir dir;
  RecordingLauncher launcher;
};

// "printing a" picks "Printing a document", whose anchor "print" becomes the URL fragment; the
// blank in the file name is written %20.
TEST_F(WinHelp, OpensAnHtmlDocumentAtTheTopicsAnchor) {
  fs::path doc = dir.write("ed help.html", kHtml);
  EXPECT_TRUE(win::WinHelpA(launcher, doc.string(), win::kHelpPartialKey, "printing a"));
  ASSERT_EQ(launcher.launches.size(), 1u);
  EXPECT_EQ(launcher.launches[0].arguments[0], "file://" + dir.path().string() + "/ed%20help.html#print");
}

// A manual page opens as man:NAME(SECTION) from its file name with .gz dropped; a page folder
// opens as help:FOLDER/PAGE, using the chosen page's file stem.
TEST_F(WinHelp, OpensManualPagesAndHelpPagesInTheDesktopsViewer) {
  writeGzip(dir / "ed.1.gz", kManual);
  dir.write("gnome-help/a-wall.page", "<page><title>Change the wallpaper</title></page>");
  EXPECT_TRUE(win::WinHelpA(launcher, (dir / "ed.1.gz").string(), win::kHelpPartialKey, "printing"));
  EXPECT_TRUE(win::WinHelpA(launcher, (dir / "gnome-help").string(), win::kHelpPartialKey, "change wal"));
  EXPECT_EQ(launcher.launches,
            (std::vector<Launch>{{"open", {"man:ed(1)"}, ""}, {"open", {"help:gnome-help/a-wall"}, ""}}));
}

// Four refusals come first: a key no topic holds, an empty file name, a missing file, and a
// command other than kHelpPartialKey. None of them launches anything. Then a found topic still
// returns false when the launcher fails.
TEST_F(WinHelp, ReportsFailureAndOpensNothing) {
  fs::path doc = dir.write("ed.html", kHtml);
  EXPECT_FALSE(win::WinHelpA(launcher, doc.string(), win::kHelpPartialKey, "spelling"));
  EXPECT_FALSE(win::WinHelpA(launcher, "", win::kHelpPartialKey, "printing"));
  EXPECT_FALSE(win::WinHelpA(launcher, (dir / "gone.html").string(), win::kHelpPartialKey, "printing"));
  EXPECT_FALSE(win::WinHelpA(launcher, doc.string(), 0x101, "printing"));
  EXPECT_TRUE(launcher.launches.empty());
  launcher.openSucceeds = false;
  EXPECT_FALSE(win::WinHelpA(launcher, doc.string(), win::kHelpPartialKey, "printing"));
}

// XDG_DATA_DIRS folders are tried in order: a lacks help/C/gnome-help and is skipped, and b wins
// over c. With only a, the result is empty. Afterwards the old value is restored, or the variable
// is unset if it had none.
TEST(DesktopHelpFile, IsTheFirstDesktopHelpFolderOfTheDataFolders) {
  TempDir dir;
  const char* old = std::getenv("XDG_DATA_DIRS");
  std::string saved = old ? old : "";
  fs::create_directories(dir / "b/help/C/gnome-help");
  fs::create_directories(dir / "c/help/C/gnome-help");
  setenv("XDG_DATA_DIRS",
         ((dir / "a").string() + ":" + (dir / "b").string() + ":" + (dir / "c").string()).c_str(), 1);
  EXPECT_EQ(win::desktopHelpFile(), (dir / "b/help/C/gnome-help").string());
  setenv("XDG_DATA_DIRS", (dir / "a").string().c_str(), 1);
  EXPECT_EQ(win::desktopHelpFile(), "");
  if (old)
    setenv("XDG_DATA_DIRS", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_DIRS");
}

}  // namespace

namespace {

// Random markup, manual and text documents with a fixed seed: reading topics never crashes.
TEST(HelpTopicsRobustness, RandomDocumentsGiveTopicsOrNone) {
  // Characters of both markup and troff, so random text often forms partial tags, entities and
  // macros.
  const std::string alphabet = "<>/h1a name=\"id'&amp;.SHTP\\fB-\n x";
  // The fixed seed makes every run produce the same documents, so a failure repeats.
  std::mt19937 random(20261212);
  TempDir dir;
  for (int round = 0; round < 100; ++round) {
    std::string text;
    size_t length = random() % 400;
    for (size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
    // The same text is read as HTML, a manual page and plain text, chosen by the extension.
    for (const char* name : {"doc.html", "doc.1", "doc.txt"}) {
      auto topics = win::helpTopics(dir.write(name, text));
      // Every topic starts at a place named in the document.
      for (const auto& topic : topics)
        EXPECT_TRUE(topic.anchor.empty() || text.find(topic.anchor) != std::string::npos)
            << name << ": " << text;
      // The best topic is one of them and its title holds the key.
      if (auto best = win::bestTopic(topics, "a")) {
        // The match ignores case, so the title holds an 'a' of either case; upper-casing the title
        // lets one search cover both.
        EXPECT_NE(vel::toUpper(best->title).find('A'), std::string::npos) << best->title;
        EXPECT_TRUE(std::any_of(topics.begin(), topics.end(),
                                [&](const win::HelpTopic& t) { return t.title == best->title; }));
      }
    }
  }
}

}  // namespace
