// Tests of reading desktop entries and splitting their Exec lines.
#include "platform/win/DesktopEntry.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/TempDir.h"

namespace {

using Args = std::vector<std::string>;

// One Exec line and the exact arguments splitExec must give for it.
struct ExecCase {
  const char* exec;
  Args expected;
};

class SplitExec : public testing::TestWithParam<ExecCase> {};

TEST_P(SplitExec, GivesProgramAndArgumentsWithoutFieldCodes) {
  auto args = win::splitExec(GetParam().exec);
  ASSERT_TRUE(args.has_value());
  EXPECT_EQ(*args, GetParam().expected);
}

// Field codes such as %U, %f, %i, %c and %k are dropped, %% leaves a single %, and %u inside a
// word is cut out, so "file%u.txt" gives "file.txt". Quotes group words, and a backslash inside
// them escapes a quote, dollar or backslash. An empty quoted string stays as an empty argument,
// and shell characters like ; are plain arguments. An empty line gives no arguments, but still a
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitExec,
    testing::Values(ExecCase{"gedit %U", {"gedit"}}, ExecCase{"gedit", {"gedit"}},
                    ExecCase{"  /usr/bin/app   --new-window  %f ", {"/usr/bin/app", "--new-window"}},
                    ExecCase{R"("/opt/My App/run" --title "a b")", {"/opt/My App/run", "--title", "a b"}},
                    ExecCase{R"(app "say \"hi\"" "\$HOME" "\\x")", {"app", "say \"hi\"", "$HOME", "\\x"}},
                    ExecCase{"app --rate=100%% %i %c %k", {"app", "--rate=100%"}},
                    ExecCase{"app file%u.txt", {"app", "file.txt"}}, ExecCase{R"(app "")", {"app", ""}},
                    ExecCase{"app ; rm -rf ~", {"app", ";", "rm", "-rf", "~"}}, ExecCase{"", {}}));

// The split fails as a whole rather than returning the words before the open quote.
TEST(SplitExecFailure, AnOpenQuoteIsMalformed) {
  EXPECT_FALSE(win::splitExec(R"(app "unclosed)").has_value());
}

TEST(ParseDesktopEntry, ReadsTheDesktopEntryGroupOnly) {
  // Text before the header and the action group after it are both ignored. CRLF line ends and
  // spaces around = are accepted, \s in Path becomes a space, and Name[de] leaves Name untouched.
  auto entry = win::parseDesktopEntry(
      "# comment\r\n[Desktop Entry]\r\nType=Application\r\nName=Text Editor\r\nName[de]=Texteditor\r\n"
      "Exec = gedit %U\r\nPath=/tmp/work\\sdir\r\nTerminal=false\r\n"
      "[Desktop Action new-window]\r\nExec=gedit --new-window\r\nName=New\r\n");
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->type, "Application");
  EXPECT_EQ(entry->name, "Text Editor");
  EXPECT_EQ(entry->exec, "gedit %U");
  EXPECT_EQ(entry->path, "/tmp/work dir");
  EXPECT_EQ(entry->command(), (Args{"gedit"}));
}

// A key outside any group, or only in a group other than [Desktop Entry], yields no entry.
TEST(ParseDesktopEntry, TextWithoutTheGroupIsNoEntry) {
  EXPECT_FALSE(win::parseDesktopEntry("Exec=gedit\n").has_value());
  EXPECT_FALSE(win::parseDesktopEntry("[Desktop Action x]\nExec=gedit\n").has_value());
}

TEST(ParseDesktopEntry, TerminalProgramsRunInATerminal) {
  auto entry = win::parseDesktopEntry("[Desktop Entry]\nExec=htop -d 5\nTerminal=true\nHidden=true\n");
  ASSERT_TRUE(entry.has_value());
  EXPECT_TRUE(entry->hidden);
  // Terminal=true puts x-terminal-emulator -e before the split Exec words.
  EXPECT_EQ(entry->command(), (Args{"x-terminal-emulator", "-e", "htop", "-d", "5"}));
}

TEST(ParseDesktopEntry, MalformedExecGivesNoCommand) {
  auto entry = win::parseDesktopEntry("[Desktop Entry]\nExec=\"open\n");
  // The entry itself still parses; only command() comes back empty when Exec cannot be split.
  ASSERT_TRUE(entry.has_value());
  EXPECT_TRUE(entry->command().empty());
}

TEST(ReadDesktopEntry, RefusesMissingAndOversizedFiles) {
  testing_support::TempDir dir;
  EXPECT_FALSE(win::readDesktopEntry(dir / "missing.desktop").has_value());
  // Header plus kMaxDesktopEntryBytes of filler is over the limit by the header's length.
  std::string big = "[Desktop Entry]\nExec=app\n" + std::string(win::kMaxDesktopEntryBytes, '#');
  EXPECT_FALSE(win::readDesktopEntry(dir.write("big.desktop", big)).has_value());
  EXPECT_TRUE(win::readDesktopEntry(dir.write("ok.desktop", "[Desktop Entry]\nExec=app\n")).has_value());
}

TEST(IsDesktopEntryFile, ChecksTheEnding) {
  EXPECT_TRUE(win::isDesktopEntryFile("gedit.desktop"));
  EXPECT_TRUE(win::isDesktopEntryFile("Gedit.DESKTOP"));
  // A bare ending with no name before it is refused, and the ending must come last; case does not
  // matter.
  EXPECT_FALSE(win::isDesktopEntryFile(".desktop"));
  EXPECT_FALSE(win::isDesktopEntryFile("gedit.desktop.bak"));
}

}  // namespace

namespace {

// Random texts over the characters that matter to the parser, with a fixed seed: nothing may crash
// (the sanitizer build runs this too), and a split never yields an argument with a field code.
TEST(DesktopEntryRobustness, RandomTextsParseOrAreRefused) {
  // '%' appears twice, so field codes and escapes come up more often than other characters.
  const std::string alphabet = "[]=#%%\"\\ \t\r\nDesktop EntryExecfuUsn$`";
  // The fixed seed makes every run try the same 3000 texts.
  std::mt19937 random(20261212);
  for (int round = 0; round < 3000; ++round) {
    // Odd rounds start with a valid header so parsing reaches the Exec split; even rounds are free
    // text.
    std::string text = round % 2 ? "[Desktop Entry]\nExec=" : "";
    size_t length = random() % 80;
    for (size_t i = 0; i < length; ++i) text.push_back(alphabet[random() % alphabet.size()]);
    // A field code here is exactly two characters: % and one of the listed letters.
    auto noFieldCode = [&](const std::vector<std::string>& arguments) {
      for (const auto& argument : arguments)
        EXPECT_FALSE(argument.size() == 2 && argument[0] == '%' &&
                     std::string("fFuUickdDnNvm").find(argument[1]) != std::string::npos)
            << "field code kept from: " << text;
    };
    if (auto entry = win::parseDesktopEntry(text)) noFieldCode(entry->command());
    if (auto arguments = win::splitExec(text)) {
      noFieldCode(*arguments);
      // Quotes, escapes and field codes only remove characters, so the arguments together can
      // never be longer than the text.
      size_t characters = 0;
      for (const auto& argument : *arguments) characters += argument.size();
      EXPECT_LE(characters, text.size()) << text;  // a split only ever takes from the text
    }
  }
}

}  // namespace
