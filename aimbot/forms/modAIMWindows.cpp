/*
 * Implements the bot module's window and sound utilities on top of Qt and the speech module. The
 * window look-ups walk QApplication::topLevelWidgets() afresh on each call, so an index they
 * return is a position in that list as it stood then. Names compared by caption or in a buddy tree
 * pass through squeezed, which drops blanks and lower-cases. The caption look-up squeezes only the
 * window's title, while the tree search squeezes both sides. Sound failures from the speech module
 * are absorbed, and a missing file is skipped before the module is reached.
 */
#include "aimbot/forms/modAIMWindows.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

#include "aimbot/utilities/modAIM.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "gui/Text.h"
#include "platform/speech/SpeechModule.h"

using gui::fromQString;
using gui::toQString;

namespace modAIM {

namespace {

// A name as the look-ups compare it: without blanks, in small letters.
std::string squeezed(std::string_view name) {
  // For example, "Brivo Vel" becomes "brivovel".
  return vel::toLower(vel::replaceAll(name, " ", ""));
}

// The index of the first open top-level window that `matches`; -1 when none does.
template <typename Test>
int findForm(Test matches) {
  const QWidgetList forms = QApplication::topLevelWidgets();
  for (int i = 0; i < forms.size(); ++i)
    if (matches(*forms[i])) return i;
  return -1;
}

void showImWindows(bool visible) {
  // Hidden windows are tested as well as visible ones, so ShowImWindows also brings back a message
  // window that was hidden some other way.
  for (QWidget* form : QApplication::topLevelWidgets())
    if (MatchWildcard("*- Instant Message", fromQString(form->windowTitle()))) form->setVisible(visible);
}

// Searches depth first in tree order: each child is compared before its own children, and the
// first match at any depth wins. The `name` passed in must already be squeezed.
QTreeWidgetItem* findItem(QTreeWidgetItem* parent, const std::string& name) {
  for (int i = 0; i < parent->childCount(); ++i) {
    QTreeWidgetItem* item = parent->child(i);
    if (squeezed(fromQString(item->text(0))) == name) return item;
    if (QTreeWidgetItem* found = findItem(item, name)) return found;
  }
  return nullptr;
}

}  // namespace

void PlaySoundFile(std::string_view file) {
  if (!FileExistsQuiet(file)) return;
  try {
    // Only VelError is caught here; any other exception reaches the caller.
    speech::speechModule().playWaveFile(std::string(file));
  } catch (const vel::VelError&) {
    // Without the speech module there is no sound to play it on.
  }
}

void AppendRtfLine(QTextEdit& box, std::string_view text) {
  QTextCursor cursor(box.document());
  // The text is inserted after everything already in the box, and no line break is added.
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  format.setFontFamilies({QStringLiteral("Arial")});
  format.setForeground(QColor(0, 0, 255));
  cursor.insertText(toQString(text), format);
  QTextCursor start(box.document());
  // The first block has length 1 when it holds only its separator, so the document began with an
  // empty line. Selecting one character from the start removes that break. For example, appending
  // "\nHello" to an empty box leaves the blocks "" and "Hello", and this step reduces them to
  // "Hello".
  if (box.document()->blockCount() > 1 && box.document()->firstBlock().length() == 1) {
    start.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    start.removeSelectedText();
  }
}

int FindFormByTag(std::string_view tag) {
  const QString wanted = toQString(tag);
  return findForm([&](const QWidget& form) {
    const QVariant value = form.property("Tag");
    // A window without a "Tag" property yields an invalid QVariant, so it never matches, not even
    // an empty tag.
    return value.isValid() && value.toString() == wanted;
  });
}

int FindFormByCaption(std::string_view caption) {
  // Only the title is squeezed, so a match needs `caption` already without blanks and in small
  // letters; "Bot Window" would never match.
  return findForm([&](const QWidget& form) { return squeezed(fromQString(form.windowTitle())) == caption; });
}

void HideImWindows() {
  showImWindows(false);
}

void ShowImWindows() {
  showImWindows(true);
}

bool BuddyTreeFind(QTreeWidget& tree, std::string_view name, bool select, bool remove,
                   std::string_view newText) {
  QTreeWidgetItem* item = findItem(tree.invisibleRootItem(), squeezed(name));
  if (item == nullptr) return false;
  if (select) {
    tree.setFocus();
    tree.setCurrentItem(item);
  }
  if (remove) {
    // Deleting a QTreeWidgetItem takes it and its children out of the tree, and the method returns
    // at once, so nothing is renamed.
    delete item;
    return true;
  }
  // Selecting and renaming can both happen in the same call.
  if (!newText.empty()) item->setText(0, toQString(newText));
  return true;
}

}  // namespace modAIM
