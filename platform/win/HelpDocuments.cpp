// Finding a program and its help documents.
#include "platform/win/HelpDocuments.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "base/Text.h"

namespace win {

namespace fs = std::filesystem;

namespace {

bool isHelpName(const fs::path& file) {
  std::string ext = vel::toLower(file.extension().string());
  if (ext == ".html" || ext == ".htm") return true;
  std::string name = vel::toLower(file.filename().string());
  if (ext == ".txt") return vel::contains(name, "help") || vel::contains(name, "manual");
  return isManualPage(file);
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

std::vector<fs::path> manualPages(const fs::path& manualFolder, std::string_view name) {
  std::vector<fs::path> pages;
  std::error_code ec;
  for (char section = '1'; section <= '9'; ++section) {
    fs::path dir = manualFolder / (std::string("man") + section);
    std::string page = std::string(name) + "." + section;
    for (const fs::path& candidate : {dir / page, dir / (page + ".gz")})
      if (fs::is_regular_file(candidate, ec)) pages.push_back(candidate);
  }
  return pages;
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
  return section.size() >= 2 && section[1] >= '1' && section[1] <= '9' && !page.stem().empty();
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
  std::vector<fs::path> docs = listFolder(folder, isHelpName);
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
