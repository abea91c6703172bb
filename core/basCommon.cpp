// Small operating-system services over the XDG folders and POSIX calls.
#include "core/basCommon.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <system_error>

#include "base/Files.h"
#include "base/Paths.h"
#include "base/VelError.h"
#include "platform/win/ConfigFolder.h"
#include "platform/win/SpecialFolders.h"

namespace basCommon {

std::string GetWindowsDir() {
  try {
    // A VelError from the folder lookup becomes the empty text; other exceptions pass on.
    return vel::withTrailingSeparator(win::configFolder().string());
  } catch (const vel::VelError&) {
    return {};
  }
}

std::string SystemPath(int32_t folderNumber) {
  auto folder = win::specialFolderPath(folderNumber);
  if (!folder) return {};
  return vel::withTrailingSeparator(folder->string());
}

void AddDirSep(std::string& path) {
  // "/tmp  " becomes "/tmp/", "/tmp/ " is left as it is, and an empty or all-blank path becomes
  // "/".
  size_t end = path.find_last_not_of(' ');
  if (end != std::string::npos && path[end] == '/') return;
  path.erase(end == std::string::npos ? 0 : end + 1);
  path += '/';
}

bool FileExists(std::string_view fileName) {
  std::string name(fileName);
  // Only one trailing '/' goes, so "/" becomes empty and reports false.
  if (!name.empty() && name.back() == '/') name.pop_back();
  return !name.empty() && vel::isReadableFile(name);
}

std::string GetShortPathName(std::string_view path) {
  std::error_code ec;
  // The error_code form of exists reports a failed lookup as "NONE" rather than throwing.
  if (path.empty() || !std::filesystem::exists(std::filesystem::path(path), ec)) return "NONE";
  return StripTerminator(path);
}

std::string StripTerminator(std::string_view text) {
  return std::string(text.substr(0, text.find('\0')));
}

std::string GetVersion32() {
  return "NT";
}

int16_t GetOSMajorVersion() {
  struct utsname name {};
  if (::uname(&name) != 0) return 0;
  // strtol stops at the first dot of the release, so "5.15.0" gives 5.
  return static_cast<int16_t>(std::strtol(name.release, nullptr, 10));
}

int32_t SetMenuBitmap(intptr_t, int32_t, int32_t, int32_t, intptr_t, intptr_t) {
  return 1;
}

std::string UCase16(std::string_view text) {
  return std::string(text);
}

std::string Encrypt(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') {
      // Shifting letters by 13 of 26 and digits by 5 of 10 makes the scramble undo itself: "a"
      // gives "n", "7" gives "2", and both come back when applied again.
      c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>('A' + (c - 'A' + 13) % 26);
    } else if (c >= '0' && c <= '9') {
      c = static_cast<char>('0' + (c - '0' + 5) % 10);
    }
  }
  return out;
}

}  // namespace basCommon
