// Small operating-system services: the Windows folder (here the per-user configuration folder),
// special folders, short path names, the system family and version, file existence, menu-item
// pictures, NUL-terminated buffers and the scrambler for the online account's credentials.
// Folder texts end with '/', the separator of this system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basCommon {

// The configuration folder ($XDG_CONFIG_HOME/VelAsst/), created on demand, with a trailing
// separator; the empty text when it cannot be had.
std::string GetWindowsDir();

// The special folder with that number (see win::specialFolderPath) with a trailing separator; the
// empty text when there is no such folder.
std::string SystemPath(int32_t folderNumber);

// Appends '/' when the path, without its trailing blanks, does not end in one; the path then loses
// its trailing blanks. A path that ends in '/' is left untouched, blanks after it included.
void AddDirSep(std::string& path);

// True when the file can be opened for reading; false for a folder and a missing or unreadable
// file. A trailing '/' is dropped first.
bool FileExists(std::string_view fileName);

// This system has no short names: the path itself when it exists, "NONE" otherwise.
std::string GetShortPathName(std::string_view path);

// The text up to its first NUL character, or the whole text.
std::string StripTerminator(std::string_view text);

// "NT": the family whose behaviour the programs expect here.
std::string GetVersion32();

// The major version number of the running kernel; 0 when it cannot be read.
int16_t GetOSMajorVersion();

// Menus draw their own pictures here: does nothing and reports success (non-zero).
int32_t SetMenuBitmap(intptr_t window, int32_t subMenuPosition, int32_t itemPosition, int32_t flags,
                      intptr_t uncheckedBitmap, intptr_t checkedBitmap);

// The text unchanged.
std::string UCase16(std::string_view text);

// A fixed substitution that keeps the length: letters move 13 places in their alphabet, digits
// 5 places; every other character stays. Scrambles, does not protect.
std::string Encrypt(std::string_view text);

}  // namespace basCommon
