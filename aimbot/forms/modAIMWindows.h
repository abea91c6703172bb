// The bot module's utilities that reach windows or sound, which nothing of the bot calls: a wave
// file played, a coloured line added to a text box, and look-ups over the program's open windows
// and a buddy tree.
#pragma once

#include <string>
#include <string_view>

class QTextEdit;
class QTreeWidget;

namespace modAIM {

// Plays the wave file without waiting, through the speech module's sound output, when
// FileExistsQuiet finds it.
void PlaySoundFile(std::string_view file);

// Adds the text at the end of the box in Arial, blue; a line break the box then begins with is
// removed.
void AppendRtfLine(QTextEdit& box, std::string_view text);

// The index, among the program's open top-level windows, of the first whose "Tag" property equals
// the text; -1 when none does.
int FindFormByTag(std::string_view tag);
// The index of the first open window whose caption, without blanks and in small letters, equals
// the text; -1 when none does.
int FindFormByCaption(std::string_view caption);
// Hide, or show, every open window whose caption matches "*- Instant Message".
void HideImWindows();
void ShowImWindows();

// Finds the item whose text, without blanks and in small letters, equals the name treated the
// same way; then, as asked, gives the tree the focus and selects the item, removes it, or sets its
// text (when `newText` is not empty). True when found.
bool BuddyTreeFind(QTreeWidget& tree, std::string_view name, bool select = false, bool remove = false,
                   std::string_view newText = {});

}  // namespace modAIM
