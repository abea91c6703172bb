// Finding a program and its help documents.
#include "platform/win/HelpDocuments.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "base/Text.h"

namespace win {

namespace fs = std::filesystem;

namespace {

// An HTML document, or a text document named "help" or "manual".
bool isHelpName(const fs::path& file) {
  std::string ext = vel::toLower(file.extension().string());
  if (ext == ".html" || ext == ".htm") return true;
  std::string name = vel::toLower(file.filename().string());
  return ext == ".txt" && (vel::contains(name, "help") || vel::contains(name, "manual"));
}

// Whether `file` is a manual page of the program `name` ("name.1", "name.8.gz").
bool isManualPageOf(const fs::path& file, std::string_view name) {
  if (!isManualPage(file)) return false;
  fs::path page = vel::toLower(file.extension().string()) == ".gz" ? file.stem() : file.filename();
  return page.stem().string() == name;
}

// Whether the folder holds the programs of the whole system (a folder on $PATH, such as
// /usr/bin): its documents belong to none of them in particular.
bool isSharedProgramFolder(const fs::path& folder) {
  std::vector<std::string> shared = {"/bin",       "/sbin",          "/usr/bin",        "/usr/sbin",
                                     "/usr/games", "/usr/local/bin", "/usr/local/sbin", "/usr/local/games"};
  const char* path = std::getenv("PATH");
  for (const std::string& dir : vel::split(path ? path : "", ":"))
    if (!dir.empty()) shared.push_back(dir);
  std::error_code ec;
  for (const std::string& dir : shared)
    if (fs::equivalent(folder, dir, ec)) return true;
  return false;
}

// The regular files of a folder that pass `keep`, sorted by name.
template <typename Keep>
std::vector<fs::path> listFolder(const fs::path& folder, Keep keep) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && keep(it->path())) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// The pages "name.1" to "name.9" (or with ".gz") in `dir(section)`, by section.
template <typename SectionFolder>
std::vector<fs::path> pagesNamed(std::string_view name, SectionFolder dir) {
  std::vector<fs::path> pages;
  std::error_code ec;
  for (char section = '1'; section <= '9'; ++section) {
    std::string page = std::string(name) + "." + section;
    for (const fs::path& candidate : {dir(section) / page, dir(section) / (page + ".gz")})
      if (fs::is_regular_file(candidate, ec)) pages.push_back(candidate);
  }
  return pages;
}

std::vector<fs::path> manualPages(const fs::path& manualFolder, std::string_view name) {
  return pagesNamed(name, [&](char section) { return manualFolder / (std::string("man") + section); });
}

// The program's manual pages lying beside it.
std::vector<fs::path> manualPagesIn(const fs::path& folder, std::string_view name) {
  return pagesNamed(name, [&](char) { return folder; });
}

std::string searchPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  for (const std::string& dir : vel::split(path ? path : "", ":")) {
    if (dir.empty()) continue;
    fs::path candidate = fs::path(dir) / name;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate.string();
  }
  return {};
}

}  // namespace

bool isManualPage(const fs::path& file) {
  fs::path page = vel::toLower(file.extension().string()) == ".gz" ? file.stem() : file.filename();
  std::string section = page.extension().string();
  if (section.size() < 2 || section[1] < '1' || section[1] > '9' || page.stem().empty()) return false;
  // One digit, then letters only ("3pm", "1ssl"): "python3.11" and "tool-3.2.2" are programs.
  return std::all_of(section.begin() + 2, section.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

HelpPlaces HelpPlaces::system() {
  return {{"/usr/local/share/man", "/usr/share/man"}, {"/usr/share/doc"}};
}

std::string entryProgram(const DesktopEntry& entry) {
  auto args = splitExec(entry.exec);
  if (!args) return {};
  size_t i = 0;
  if (i < args->size() && ((*args)[i] == "env" || (*args)[i] == "/usr/bin/env")) {
    ++i;
    while (i < args->size() && vel::contains((*args)[i], "=")) ++i;
  }
  if (i >= args->size() || (*args)[i].empty()) return {};
  const std::string& program = (*args)[i];
  return program.find('/') != std::string::npos ? program : searchPath(program);
}

std::vector<fs::path> helpDocuments(const fs::path& folder, std::string_view programName,
                                    const HelpPlaces& places) {
  std::vector<fs::path> docs;
  if (isSharedProgramFolder(folder)) {
    if (programName.empty()) return docs;
    docs = manualPagesIn(folder, programName);
  } else {
    docs = listFolder(
        folder, [&](const fs::path& file) { return isHelpName(file) || isManualPageOf(file, programName); });
  }
  if (programName.empty()) return docs;
  for (const auto& manual : places.manualFolders) {
    auto pages = manualPages(manual, programName);
    docs.insert(docs.end(), pages.begin(), pages.end());
  }
  auto isHtml = [](const fs::path& f) {
    std::string ext = vel::toLower(f.extension().string());
    return ext == ".html" || ext == ".htm";
  };
  for (const auto& docFolder : places.docFolders) {
    for (const fs::path& dir : {docFolder / programName, docFolder / programName / "html"}) {
      auto html = listFolder(dir, isHtml);
      docs.insert(docs.end(), html.begin(), html.end());
    }
  }
  return docs;
}

}  // namespace win
