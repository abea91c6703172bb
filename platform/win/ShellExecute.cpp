// The shell's execute function and the run time's program start on the Linux desktop.
#include "platform/win/ShellExecute.h"

#include <unistd.h>

#include "base/Encoding.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "platform/win/DesktopEntry.h"

namespace win {

namespace fs = std::filesystem;

namespace {

// isAddress matches these prefixes without regard to letter case.
constexpr std::string_view kSchemes[] = {"http://", "https://", "ftp://", "telnet://", "mailto:"};

std::string unquote(std::string_view text) {
  std::string t = vel::trim(text);
  // One pair of enclosing quotes is removed after trimming: ` "a b" ` gives `a b`.
  if (t.size() >= 2 && t.front() == '"' && t.back() == '"') return t.substr(1, t.size() - 2);
  return t;
}

// The address as the desktop takes it: "www." gets the http scheme in front.
std::string addressTarget(const std::string& address) {
  std::string utf8 = vel::cp1252ToUtf8(address);
  return vel::startsWithNoCase(utf8, "www.") ? "http://" + utf8 : utf8;
}

int startEntry(Launcher& launcher, const fs::path& file, const std::string& folder) {
  auto entry = readDesktopEntry(file);
  // A missing, unreadable or unstartable entry gives 31.
  if (!entry || !entry->startable()) return kShellNoAssociation;
  if (entry->type == "Link")
    return launcher.openWithDefault(entry->url) ? kShellStarted : kShellNoAssociation;
  std::vector<std::string> command = entry->command();
  // The first word of the entry's command is the program and the rest are its arguments; the
  // entry's own Path wins over the caller's folder.
  std::vector<std::string> args(command.begin() + 1, command.end());
  std::string workFolder = entry->path.empty() ? folder : entry->path;
  return launcher.startProgram(command[0], args, workFolder) ? kShellStarted : kShellFileNotFound;
}

bool isExecutableFile(const fs::path& file) {
  std::error_code ec;
  // The file must be a regular file that this process may execute. Passing the error code keeps
  // is_regular_file from throwing.
  return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

// Starts or opens an existing file or folder.
int startFile(Launcher& launcher, const fs::path& file, std::string_view verb, std::string_view parameters,
              const std::string& folder) {
  // Entries are checked before executability, so an executable entry file is still read as an
  // entry.
  if (isDesktopEntryFile(file.filename().string())) return startEntry(launcher, file, folder);
  if (isExecutableFile(file)) {
    // An empty verb counts as "open".
    if (!verb.empty() && !vel::equalsNoCase(verb, "open")) return kShellAccessDenied;
    std::vector<std::string> args;
    for (const auto& a : splitParameters(parameters)) args.push_back(vel::cp1252ToUtf8(a));
    return launcher.startProgram(file.string(), args, folder) ? kShellStarted : kShellAccessDenied;
  }
  // Everything else, folders included, goes to the default handler.
  return launcher.openWithDefault(file.string()) ? kShellStarted : kShellNoAssociation;
}

}  // namespace

bool isAddress(std::string_view text) {
  for (auto scheme : kSchemes)
    if (vel::startsWithNoCase(text, scheme)) return true;
  return vel::startsWithNoCase(text, "www.");
}

std::optional<fs::path> findShellFile(std::string_view folder, std::string_view name) {
  std::string utf8Name = vel::cp1252ToUtf8(name);
  if (utf8Name.empty()) return std::nullopt;
  std::error_code ec;
  fs::path base = folder.empty() ? fs::current_path(ec) : fs::path(vel::cp1252ToUtf8(folder));
  fs::path found = vel::resolveCaseBlind(base, utf8Name);
  if (fs::exists(found, ec)) return found;
  // Fallback for a name ending in ".exe": "Setup.EXE" is also looked up as "Setup", and it is
  // accepted only as a regular file.
  if (utf8Name.size() > 4 && vel::equalsNoCase(utf8Name.substr(utf8Name.size() - 4), ".exe")) {
    found = vel::resolveCaseBlind(base, utf8Name.substr(0, utf8Name.size() - 4));
    if (fs::is_regular_file(found, ec)) return found;
  }
  return std::nullopt;
}

int ShellExecute(Launcher& launcher, std::string_view verb, std::string_view file,
                 std::string_view parameters, std::string_view directory, int /*showCommand*/) {
  std::string target = unquote(file);
  std::string folder = unquote(directory);
  if (target.empty()) return kShellFileNotFound;
  // Addresses skip the folder check and the file lookup.
  if (isAddress(target))
    return launcher.openWithDefault(addressTarget(target)) ? kShellStarted : kShellNoAssociation;
  std::error_code ec;
  // A named folder that is not a directory gives 3 before any file is looked up.
  if (!folder.empty() && !fs::is_directory(vel::cp1252ToUtf8(folder), ec)) return kShellPathNotFound;
  auto found = findShellFile(folder, target);
  if (!found) return kShellFileNotFound;
  return startFile(launcher, *found, verb, parameters, vel::cp1252ToUtf8(folder));
}

void Shell(Launcher& launcher, std::string_view commandLine, int /*windowStyle*/) {
  std::vector<std::string> words = splitParameters(commandLine);
  if (words.empty()) throw vel::VelError(vel::kErrFileNotFound, "File not found");
  auto found = findShellFile("", words[0]);
  // Unlike ShellExecute, a folder cannot be started here.
  if (!found || fs::is_directory(*found)) throw vel::VelError(vel::kErrFileNotFound, "File not found");
  // The code stays 5 for a file that is neither an entry nor executable.
  int code = kShellAccessDenied;
  if (isDesktopEntryFile(found->filename().string())) {
    code = startEntry(launcher, *found, "");
  } else if (isExecutableFile(*found)) {
    std::vector<std::string> args;
    for (size_t i = 1; i < words.size(); ++i) args.push_back(vel::cp1252ToUtf8(words[i]));
    code = launcher.startProgram(found->string(), args, "") ? kShellStarted : kShellAccessDenied;
  }
  // Any result below 32 (2, 5 or 31) raises the same error.
  if (code < 32) throw vel::VelError(vel::kErrInvalidCall, "Invalid procedure call or argument");
}

std::vector<std::string> splitParameters(std::string_view text) {
  std::vector<std::string> args;
  std::string current;
  // inArg marks a word as begun even when it is still empty, so `""` yields one empty argument.
  bool inArg = false, quoted = false;
  for (char c : text) {
    // The quotes themselves are dropped: `a"b c"d` gives the single argument `ab cd`.
    if (c == '"') {
      quoted = !quoted;
      inArg = true;
    } else if (c == ' ' && !quoted) {
      if (inArg) args.push_back(current);
      current.clear();
      inArg = false;
    } else {
      current.push_back(c);
      inArg = true;
    }
  }
  // The last word is kept even when a quote was never closed.
  if (inArg) args.push_back(current);
  return args;
}

}  // namespace win
