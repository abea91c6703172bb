// INI profile files with the rules of the Windows profile functions: case-blind section and key
// names, blanks around values ignored, one pair of enclosing quotes dropped on read, a bounded read
// buffer, the order of lines kept on write and values written as given.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win {

namespace fs = std::filesystem;

class IniFile {
 public:
  IniFile() = default;
  // The lines of a file's text; CR LF, LF and a lone CR all end a line.
  static IniFile parse(std::string_view text);
  // The file at `path`; a missing or unreadable file, or one of more than 4 MiB, reads as empty.
  static IniFile load(const fs::path& path);
  // The file at `path` for changing it: a missing file is empty, but a file that exists and cannot
  // be read (or is larger than 4 MiB) throws VelError 75, so it is never overwritten with only the
  // new keys.
  static IniFile loadForUpdate(const fs::path& path);

  // The value of the first key of that name in the first section of that name (names compared
  // without regard to case): blanks and tabs around it removed, then one pair of matching enclosing
  // quotes (" or ') removed. Nothing when the section or the key is absent.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;

  // Sets the key: its line is replaced where it stands, a new key goes after the last key of its
  // section, a new section goes at the end of the file. The value is written as given, except that
  // line breaks become blanks (a value cannot add lines to the file). A section or key name that
  // could make a line of its own or be read as another name (`checkNames`) throws VelError 5 and
  // changes nothing.
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  // Throws VelError 5, naming the fault, when the section name holds a line break or a bracket,
  // or the key name a line break, a bracket or "=".
  static void checkNames(std::string_view section, std::string_view key);

  // The text of the file, every line ended by CR LF.
  std::string text() const;
  // Writes the text through a temporary file and a rename. Throws VelError on failure and leaves
  // the old file as it was.
  void save(const fs::path& path) const;

  // Reads, changes and saves the file while holding its lock (the lock the record files take), so
  // a change made by another process at the same time is never lost. `change` returns false to leave
  // the file unwritten. A missing file is created empty first, so that it can be locked. Throws as
  // loadForUpdate and save do.
  static void update(const fs::path& path, const std::function<bool(IniFile&)>& change);

  const std::vector<std::string>& lines() const { return m_lines; }

 private:
  // Index of the header line of the section, or npos.
  size_t findSection(std::string_view section) const;
  // Index one past the section's last line (the next header or the end of the file).
  size_t sectionEnd(size_t header) const;
  // Index of the key's line inside the section's lines, or npos.
  size_t findKey(size_t header, std::string_view key) const;

  std::vector<std::string> m_lines;
};

// The read buffer of the profile functions holds 255 characters, the last for the terminator.
inline constexpr size_t kProfileBufferSize = 255;

// The value of the key, at most bufferSize - 1 characters of it; `defaultValue` (cut the same way)
// when the file, the section or the key is absent.
std::string GetPrivateProfileStringA(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, size_t bufferSize, const fs::path& file);

// Sets one key of the file and saves it; creates the file when missing. Throws VelError on failure
// (a name `IniFile::checkNames` refuses touches no file).
void WritePrivateProfileStringA(std::string_view section, std::string_view key, std::string_view value,
                                const fs::path& file);

}  // namespace win
