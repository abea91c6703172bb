// The autostart entry.
#include "controller/logic/Autostart.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "base/Files.h"
#include "base/Text.h"
#include "base/VelError.h"
#include "core/SettingsFiles.h"
#include "platform/win/modRegistry.h"

namespace controller::Autostart {

namespace fs = std::filesystem;

namespace {

// A desktop entry's Exec argument: quoted, with the characters the format reserves escaped.
std::string quoted(const std::string& text) {
  // Each quote, backtick, dollar sign or backslash gets a backslash first, then every percent sign
  // is doubled, so a path like /opt/50%$x becomes "/opt/50%%\$x".
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    out += c;
  }
  if (out.find('%') != std::string::npos) out = vel::replaceAll(out, "%", "%%");
  return out + "\"";
}

// A key's value may not hold line breaks; a path with one is not written.
void checkOneLine(const std::string& text) {
  // Error 52 is raised for any carriage return or line feed, before any text is built.
  if (text.find_first_of("\r\n") != std::string::npos) throw vel::VelError(52, "Bad file name or number");
}

}  // namespace

fs::path entryPath() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return fs::path(config.toStdString()) / "autostart" / "VelAsst.desktop";
}

std::string entryText(const fs::path& executable, const fs::path& programFolder) {
  // Both paths are checked because each ends a key's line: Path= goes in unquoted, so a break
  // there would start a new key.
  checkOneLine(executable.string());
  checkOneLine(programFolder.string());
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Brivo Vel Assistant\n"
         "Comment=Starts the assistant when you log in\n"
         "Exec=" +
         quoted(executable.string()) +
         " -startup\n"
         "Path=" +
         programFolder.string() +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

void apply(bool on) {
  const fs::path path = entryPath();
  std::error_code error;
  if (!on) {
    // Removing an entry that is not there sets no error, so switching off twice does not throw.
    fs::remove(path, error);
    if (error) throw vel::VelError(75, "Path/File access error");
    return;
  }
  const std::string executable = QCoreApplication::applicationFilePath().toStdString();
  // The autostart folder is made first, so the entry can be written into a fresh config home.
  fs::create_directories(path.parent_path(), error);
  vel::writeFileAtomic(path, entryText(executable, fs::current_path()));
}

void sync() {
  // The stored text of "StartupAuto" decides between writing and removing the entry.
  apply(vel::isTrueText(
      modRegistry::GetRegSetting(core::kRegistryApplication, core::kRegistryConfigSection, "StartupAuto")));
}

}  // namespace controller::Autostart
