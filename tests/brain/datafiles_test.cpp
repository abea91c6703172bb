/*
 * Checks the default brain's script vel5.bvp and the data files in its DefBrain folder without
 * running the brain. menuEntries reads the script's menu block into a file name, caption,
 * description and editor type for each entry. The menu test compares those names with the files in
 * the folder. The format test sends each file, split at CR LF, to the expect function for its menu
 * type. The Focus files are not in the menu and are checked on their own, and a last test matches
 * every file against a fixed list of names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"
#include "tests/brain/DefaultBrainFixture.h"

namespace {

namespace fs = std::filesystem;
using brain_test::kAssets;

// One menu line: the data file's name, the caption and description shown for it, and the editor
// type, which menuEntries trims and upper-cases so it compares with the type names used in the
// tests.
struct MenuEntry {
  std::string file, caption, description, type;
};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines = vel::split(text, "\r\n");
  // A text ending in CR LF can split into one empty last string; only that one is dropped, so
  // "A\r\nB\r\n" counts as two lines, not three.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string scriptText() {
  return vel::readWholeFile(kAssets / "vel5.bvp");
}

// The "Menu=" lines between the "MenuBegin" and "MenuEnd" lines, split at ";".
std::vector<MenuEntry> menuEntries() {
  std::vector<MenuEntry> entries;
  bool inBlock = false;
  for (const auto& line : linesOf(scriptText())) {
    // MenuEnd is tested first, so its line and everything after it are never read.
    if (vel::inStrNoCase(line, "MenuEnd") > 0) break;
    if (vel::inStrNoCase(line, "MenuBegin") > 0) inBlock = true;
    // inStrNoCase gives a position counted from one and zero when absent, so lines without "Menu="
    // or before MenuBegin are skipped.
    const size_t at = vel::inStrNoCase(line, "Menu=");
    if (!inBlock || at == 0) continue;
    // Because at is one-based, at + 4 is the index just past "Menu="; for
    // "Menu=a.brn;Cap;Desc;QABRAIN", at is 1 and the fields start at "a.brn".
    std::vector<std::string> f = vel::split(line.substr(at + 4), ";");
    // A line with fewer than four fields is padded with empty strings, so it gives an empty type,
    // which the menu test rejects, instead of an out-of-range read.
    f.resize(4);
    entries.push_back({vel::trim(f[0]), f[1], f[2], vel::toUpper(vel::trim(f[3]))});
  }
  return entries;
}

// Every line of a file ends in CR LF, and no CR or LF stands alone.
void expectCrLf(const std::string& bytes, const std::string& name) {
  ASSERT_FALSE(bytes.empty()) << name;
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      EXPECT_EQ(bytes[i + 1], '\n') << name << " at " << i;
    }
    if (bytes[i] == '\n') {
      // An LF must follow a CR; an LF as the first byte is compared with 0 and so fails.
      EXPECT_EQ(i > 0 ? bytes[i - 1] : 0, '\r') << name << " at " << i;
    }
  }
}

// Upper-case words between single blanks.
bool upperWords(const std::string& text) {
  // Only A to Z, digits, the apostrophe and the blank pass, so "WHAT'S UP 2" passes and "What's
  // up" fails.
  for (char c : text)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '\'' || c == ' ')) return false;
  // An empty text, a blank at either end or two blanks in a row also fail, e.g. "HI  THERE" or "
  // HI".
  return !text.empty() && text.front() != ' ' && text.back() != ' ' && text.find("  ") == std::string::npos;
}

void expectQuestionsAndAnswers(const std::vector<std::string>& lines, const std::string& name) {
  // The file is read as pairs of lines, so an odd count means a half pair.
  ASSERT_EQ(lines.size() % 2, 0u) << name;
  ASSERT_FALSE(lines.empty()) << name;
  for (size_t i = 0; i < lines.size(); i += 2) {
    // The first line of a pair starts with '@', has something after it and is at most 4095
    // characters long.
    EXPECT_TRUE(lines[i].size() > 1 && lines[i][0] == '@' && lines[i].size() <= 4095)
        << name << ": " << lines[i];
    // The second line is one leading blank and then upper-case words, e.g. " HELLO THERE".
    EXPECT_TRUE(lines[i + 1].size() > 1 && lines[i + 1][0] == ' ' && upperWords(lines[i + 1].substr(1)))
        << name << ": " << lines[i + 1];
  }
}

void expectKeywordRecords(const std::vector<std::string>& lines, const std::string& name) {
  // Ten comma-separated fields: six quoted strings, the first and fourth not empty, a digit from 1
  // to 4, two #TRUE# or #FALSE# flags and a last quoted string; no field may hold a quote mark.
  const std::regex record(
      "\"([^\"]+)\",\"([^\"]*)\",\"([^\"]*)\",\"([^\"]+)\",\"([^\"]*)\",\"([^\"]*)\",[1-4],#(TRUE|FALSE)#,#(TRUE|FALSE)#,"
      "\"[^\"]*\"");
  ASSERT_FALSE(lines.empty()) << name;
  for (const auto& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, record)) << name << ": " << line;
    // Groups 1 to 3 are the first three quoted fields, and each must already be upper case, e.g.
    // "MAIL ANNA", not "Mail Anna".
    for (int field = 1; field <= 3; ++field) EXPECT_EQ(m[field].str(), vel::toUpper(m[field].str())) << line;
  }
}

// Each line holds two quoted fields with a non-empty first one; the caller's regex decides what
// the second may hold.
void expectPairs(const std::vector<std::string>& lines, const std::string& name, const std::regex& value) {
  ASSERT_FALSE(lines.empty()) << name;
  for (const auto& line : lines) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, std::regex("\"([^\"]+)\",\"([^\"]*)\""))) << name << ": " << line;
    EXPECT_TRUE(std::regex_match(m[2].str(), value)) << name << ": " << line;
  }
}

void expectSentenceGenerator(const std::vector<std::string>& lines, const std::string& name) {
  std::vector<size_t> markers;
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() && lines[i][0] == '#') markers.push_back(i);
  ASSERT_EQ(markers.size(), 3u) << name;
  EXPECT_EQ(lines[markers[0]], "#Beggining");
  EXPECT_EQ(lines[markers[1]], "#Middle");
  EXPECT_EQ(lines[markers[2]], "#End");
  EXPECT_EQ(markers[0], 0u) << name;
  EXPECT_GT(markers[1], markers[0] + 1) << name;
  EXPECT_GT(markers[2], markers[1] + 1) << name;
  EXPECT_GT(lines.size(), markers[2] + 1) << name;
}

// Records of three lines: a note, a pattern of upper-case words, a reply.
void expectConversationRecords(const std::vector<std::string>& lines, const std::string& name) {
  // The count must divide by three, so the loop's reads of i + 1 and i + 2 stay inside the vector.
  ASSERT_EQ(lines.size() % 3, 0u) << name;
  for (size_t i = 0; i < lines.size(); i += 3) {
    EXPECT_FALSE(lines[i].empty()) << name << " line " << i + 1;
    EXPECT_TRUE(upperWords(lines[i + 1])) << name << ": " << lines[i + 1];
    EXPECT_FALSE(lines[i + 2].empty()) << name << " line " << i + 3;
  }
}

}  // namespace

TEST(DefaultBrainScript, HeaderNamesTheBrainAndItsDataFolder) {
  const std::vector<std::string> lines = linesOf(scriptText());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "'Type=Brain");
  EXPECT_EQ(lines[1], "'Name=Brivo Vel 5.0 Default Brain");
  EXPECT_EQ(lines[2], "'Language=VBScript");
  EXPECT_EQ(lines[3], "'DataFolder=DefBrain");
  expectCrLf(scriptText(), "vel5.bvp");
  // The program reads the data folder from the script's first 1000 characters.
  EXPECT_LT(vel::inStrNoCase(scriptText(), "DataFolder=DefBrain"), 1000u);
  // Each function named here must appear somewhere in the script.
  for (const char* entry : {"Function GetResponse(", "Function Diagnostics(", "Function MakeInsult(",
                            "Function MakeCompliment(", "Function script_load(", "Function script_unload("})
    EXPECT_GT(vel::inStrNoCase(scriptText(), entry), 0u) << entry;
}

TEST(DefaultBrainScript, TheMenuListsEveryDataFileWithItsEditor) {
  const std::set<std::string> types = {"SENTENCELIST", "SENTGEN",         "KEYWORDBRAIN",
                                       "TOPICSEARCH",  "TOPICSEARCHTRUE", "TOPICSEARCHFIXED",
                                       "SUBSTITUTION", "QABRAIN",         "TOPICFOCUS"};
  std::set<std::string> listed;
  for (const auto& e : menuEntries()) {
    if (e.file == "DIVIDER") continue;
    EXPECT_TRUE(types.count(e.type)) << e.file << " " << e.type;
    EXPECT_FALSE(vel::trim(e.caption).empty()) << e.file;
    EXPECT_FALSE(vel::trim(e.description).empty()) << e.file;
    listed.insert(e.file);
  }
  std::set<std::string> present;
  for (const auto& item : fs::directory_iterator(kAssets / "DefBrain"))
    present.insert(item.path().filename().string());
  // Focus15 to Focus55, in steps of 10, are named by TopicFocus entries and not by the menu, so
  // they are taken out before the comparison.
  for (int topic = 15; topic <= 55; topic += 10) present.erase("Focus" + std::to_string(topic) + ".brn");
  // Equal sets mean no menu entry lacks a file and no file in the folder lacks a menu entry.
  EXPECT_EQ(listed, present);
}

TEST(DefaultBrainData, EveryFileReadsInItsFormat) {
  size_t records = 0;
  for (const auto& e : menuEntries()) {
    if (e.file == "DIVIDER") continue;
    SCOPED_TRACE(e.file);
    const std::string bytes = vel::readWholeFile(kAssets / "DefBrain" / e.file);
    expectCrLf(bytes, e.file);
    const std::vector<std::string> lines = linesOf(bytes);
    // Counts only the lines of menu files; the Focus files below are not added.
    records += lines.size();
    if (e.type == "QABRAIN") {
      expectQuestionsAndAnswers(lines, e.file);
    } else if (e.type == "KEYWORDBRAIN") {
      expectKeywordRecords(lines, e.file);
    } else if (e.type == "SENTGEN") {
      expectSentenceGenerator(lines, e.file);
    } else if (e.type == "SUBSTITUTION" || e.type == "TOPICSEARCH") {
      expectPairs(lines, e.file, std::regex("[^\"]+"));
    } else if (e.type == "TOPICFOCUS") {
      // A TOPICFOCUS value is two digits ending in 5, such as 15 or 95.
      expectPairs(lines, e.file, std::regex("[1-9]5"));
      for (const auto& line : lines) {
        // The two characters after the last ," are that value, e.g. "15", which must name an
        // existing Focus15.brn.
        const std::string topic = line.substr(line.rfind(",\"") + 2, 2);
        EXPECT_TRUE(fs::exists(kAssets / "DefBrain" / ("Focus" + topic + ".brn"))) << topic;
      }
    } else if (e.file == "velconvresp.brn") {
      expectConversationRecords(lines, e.file);
    } else {
      // Any other file must be a SENTENCELIST, so a menu type without its own branch above fails
      // here.
      ASSERT_EQ(e.type, "SENTENCELIST");
      ASSERT_FALSE(lines.empty());
      for (const auto& line : lines) EXPECT_FALSE(vel::trim(line).empty());
      if (e.file == "phrasemaker.brn") {
        for (const auto& line : lines) EXPECT_GE(line.size(), 16u) << line;  // shorter lines never match
      }
    }
  }
  // The Focus files are not in the menu, so they are checked here in the question-and-answer
  // format.
  for (int topic = 15; topic <= 55; topic += 10) {
    const std::string name = "Focus" + std::to_string(topic) + ".brn";
    const std::string bytes = vel::readWholeFile(kAssets / "DefBrain" / name);
    expectCrLf(bytes, name);
    expectQuestionsAndAnswers(linesOf(bytes), name);
  }
  // Together the menu files must hold more than 1000 lines.
  EXPECT_GT(records, 1000u);
}

TEST(DefaultBrainData, FilesAreNamedFromTheDefaultListSoTheCreatorWizardCopiesThem) {
  const std::string defaults =
      " aboutme.brn aboutyou.brn apology.brn byedetect.brn ChangeTopic.brn ComplimentDetect.brn dontknow.brn "
      "emotion.brn Explaining.brn favorite.brn Focus15.brn Focus25.brn Focus35.brn Focus45.brn Focus55.brn "
      "velconvresp.brn hellodetect.brn insulting.brn insults.brn lovedetect.brn MakeCompliment.brn NoRes.brn "
      "phrasemaker.brn SmallTalk.brn Substitutions.brn ThanksDetect.brn tooshort.brn TopicFocus.brn UserRepeat.brn "
      "YesNoDetect.brn ";
  // With a blank on each side of the name, only whole names match, so " Focus1.brn " is not found
  // inside " Focus15.brn ".
  for (const auto& item : fs::directory_iterator(kAssets / "DefBrain"))
    EXPECT_GT(vel::inStr(defaults, " " + item.path().filename().string() + " "), 0u) << item.path();
}
