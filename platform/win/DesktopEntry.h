// Desktop entries (.desktop files): the applications of the Linux desktop, which stand in for
// program shortcuts. Reading an entry, and turning its Exec line into a program and arguments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// The keys of an entry's [Desktop Entry] group that starting it needs. Texts are UTF-8 as in
// the file, with the value escapes (\s \n \t \r \\) already undone.
struct DesktopEntry {
  std::string type;  // "Application", "Link" or "Directory"
  std::string name;
  std::string exec;
  std::string tryExec;
  std::string path;  // working folder, may be empty
  std::string url;   // for Type=Link
  bool terminal = false;
  bool hidden = false;

  // The command to start: Exec split into program and arguments, field codes removed, with a
  // terminal in front when the entry asks for one. Empty when Exec is empty or malformed.
  std::vector<std::string> command() const;

  // True when the desktop would start the entry: not hidden, and either a link with an address or
  // an application (or an entry without a type) whose Exec gives a command.
  bool startable() const;
};

// Reads the [Desktop Entry] group of an entry's text. Nothing when the text has no such group.
std::optional<DesktopEntry> parseDesktopEntry(std::string_view text);

// Reads an entry file (at most kMaxDesktopEntryBytes). Nothing when it is missing, too large or
// not an entry.
std::optional<DesktopEntry> readDesktopEntry(const std::filesystem::path& file);
inline constexpr std::size_t kMaxDesktopEntryBytes = 32767;

// Splits an Exec value into its arguments: blanks separate them, double quotes group them (with
// \" \` \$ \\ escaped inside), and the field codes (%f %F %u %U %i %c %k and the deprecated
// ones) are dropped, while %% stands for one %. Nothing when a quote is left open.
std::optional<std::vector<std::string>> splitExec(std::string_view exec);

// True when the file name ends in ".desktop" (any case).
bool isDesktopEntryFile(std::string_view fileName);

}  // namespace win
