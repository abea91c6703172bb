// Desktop entries: reading the [Desktop Entry] group and splitting its Exec line.
#include "platform/win/DesktopEntry.h"

#include <fstream>
#include <iterator>

#include "base/Text.h"

namespace win {

namespace {

// Undoes the escapes of a string value: \s \n \t \r \\ (any other backslash stays).
std::string unescapeValue(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing after it to escape and is kept as it is. For
    // example, "a\sb\q" becomes "a b\q".
    if (value[i] != '\\' || i + 1 == value.size()) {
      out.push_back(value[i]);
      continue;
    }
    char next = value[++i];
    switch (next) {
      case 's':
        out.push_back(' ');
        break;
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case 'r':
        out.push_back('\r');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        out.push_back('\\');
        out.push_back(next);
        break;
    }
  }
  return out;
}

std::string trimSpace(std::string_view text) {
  // Carriage returns are trimmed too, so lines of a file with CRLF endings compare cleanly with
  // "[Desktop Entry]".
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

void setKey(DesktopEntry& entry, const std::string& key, const std::string& value) {
  // The whole key is compared, so localised keys such as "Name[de]" are ignored. A repeated key
  // overwrites the earlier value. Terminal and Hidden are set only by the exact value "true".
  if (key == "Type")
    entry.type = value;
  else if (key == "Name")
    entry.name = value;
  else if (key == "Exec")
    entry.exec = value;
  else if (key == "TryExec")
    entry.tryExec = value;
  else if (key == "Path")
    entry.path = value;
  else if (key == "URL")
    entry.url = value;
  else if (key == "Terminal")
    entry.terminal = value == "true";
  else if (key == "Hidden")
    entry.hidden = value == "true";
}

// One field code after '%': %% is a literal '%'; every other code (%f %F %u %U %d %D %n %N %i
// %c %k %v %m) stands for nothing when an entry is started without files or addresses.
void applyFieldCode(char code, std::string& current) {
  if (code == '%') current.push_back('%');
}

}  // namespace

bool DesktopEntry::startable() const {
  if (hidden) return false;
  // A link needs only its address; its Exec is not looked at.
  if (type == "Link") return !url.empty();
  return (type.empty() || type == "Application") && !command().empty();
}

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text) {
  DesktopEntry entry;
  bool inGroup = false;
  bool found = false;
  for (const std::string& raw : vel::split(text, "\n")) {
    std::string line = trimSpace(raw);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // A later group header ends the group, and keys under it are skipped. Once the group has
      // been seen, found stays true.
      inGroup = line == "[Desktop Entry]";
      found = found || inGroup;
      continue;
    }
    size_t eq = line.find('=');
    // Lines inside the group that have no '=' are skipped.
    if (!inGroup || eq == std::string::npos) continue;
    setKey(entry, trimSpace(line.substr(0, eq)), unescapeValue(trimSpace(line.substr(eq + 1))));
  }
  if (!found) return std::nullopt;
  return entry;
}

std::optional<DesktopEntry> readDesktopEntry(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  // A missing file, a file whose size cannot be read, or one over the limit gives nothing, before
  // any reading is done.
  if (ec || size > kMaxDesktopEntryBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return parseDesktopEntry(text);
}

std::optional<std::vector<std::string>> splitExec(std::string_view exec) {
  std::vector<std::string> args;
  std::string current;
  bool inArg = false, quoted = false, keep = false;  // keep: the argument holds text or quotes
  auto finish = [&] {
    // For example, "app %f" gives ["app"], while "app \"\"" gives ["app", ""], because the quotes
    // set keep.
    if (inArg && keep) args.push_back(current);  // an argument of field codes alone vanishes
    current.clear();
    inArg = keep = false;
  };
  for (size_t i = 0; i < exec.size(); ++i) {
    char c = exec[i];
    // A '%' at the very end of the value is not treated as a field code and is kept literally.
    bool code = c == '%' && i + 1 < exec.size();
    if (quoted) {
      if (c == '"')
        quoted = false;
      else if (c == '\\' && i + 1 < exec.size())
        current.push_back(exec[++i]);
      else if (code)
        applyFieldCode(exec[++i], current);
      else
        current.push_back(c);
    } else if (c == ' ' || c == '\t') {
      finish();
    } else {
      inArg = true;
      if (c == '"')
        quoted = keep = true;
      else if (code)
        applyFieldCode(exec[++i], current);
      else
        current.push_back(c);
    }
    if (!current.empty()) keep = true;
  }
  // For example, "app \"x" ends with the quote still open, so no command is made from it.
  if (quoted) return std::nullopt;
  finish();
  return args;
}

std::vector<std::string> DesktopEntry::command() const {
  auto args = splitExec(exec);
  // An empty first argument, as in Exec="" x, has no program to start, so the command is empty.
  if (!args || args->empty() || (*args)[0].empty()) return {};
  if (!terminal) return *args;
  std::vector<std::string> wrapped{"x-terminal-emulator", "-e"};
  wrapped.insert(wrapped.end(), args->begin(), args->end());
  return wrapped;
}

bool isDesktopEntryFile(std::string_view fileName) {
  // The name must be longer than 8 characters, so a bare ".desktop" does not count.
  return fileName.size() > 8 && vel::equalsNoCase(fileName.substr(fileName.size() - 8), ".desktop");
}

}  // namespace win
