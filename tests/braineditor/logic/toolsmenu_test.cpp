// The Tools menu built from a menu block, the editor chosen for an entry's type, and the Search
// menu's counts.
#include <gtest/gtest.h>

#include "braineditor/logic/EditorDispatch.h"
#include "braineditor/logic/SearchCounts.h"
#include "braineditor/logic/ToolsMenu.h"

namespace {

using braineditor::ToolsMenuItem;
using Kind = braineditor::ToolsMenuItem::Kind;

// Builds a menu entry whose type defaults to SENTENCELIST.
braintools::BrainMenuEntry entry(const char* file, const char* caption, const char* type = "SENTENCELIST") {
  braintools::BrainMenuEntry e;
  e.File = file;
  e.Caption = caption;
  e.Type = type;
  return e;
}

// The fixed items with ids 77 to 79 that open every Tools menu before the script's entries.
const std::vector<ToolsMenuItem> kFixed = {{Kind::Item, 77, "Run/Test Script", {}},
                                           {Kind::Item, 78, "Edit Script", {}},
                                           {Kind::Separator, 79, "", {}}};

TEST(ToolsMenu, AScriptWithoutEntriesHasTheFixedItemsAndTheReadmeAt82) {
  const braineditor::ToolsMenu menu = braineditor::buildToolsMenu({});
  EXPECT_EQ(menu.items, kFixed);
  // With no entries LastMenuId is 82. It is always two past the id of the last entry, and entries
  // start at 81.
  EXPECT_EQ(menu.LastMenuId, 82);
}

// "submenu" with blanks and in any case starts a submenu under its own caption, taking id 82.
// Every later entry goes inside it, "Divider" becomes a separator, and captions are trimmed.
TEST(ToolsMenu, ASubmenuTakesEveryLaterEntry) {
  const braineditor::ToolsMenu menu = braineditor::buildToolsMenu(
      {entry("notes.brn", "Notes"), entry(" submenu ", "Lists"), entry("hello.brn", " Greetings "),
       entry("Divider", ""), entry("bye.brn", "Farewells")});
  std::vector<ToolsMenuItem> expected = kFixed;
  expected.push_back({Kind::Item, 81, "Notes", {}});
  expected.push_back({Kind::Submenu,
                      82,
                      "Lists",
                      {{Kind::Item, 83, "Greetings", {}},
                       {Kind::Separator, 84, "", {}},
                       {Kind::Item, 85, "Farewells", {}}}});
  EXPECT_EQ(menu.items, expected);
  EXPECT_EQ(menu.LastMenuId, 87);
  // Commands 81 to LastMenuId map to command minus 80, so 87 gives entry 7.
  EXPECT_EQ(braineditor::entryOfCommand(87, menu.LastMenuId), 7);  // the readme
}

// The second "SUBMENU" opens a new top-level submenu instead of nesting. Ids run One 81, A 82, Two
// 83, B 84.
TEST(ToolsMenu, ASecondSubmenuOpensBesideTheFirst) {
  const braineditor::ToolsMenu menu = braineditor::buildToolsMenu(
      {entry("SUBMENU", "One"), entry("a.brn", "A"), entry("SUBMENU", "Two"), entry("b.brn", "B")});
  ASSERT_EQ(menu.items.size(), 5u);
  EXPECT_EQ(menu.items[3].children, (std::vector<ToolsMenuItem>{{Kind::Item, 82, "A", {}}}));
  EXPECT_EQ(menu.items[4].children, (std::vector<ToolsMenuItem>{{Kind::Item, 84, "B", {}}}));
}

TEST(ToolsMenu, CaptionsShowAmpersandsLiterally) {
  // Captions are trimmed and each "&" is doubled so Qt shows it instead of treating it as a
  // shortcut mark.
  EXPECT_EQ(braineditor::menuText(" Q&A "), "Q&&A");
  EXPECT_EQ(braineditor::menuText("&&"), "&&&&");
}

TEST(ToolsMenu, CommandsMapToEntries) {
  const struct {
    int command, last, entry;
  } cases[] = {{77, 87, 0}, {78, 87, 0}, {79, 87, 0}, {80, 87, 0},
               {81, 87, 1}, {87, 87, 7}, {88, 87, 0}, {82, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(braineditor::entryOfCommand(c.command, c.last), c.entry) << c.command;
}

// Types are matched after trimming and ignoring case, but an inner blank ("SENTENCE LIST") is not
// removed. The three grid types differ only by their mode 1, 2 or 3.
TEST(EditorDispatch, EachTypeOpensItsEditor) {
  using braineditor::EditorChoice;
  const struct {
    const char* type;
    std::optional<EditorChoice> choice;
  } cases[] = {
      {"SENTENCELIST", EditorChoice{"frmSentList", std::nullopt}},
      {"SENTGEN", EditorChoice{"frmSentGen", std::nullopt}},
      {"KEYWORDBRAIN", EditorChoice{"frmKeyword", std::nullopt}},
      {"TOPICSEARCH", EditorChoice{"frmEditGrid", std::nullopt}},
      {" topicsearchtrue ", EditorChoice{"frmEditGrid", int16_t{1}}},
      {"Substitution", EditorChoice{"frmEditGrid", int16_t{2}}},
      {"TOPICSEARCHFIXED", EditorChoice{"frmEditGrid", int16_t{3}}},
      {"qabrain", EditorChoice{"frmQA", std::nullopt}},
      {"TOPICFOCUS", EditorChoice{"frmTopicFocus", std::nullopt}},
      {"SENTENCE LIST", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(braineditor::editorFor(c.type), c.choice) << c.type;
  EXPECT_STREQ(braineditor::kNoEditorMessage,
               "No known editor exists for this file. Please check the script file for errors.");
}

TEST(SearchCounts, WordsAreThePartsBetweenSingleBlanks) {
  const struct {
    const char* text;
    size_t words;
  } cases[] = {{"", 0}, {"a", 1}, {"a b", 2}, {"a  b", 3}, {" a", 2}, {"a\r\nb", 1}};
  for (const auto& c : cases) EXPECT_EQ(braineditor::wordCount(c.text), c.words) << c.text;
}

TEST(SearchCounts, TheMessagesAndTheirTitles) {
  EXPECT_EQ(braineditor::wordCountMessage("a b").text, "Words: 2");
  EXPECT_EQ(braineditor::wordCountMessage("a b").title, "Word Count");
  // CR LF counts as two characters, so "ab\r\nc" is 5.
  EXPECT_EQ(braineditor::characterCountMessage("ab\r\nc").text, "Characters: 5");
  EXPECT_EQ(braineditor::lineCountMessage(2).title, "Line Count");
  const braineditor::CountMessage all = braineditor::countAllMessage("", 1);
  // This text has no blank after "Characters:".
  EXPECT_EQ(all.text, "Words: 0\nCharacters:0\nLines: 1");
  EXPECT_EQ(all.title, "Count All");
}

}  // namespace
