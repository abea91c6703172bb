// Where the settings files live.
#include "core/SettingsFiles.h"

#include <algorithm>

#include "base/Encoding.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "core/App.h"
#include "core/basCommon.h"

namespace core {

namespace fs = std::filesystem;

fs::path settingsFilePath() {
  std::string windowsDir = basCommon::GetWindowsDir();
  // An empty folder name is reported as a missing path instead of yielding a path relative to the
  // current folder.
  if (windowsDir.empty())
    throw vel::VelError(vel::kErrPathNotFound, "Path not found: the configuration folder");
  return fs::path(windowsDir) / kSettingsFileName;
}

fs::path programFolder(const App& app) {
  const std::string& velDir = app.shared.VelDir;
  // With no stored program folder the current working directory is used; the stored name is
  // converted from code page 1252 to UTF-8 for the file system.
  return velDir.empty() ? fs::current_path() : fs::path(vel::cp1252ToUtf8(velDir));
}

std::string userFileComponent(std::string_view usersName) {
  std::string safe(usersName);
  // Keeps the user name a single file name inside the folder: "a/b" becomes "a_b".
  for (char& c : safe)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  return vel::cp1252ToUtf8(safe);
}

fs::path userSettingsPath(const App& app, std::string_view usersName) {
  return programFolder(app) / (userFileComponent(usersName) + ".vla");
}

std::vector<std::string> userSettingsFiles(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error-code form, a folder that cannot be opened yields no entries instead of
  // throwing.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string name = vel::utf8ToCp1252(entry.path().filename().string());
    std::error_code typeError;
    if (entry.is_regular_file(typeError) && vel::equalsNoCase(vel::right(name, 4), ".vla"))
      names.push_back(name);
  }
  // Sorted so that the list does not depend on the order in which the directory returns its
  // entries.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace core
