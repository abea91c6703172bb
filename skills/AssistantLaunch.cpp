// Program launching: the run-request skill, the launcher and the command-line start.
#include "skills/AssistantLaunch.h"

#include <array>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/ChannelInput.h"
#include "core/basCommon.h"
#include "platform/win/ShellExecute.h"
#include "skills/WordMatch.h"

namespace Assistant {

DesktopLaunchHost::DesktopLaunchHost()
    : m_enableUnloader([] {
        if (const auto& window = core::app().services.charWindow) window->enableUnloader();
      }) {}

namespace fs = std::filesystem;
using vel::containsNoCase;
using vel::replaceAll;
using vel::replaceAllNoCase;

namespace {

const char kHelpOffer[] =
    ".  I can offer you help with this program. If you have questions ask me. If you have no questions "
    "and would like to talk to me, please say NO.";

struct ListEntry {
  std::string title;
  std::string path;
};

// True when `word` stands in `text` (any case) with no letter or digit on either side.
bool containsWholeWord(std::string_view text, std::string_view word) {
  return skills::findWord(text, word, 1, true) != 0;
}

// The lines of a record file in the program folder, found without regard to letter case.
std::vector<std::string> programFolderLines(const std::string& name) {
  fs::path folder = vel::cp1252ToUtf8(core::app().shared.VelDir);
  auto text = vel::tryReadWholeFile(vel::resolveCaseBlind(folder, name));
  return text ? vel::splitLines(*text) : std::vector<std::string>{};
}

// The two passes over the shortcut list: exact title first, then a title containing the request.
// A title without its path line at the end of the list is no entry, and a request that names
// nothing ("open" alone) finds none: every title would contain it.
std::optional<ListEntry> findShortcut(const std::vector<std::string>& lines, const std::string& request) {
  if (vel::trim(request).empty()) return std::nullopt;
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& title = lines[i];
    if (vel::toUpper(vel::trim(title)) == request && !containsNoCase(title, "uninstall"))
      return ListEntry{title, lines[i + 1]};
  }
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string& title = lines[i];
    if (vel::contains(vel::toUpper(vel::trim(title)), request) && !containsNoCase(title, "help") &&
        !containsNoCase(title, "uninstall"))
      return ListEntry{title, lines[i + 1]};
  }
  return std::nullopt;
}

// The help-database entry of a program: the title of the last pair whose title is exactly
// `title`, and its help file.
struct HelpEntry {
  std::string program;
  std::string file;
};

std::optional<HelpEntry> findHelp(const std::string& title) {
  std::vector<std::string> lines = programFolderLines("helpdata.dat");
  std::optional<HelpEntry> found;
  for (size_t i = 0; i + 1 < lines.size(); i += 2)
    if (lines[i] == title) found = HelpEntry{lines[i], lines[i + 1]};
  return found;
}

// The name as the request is made of it: "VEL " and " VEL" become a blank, "PLEASE" goes.
std::string cleanName(const std::string& trimmed) {
  return replaceAllNoCase(replaceAllNoCase(replaceAllNoCase(trimmed, "VEL ", " "), " VEL", " "), "PLEASE",
                          "");
}

// A program or document of the suite: a plain file name found in the program folder.
bool isSuiteFile(const std::string& path) {
  if (path.find_first_of("/\\") != std::string::npos) return false;
  auto found = win::findShellFile(core::app().shared.VelDir, path);
  std::error_code ec;
  return found && fs::is_regular_file(*found, ec);
}

// Splits a path at its last separator before the last character: {folder part, file part}.
std::pair<std::string, std::string> splitPath(const std::string& path) {
  for (size_t i = path.size() > 0 ? path.size() - 1 : 0; i >= 1; --i)
    if (path[i - 1] == '\\' || path[i - 1] == '/') return {path.substr(0, i), path.substr(i)};
  return {"", path};
}

// Starts the program: its quoted path first, then the path as it is.
int startProgram(win::Launcher& launcher, const std::string& folder, const std::string& file) {
  std::optional<int> code;
  auto tryRun = [&](std::string commandLine) {
    int show = win::kShowNormal;
    vel::skipFailure([&] { code = ShellRun(launcher, commandLine, show); });
  };
  tryRun(vel::trim("\"" + folder + file + "\""));
  if (code.value_or(0) < 32) tryRun(vel::trim(folder + file));
  return code.value_or(0);
}

// A launcher for one request: a target the desktop's opener has already given its verdict on is
// not handed to it again (the tries of a page differ only in what the desktop here does not
// tell apart), so a refused address costs one opener run and one wait, not one a try.
class OnceLauncher : public win::Launcher {
 public:
  explicit OnceLauncher(win::Launcher& inner) : m_inner(inner) {}
  bool startProgram(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& workFolder) override {
    return m_inner.startProgram(program, arguments, workFolder);
  }
  bool openWithDefault(const std::string& target) override {
    auto [known, fresh] = m_verdicts.try_emplace(target, false);
    if (fresh) known->second = m_inner.openWithDefault(target);
    return known->second;
  }

 private:
  win::Launcher& m_inner;
  std::map<std::string, bool> m_verdicts;
};

// The eight tries of opening a page or mail address; each after the first only while the
// previous one failed.
int openPage(win::Launcher& launcher, const std::string& folder, const std::string& file) {
  struct Try {
    const char* verb;
    bool quoted;
    bool parameterOne;
    int show;
  };
  static constexpr std::array<Try, 8> kTries{{{"Open", true, true, 5},
                                              {"", true, false, 9},
                                              {"Open", true, false, 5},
                                              {"Open", true, false, 9},
                                              {"Open", false, true, 5},
                                              {"", false, false, 9},
                                              {"Open", false, false, 5},
                                              {"Open", false, false, 9}}};
  int code = 0;
  for (const Try& t : kTries) {
    std::string f = t.quoted ? "\"" + file + "\"" : file;
    std::string d = t.quoted ? "\"" + folder + "\"" : folder;
    vel::skipFailure(
        [&] { code = win::ShellExecute(launcher, t.verb, f, t.parameterOne ? "1" : "", d, t.show); });
    if (code >= 32) break;
  }
  return code;
}

std::string outcome(const std::string& reply, const std::string& request, bool hasEntry, int code) {
  if (code >= 32) return reply;
  if (!hasEntry) return "The program \"" + request + "\" was not found in my database.";
  std::string text = "I could not open the program \"" + request + "\"";
  if (code == 2) return text + " because of an unknown error. I appologize.";
  return text + " because of error " + std::to_string(code);
}

// What the assistant says it does: the program, page or mail message, and the help offer.
std::string announce(const std::string& request, const std::optional<ListEntry>& entry,
                     const std::string& helpFile) {
  std::string reply = "I will now run \"" + (entry ? entry->title : request) + "\"";
  for (const char* marker : {"http://", "www.", "ftp://", "telnet://", "mailto"})
    if (containsNoCase(request, marker)) reply = "I will now open the internet page \"" + request + "\"";
  if (containsNoCase(request, "mailto:"))
    reply = "I will now start an email for " + replaceAll(replaceAllNoCase(request, "mailto", ""), ":", "");
  if (!helpFile.empty()) reply += kHelpOffer;
  return reply;
}

// After a start that happened: the help on offer for the program (PendingHelpProgram and
// PendingHelpFile), and the character window's unloader when the setting is on. A start that
// failed leaves both alone, so its reply stays to be read.
void started(LaunchHost& host, const std::optional<HelpEntry>& help) {
  core::App& app = core::app();
  if (help) {
    app.shared.PendingHelpProgram = help->program;
    if (!help->file.empty()) app.shared.PendingHelpFile = help->file;
  }
  vel::skipFailure([&] {
    if (app.options.DisappearAfterRun) host.enableUnloader();
  });
}

// Starts what the list entry names, or the address (the request in its own letter case) when it
// is a web or mail address or a program or document of the program folder. Anything else is not
// started. Returns the last shell result code, 0 when nothing was tried; `page` gets the address
// when it was handed to the desktop's opener.
int launch(win::Launcher& launcher, const std::optional<ListEntry>& entry, const std::string& address,
           std::string& page) {
  std::string path = vel::trim(entry ? entry->path : std::string());
  if (vel::contains(path, ":\\")) {
    std::string shortForm = vel::trim(basCommon::GetShortPathName(path));
    if (shortForm.size() >= 10) path = shortForm;
  }
  bool listed = !path.empty();
  path = replaceAll(listed ? path : address, "\"", "");
  bool addressPath = win::isAddress(path);
  auto [folder, file] = addressPath ? std::pair<std::string, std::string>{"", path} : splitPath(path);
  bool suiteFile = !listed && !addressPath && isSuiteFile(path);
  if (suiteFile) folder = core::app().shared.VelDir;  // the program folder, whatever the current one
  if (!listed && !addressPath && !suiteFile) return 0;
  if (addressPath || containsNoCase(file, "http") || containsNoCase(file, "mailto")) {
    page = folder + file;
    return openPage(launcher, folder, file);
  }
  return startProgram(launcher, folder, file);
}

}  // namespace

std::string notOpened(const std::string& target) {
  if (vel::startsWithNoCase(target, "mailto:"))
    return "No program on this computer writes e-mail: the message to " + vel::mid(target, 8) +
           " could not be started.";
  return "No program on this computer opens web pages: " + target + " could not be opened.";
}

std::string heldBack(const std::string& target, bool listed) {
  std::string what = "start \"" + target + "\"";
  if (!listed && vel::startsWithNoCase(target, "mailto:"))
    what = "start an email to " + vel::mid(target, 8);
  else if (!listed && win::isAddress(target))
    what = "open " + target;
  return "I did not " + what +
         ": another program asked for it, and you have not allowed other programs to start "
         "anything.";
}

std::string RunCommand(LaunchHost& host, std::string& sentence) {
  if (!containsWholeWord(sentence, "run") && !containsWholeWord(sentence, "open") &&
      !containsWholeWord(sentence, "start"))
    return {};
  std::string s = sentence;
  for (const char* mark : {".", "?", "!", ","}) s = replaceAll(s, mark, "");
  s = " " + replaceAll(s, " ", "  ") + " ";
  for (const char* filler : {"please", "program", "application", "game"}) s = replaceAllNoCase(s, filler, "");
  // "a", "an" and "my" name no program: "run a program" would otherwise look for "A" and start
  // the first title holding that letter.
  for (const char* word : {" and ", " open ", " start ", " the ", " run ", " vel ", " a ", " an ", " my "})
    s = replaceAllNoCase(s, word, " ");
  sentence = vel::trim(replaceAll(s, "  ", " "));
  return RunProgram(host, sentence);
}

std::string RunProgram(LaunchHost& host, std::string name) {
  core::App& app = core::app();
  std::string request, address;
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": Assistant.RunProgram");
  if (!trap.run([&] {
        name = replaceAll(name, "<AT>", "@");
        // A web or mail address is taken as it stands: "please" may be part of it.
        address = win::isAddress(vel::trim(name)) ? vel::trim(name) : cleanName(vel::trim(name));
        request = vel::toUpper(address);
      }))
    return {};
  // From here a failing step is passed over.
  std::optional<ListEntry> entry;
  vel::skipFailure([&] { entry = findShortcut(programFolderLines("shortcut.dat"), request); });
  std::optional<HelpEntry> help;
  vel::skipFailure([&] { help = findHelp(entry ? entry->title : std::string()); });
  std::string reply = announce(request, entry, help ? help->file : std::string());
  int code = 0;
  std::string page;
  // Nothing starts for a sentence from the command channel unless the user allows it.
  core::ChannelGatedLauncher gated(host.launcher());
  OnceLauncher launcher(gated);
  vel::skipFailure([&] { code = launch(launcher, entry, address, page); });
  if (code >= 32) started(host, help);
  if (code < 32 && gated.refusedAny())
    return heldBack(entry ? entry->title : page.empty() ? address : page, entry.has_value());
  if (code < 32 && win::isAddress(page) && !core::launchesHeldBack()) return notOpened(page);
  return outcome(reply, request, entry.has_value(), code);
}

int ShellRun(win::Launcher& launcher, std::string& commandLine, int& showMode,
             const std::optional<std::string>& startFolder) {
  size_t p = 0;
  if (commandLine.starts_with('"')) {
    size_t q = vel::inStr(commandLine, "\"", 2);
    if (q != 0) {
      commandLine = vel::mid(commandLine, 2, q - 2) + vel::mid(commandLine, q + 1);
      p = q - 1;
    }
  } else {
    p = vel::inStr(commandLine, " ");
  }
  if (p == 0) p = commandLine.size() + 1;

  std::string folder;
  if (startFolder) {
    folder = *startFolder;
  } else {
    folder = vel::utf8ToCp1252(fs::current_path().string());
    for (size_t i = p - 1; i >= 1; --i) {
      if (commandLine[i - 1] != '\\' && commandLine[i - 1] != '/') continue;
      bool root = i == 1 || commandLine[i - 2] == ':';
      folder = vel::left(commandLine, root ? i : i - 1);
      break;
    }
  }
  int result = win::ShellExecute(launcher, "", vel::left(commandLine, p - 1),
                                 vel::trimLeft(vel::mid(commandLine, p)), folder, showMode);
  if (result < 32)
    vel::skipFailure([&] { result = win::ShellExecute(launcher, "Open", commandLine, "", "", win::kShow); });
  if (result < 32) vel::skipFailure([&] { win::Shell(launcher, commandLine, showMode); });
  return result;
}

}  // namespace Assistant
