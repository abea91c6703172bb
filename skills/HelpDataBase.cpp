// The help database "HelpData.Dat": for each program of the shortcut list, its largest help
// document.
#include <filesystem>
#include <optional>
#include <vector>

#include "base/Encoding.h"
#include "base/ErrorTrap.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "core/App.h"
#include "core/basCommon.h"
#include "platform/win/DesktopEntry.h"
#include "skills/HelpAPI.h"

namespace HelpAPI {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) {
  return c == '/' || c == '\\';
}

// Position (from 1) of the last separator before position `before`; 0 when there is none.
size_t lastSeparatorBefore(const std::string& text, size_t before) {
  for (size_t i = before - 1; i >= 1; --i)
    if (isSeparator(text[i - 1])) return i;
  return 0;
}

// Cuts the program path to the folder before its first dot: while the text holds a dot, it is cut
// just after the last separator before its last dot. Every cut shortens the text, and a dot with no
// separator before it rejects the path, so the loop always ends.
std::string cutAtDots(std::string target) {
  for (size_t dot = vel::inStrRev(target, "."); dot != 0; dot = vel::inStrRev(target, ".")) {
    size_t sep = lastSeparatorBefore(target, dot);
    if (sep == 0) return "NONE";
    target = vel::left(target, sep);
  }
  return target;
}

// The folder of the program that a listed desktop entry starts, with the program's file name;
// "NONE" as the folder when the entry or its folder is rejected, nothing to pass the entry over.
std::optional<std::pair<std::string, std::string>> programFolder(const std::string& listedPath,
                                                                 const std::string& windowsFolder) {
  std::string entryPath = basCommon::GetShortPathName(vel::replaceAll(listedPath, "\"", ""));
  auto entry = win::readDesktopEntry(vel::cp1252ToUtf8(entryPath));
  if (!entry) return std::nullopt;
  std::string program = vel::utf8ToCp1252(vel::trim(win::entryProgram(*entry)));
  std::string name = vel::utf8ToCp1252(fs::path(vel::cp1252ToUtf8(program)).filename().string());
  std::string target = cutAtDots(program);
  std::error_code ec;
  // Programs here seldom have an extension: a target still naming the program file means its folder.
  if (target != "NONE" && fs::is_regular_file(vel::cp1252ToUtf8(target), ec))
    target = vel::left(target, lastSeparatorBefore(target, target.size() + 1));
  target = vel::trim(basCommon::GetShortPathName(target));
  if (target != "NONE" && !isSeparator(target.back())) target += "/";
  if (windowsFolder.empty() || vel::containsNoCase(target, windowsFolder) || target.size() < 5 ||
      vel::containsNoCase(target, "OFFICE") || vel::containsNoCase(target, "RECENT"))
    target = "NONE";
  if (vel::contains(target, "\\\\")) return std::nullopt;
  return std::pair{target, name};
}

// The largest of the documents; the first listed among equal sizes. Nothing when there is none.
std::optional<fs::path> largest(const std::vector<fs::path>& documents) {
  std::optional<fs::path> best;
  std::uintmax_t bestSize = 0;
  for (const auto& doc : documents) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(doc, ec);
    if (ec) continue;
    if (!best || size > bestSize) best = doc, bestSize = size;
  }
  return best;
}

// The database lines for one pair of the list; none when the shortcut is passed over.
std::vector<std::string> entryLines(const std::string& title, const std::string& listedPath,
                                    const win::HelpPlaces& places, const std::string& windowsFolder) {
  auto folder = programFolder(listedPath, windowsFolder);
  if (!folder || folder->first == "NONE") return {};
  auto help = largest(
      win::helpDocuments(vel::cp1252ToUtf8(folder->first), vel::cp1252ToUtf8(folder->second), places));
  if (!help) return {};
  std::string helpPath = vel::utf8ToCp1252(help->string());
  if (vel::contains(helpPath, "NONE")) return {};
  return {title, helpPath};
}

}  // namespace

void MakeDataBase(std::string& folder, std::string& listFile) {
  MakeDataBase(folder, listFile, win::HelpPlaces::system(), basCommon::GetWindowsDir());
}

void MakeDataBase(std::string& folder, std::string& listFile, const win::HelpPlaces& places,
                  const std::string& windowsFolder) {
  core::App& app = core::app();
  vel::ErrorTrap trap(app.ui(), app.appTitle(), ": HelpAPI.MakeDataBase");
  fs::path base = vel::cp1252ToUtf8(folder);
  std::vector<std::string> list;
  if (!trap.run([&] {
        list = vel::splitLines(vel::readWholeFile(vel::resolveCaseBlind(base, vel::cp1252ToUtf8(listFile))));
      }))
    return;
  std::vector<std::string> database;
  for (size_t i = 0; i + 1 < list.size(); i += 2) {
    if (app.services.events) app.services.events->doEvents();
    vel::skipFailure([&] {
      auto lines = entryLines(list[i], list[i + 1], places, windowsFolder);
      database.insert(database.end(), lines.begin(), lines.end());
    });
  }
  trap.run(
      [&] { vel::writeFileAtomic(vel::resolveCaseBlind(base, "HelpData.Dat"), vel::joinLines(database)); });
}

}  // namespace HelpAPI
