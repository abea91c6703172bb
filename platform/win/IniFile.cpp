// INI profile files with the rules of the Windows profile functions.
#include "platform/win/IniFile.h"

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"

namespace win {

namespace {

constexpr size_t npos = std::string::npos;
// A settings file is a few kilobytes; anything far larger is not one and is not read.
constexpr std::uintmax_t kMaxFileSize = 4u << 20;

// A size that cannot be read, as for a missing file, counts as not too large, so the read that
// follows decides.
bool tooLarge(const fs::path& path) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(path, ec);
  return !ec && size > kMaxFileSize;
}

std::string trimBlanksAndTabs(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  // A text of blanks and tabs only gives an empty string.
  if (first == npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// The section name of a header line ("[name]"), or nothing when the line is no header.
std::optional<std::string> headerName(std::string_view line) {
  std::string trimmed = trimBlanksAndTabs(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  size_t close = trimmed.find(']');
  // The name is what lies between "[" and the first "]", trimmed, so "[ Fonts ] x" gives "Fonts";
  // with no "]" it is the rest of the line.
  return trimBlanksAndTabs(std::string_view(trimmed).substr(1, close == npos ? npos : close - 1));
}

// The key name of a "key=value" line, or nothing when the line holds no "=".
std::optional<std::string> keyName(std::string_view line) {
  // The first "=" splits the line, so a value may itself hold "=".
  size_t equals = line.find('=');
  if (equals == npos) return std::nullopt;
  return trimBlanksAndTabs(line.substr(0, equals));
}

std::string dropEnclosingQuotes(std::string value) {
  // Only one pair is dropped, and both ends must be the same quote mark; a value that is a single
  // quote mark is too short to change.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    return value.substr(1, value.size() - 2);
  return value;
}

std::string withoutLineBreaks(std::string_view value) {
  std::string out(value);
  // Used both for values being written and for names quoted in error texts.
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

}  // namespace

IniFile IniFile::parse(std::string_view text) {
  IniFile file;
  // Lines are kept as read, comments and blank lines included, so a save rewrites only the lines
  // that setValue changed.
  file.m_lines = vel::splitLines(text);
  return file;
}

IniFile IniFile::load(const fs::path& path) {
  // An oversized file reads as empty, so every lookup falls back to its default.
  if (tooLarge(path)) return IniFile();
  auto text = vel::tryReadWholeFile(path);
  return text ? parse(*text) : IniFile();
}

IniFile IniFile::loadForUpdate(const fs::path& path) {
  std::error_code ec;
  // Only a path known not to exist gives an empty file; when the check itself fails, the read
  // below decides.
  if (!fs::exists(path, ec) && !ec) return IniFile();
  auto text = tooLarge(path) ? std::nullopt : vel::tryReadWholeFile(path);
  // Throwing instead of returning empty keeps update from saving only the new key over a file it
  // could not read.
  if (!text) throw vel::VelError(vel::kErrPathFileAccess, "Path/File access error: " + path.string());
  return parse(*text);
}

// The first matching header wins; a later section of the same name is never searched.
size_t IniFile::findSection(std::string_view section) const {
  std::string wanted = trimBlanksAndTabs(section);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    auto name = headerName(m_lines[i]);
    if (name && vel::equalsNoCase(*name, wanted)) return i;
  }
  return npos;
}

size_t IniFile::sectionEnd(size_t header) const {
  size_t i = header + 1;
  while (i < m_lines.size() && !headerName(m_lines[i])) ++i;
  return i;
}

size_t IniFile::findKey(size_t header, std::string_view key) const {
  std::string wanted = trimBlanksAndTabs(key);
  size_t end = sectionEnd(header);
  // Only the lines between the header and the next header are searched, and the first matching key
  // wins.
  for (size_t i = header + 1; i < end; ++i) {
    auto name = keyName(m_lines[i]);
    if (name && vel::equalsNoCase(*name, wanted)) return i;
  }
  return npos;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
  size_t header = findSection(section);
  if (header == npos) return std::nullopt;
  size_t line = findKey(header, key);
  if (line == npos) return std::nullopt;
  std::string_view text = m_lines[line];
  // The line surely holds "=", since findKey found it through keyName: Path = "C:\a b" followed by
  // blanks gives C:\a b.
  return dropEnclosingQuotes(trimBlanksAndTabs(text.substr(text.find('=') + 1)));
}

void IniFile::checkNames(std::string_view section, std::string_view key) {
  auto refuse = [](const std::string& what, std::string_view name, std::string_view faults,
                   const std::string& faultText) {
    if (name.find_first_of(faults) == std::string_view::npos) return;
    throw vel::VelError(vel::kErrInvalidCall, "The " + what + " name \"" + withoutLineBreaks(name) +
                                                  "\" cannot be written to a settings file: it holds " +
                                                  faultText + ".");
  };
  // A bracket could make a name read as a header and a line break would add lines; in a key, "="
  // would move the split of its line.
  refuse("section", section, "\r\n[]", "a line break or a bracket");
  refuse("key", key, "\r\n[]=", "a line break, a bracket or \"=\"");
}

void IniFile::setValue(std::string_view section, std::string_view key, std::string_view value) {
  checkNames(section, key);
  // The key is written as given, untrimmed, so its spelling in the file follows the latest write.
  std::string line = std::string(key) + "=" + withoutLineBreaks(value);
  size_t header = findSection(section);
  if (header == npos) {
    // A new section is appended at the end of the file, with its name as given.
    m_lines.push_back("[" + std::string(section) + "]");
    m_lines.push_back(line);
    return;
  }
  size_t found = findKey(header, key);
  if (found != npos) {
    // The line keeps its place but takes the new key spelling and value.
    m_lines[found] = line;
    return;
  }
  // After the section's last non-blank line, so blank lines before the next section stay there.
  size_t insertAt = sectionEnd(header);
  while (insertAt > header + 1 && trimBlanksAndTabs(m_lines[insertAt - 1]).empty()) --insertAt;
  // For ["[a]", "x=1", "", "[b]"] with y=2, sectionEnd gives 3, which steps back over the blank to
  // 2, so y=2 lands after x=1 and the blank stays before [b].
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
}

std::string IniFile::text() const {
  return vel::joinLines(m_lines);
}

void IniFile::save(const fs::path& path) const {
  vel::writeFileAtomic(path, text());
}

std::string GetPrivateProfileStringA(std::string_view section, std::string_view key,
                                     std::string_view defaultValue, size_t bufferSize, const fs::path& file) {
  // Zero would make bufferSize - 1 wrap around, so an empty string is returned at once.
  if (bufferSize == 0) return {};
  std::string result = IniFile::load(file).value(section, key).value_or(std::string(defaultValue));
  // With kProfileBufferSize (255), at most 254 characters come back, and a default is cut the same
  // way.
  if (result.size() > bufferSize - 1) result.resize(bufferSize - 1);
  return result;
}

void IniFile::update(const fs::path& path, const std::function<bool(IniFile&)>& change) {
  std::error_code error;
  // A folder that cannot take the file is reported by the load or the save below.
  if (!fs::exists(path, error)) {
    try {
      // Created so the lock below has a file to take.
      vel::createFileAtomic(path, "");
    } catch (const vel::VelError&) {
    }
  }
  // The lock is taken before the load and held through the save, so no other writer can change the
  // file between the read and the write.
  vel::FileLock lock(path);
  IniFile ini = loadForUpdate(path);
  // The file is written only when change returns true.
  if (change(ini)) ini.save(path);
}

void WritePrivateProfileStringA(std::string_view section, std::string_view key, std::string_view value,
                                const fs::path& file) {
  // Checked before update, because update would create a missing file before setValue refused the
  // name.
  IniFile::checkNames(section, key);
  IniFile::update(file, [&](IniFile& ini) {
    ini.setValue(section, key, value);
    return true;
  });
}

}  // namespace win
