// The bot module's window utilities, through real widgets offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTextEdit>
#include <QTreeWidget>

#include <memory>

#include "aimbot/forms/frmBuddyList.h"
#include "aimbot/forms/modAIMWindows.h"

namespace {

// Open top-level windows with captions and tags, indexed as the program lists them.
class OpenForms : public ::testing::Test {
 protected:
  // The fixture owns each window, so every window is destroyed when the test ends. Showing a
  // window makes it a top-level widget that the lookups can find. The "Tag" property is set only
  // when a tag is passed.
  QWidget& open(const char* caption, const char* tag = nullptr) {
    auto form = std::make_unique<QWidget>();
    form->setWindowTitle(caption);
    if (tag != nullptr) form->setProperty("Tag", tag);
    form->show();
    forms.push_back(std::move(form));
    return *forms.back();
  }
  // The expected index is the window's place in QApplication::topLevelWidgets(), or -1 if it is
  // not there.
  static int indexOf(const QWidget& form) { return QApplication::topLevelWidgets().indexOf(&form); }

  std::vector<std::unique_ptr<QWidget>> forms;
};

TEST_F(OpenForms, FindByTagAndCaptionGiveTheWindowsIndexOrMinusOne) {
  QWidget& chat = open("Chat Fan - Instant Message", "chatfan");
  QWidget& other = open("Buddy List");
  EXPECT_EQ(modAIM::FindFormByTag("chatfan"), indexOf(chat));
  // Tags compare exactly, so the same tag in a different case gives -1.
  EXPECT_EQ(modAIM::FindFormByTag("ChatFan"), -1);
  EXPECT_EQ(modAIM::FindFormByTag("nobody"), -1);
  // Blanks are dropped from each window's caption and its case is folded before comparing. The
  // search text is used as given, so a query that holds blanks or capitals never matches.
  EXPECT_EQ(modAIM::FindFormByCaption("buddylist"), indexOf(other));
  EXPECT_EQ(modAIM::FindFormByCaption("chatfan-instantmessage"), indexOf(chat));
  EXPECT_EQ(modAIM::FindFormByCaption("Buddy List"), -1);  // the text is compared as given
}

TEST_F(OpenForms, HideAndShowTouchOnlyInstantMessageWindows) {
  QWidget& chat = open("Jo - Instant Message");
  QWidget& second = open("Al - Instant Message");
  QWidget& other = open("Instant Messages");
  // Only captions that end in "- Instant Message" are hidden; "Instant Messages" lacks that ending
  // and stays shown.
  modAIM::HideImWindows();
  EXPECT_FALSE(chat.isVisible());
  EXPECT_FALSE(second.isVisible());
  EXPECT_TRUE(other.isVisible());
  modAIM::ShowImWindows();
  EXPECT_TRUE(chat.isVisible());
  EXPECT_TRUE(second.isVisible());
}

TEST(ModAimWindows, BuddyTreeFindSelectsRemovesOrRenamesTheNodeFoundBlindToBlanksAndCase) {
  QTreeWidget tree;
  auto* buddies = new QTreeWidgetItem(&tree, {"Buddies"});
  auto* jo = new QTreeWidgetItem(buddies, {"Chat Fan"});
  new QTreeWidgetItem(buddies, {"Al"});
  // A miss returns false and leaves the tree with no current item.
  EXPECT_FALSE(modAIM::BuddyTreeFind(tree, "nobody", true));
  EXPECT_EQ(tree.currentItem(), nullptr);
  EXPECT_TRUE(modAIM::BuddyTreeFind(tree, "chatfan", true));
  EXPECT_EQ(tree.currentItem(), jo);
  // Both the query and the node text lose their blanks and case before comparing. A non-empty new
  // text renames the node that was found.
  EXPECT_TRUE(modAIM::BuddyTreeFind(tree, "C hat FAN", false, false, "Chat Fan (away)"));
  EXPECT_EQ(jo->text(0), "Chat Fan (away)");
  // With remove set, the node is deleted from its parent, so searching for it again fails.
  EXPECT_TRUE(modAIM::BuddyTreeFind(tree, "al", false, true));
  EXPECT_EQ(buddies->childCount(), 1);
  EXPECT_FALSE(modAIM::BuddyTreeFind(tree, "al"));
}

TEST(ModAimWindows, AppendRtfLineAddsBlueArialTextAndDropsALeadingLineBreak) {
  QTextEdit box;
  // The first call's leading break is dropped; the second call's break stays and separates the
  // lines. Braces come through as plain text.
  modAIM::AppendRtfLine(box, "\nFirst line");
  modAIM::AppendRtfLine(box, "\nSecond {line}");
  EXPECT_EQ(box.toPlainText(), "First line\nSecond {line}");
  QTextCursor cursor(box.document());
  cursor.movePosition(QTextCursor::End);
  EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(0, 0, 255));
  EXPECT_TRUE(cursor.charFormat().fontFamilies().toStringList().contains("Arial"));
}

TEST(ModAimWindows, PlaySoundFileIgnoresAFileThatIsNotThere) {
  // Both an empty path and a missing file return without throwing.
  EXPECT_NO_THROW(modAIM::PlaySoundFile(""));
  EXPECT_NO_THROW(modAIM::PlaySoundFile("/no/such/ding.wav"));
}

TEST(ModAimWindows, IsPlainTextTakesLettersDigitsAndBlanksOnly) {
  struct Case {
    const char* text;
    bool plain;
  };
  // Only ASCII letters, digits and spaces pass. Punctuation, a tab and a byte above 127 fail,
  // while the empty string passes.
  for (const Case& c : {Case{"Hello there 42", true}, Case{"", true}, Case{"hi!", false}, Case{"a-b", false},
                        Case{"tab\there", false}, Case{"caf\xe9", false}})
    EXPECT_EQ(frmBuddyList::IsPlainText(c.text), c.plain) << c.text;
}

}  // namespace
