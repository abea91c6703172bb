// The help engine: opens a program's help document (HTML, text, a manual page, or a folder of
// desktop help pages) at the topic that best matches a partial key.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/Launcher.h"

namespace win {

// The help command that looks a partial key up among a document's topics.
inline constexpr unsigned kHelpPartialKey = 0x105;

// A topic of a help document: its title (Windows-1252) and the place it starts, as the viewer
// takes it (an HTML anchor, a help page's id; empty for the document's start).
struct HelpTopic {
  std::string title;
  std::string anchor;
};

// The topics of a help document, in document order: HTML headings and named anchors, the
// sections and option items of a manual page (plain or gzip-compressed), the lines of a text
// document, the page and section titles of a folder of help pages. Empty when it is missing or
// unreadable.
std::vector<HelpTopic> helpTopics(const std::filesystem::path& document);

// The best topic for a partial key (any case): the first whose title begins with the key, else
// the first that contains it, else the first in which every word of the key begins a word of
// the title. Nothing when none matches or the key is blank.
std::optional<HelpTopic> bestTopic(const std::vector<HelpTopic>& topics, std::string_view key);

// The help call: with kHelpPartialKey, opens `helpFile` (Windows-1252 path) at the best topic for
// `key` through the launcher. Returns false, opening nothing, when the file is empty, missing or
// unreadable, the command is another one, or no topic matches.
bool WinHelpA(Launcher& launcher, std::string_view helpFile, unsigned command, std::string_view key);

// The desktop's own help: the first "help/C/gnome-help" folder of the XDG data folders
// ($XDG_DATA_DIRS, by default /usr/local/share and /usr/share), as Windows-1252 text; empty when
// the desktop has none.
std::string desktopHelpFile();

}  // namespace win
