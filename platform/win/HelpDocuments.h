// Where a program's help documents are: its manual pages, and the HTML and help text documents
// shipped in its folder or in its documentation folder. Also the program an entry starts.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/DesktopEntry.h"

namespace win {

// The folders searched beside the program's own folder.
struct HelpPlaces {
  std::vector<std::filesystem::path> manualFolders;  // each holding man1 ... man9
  std::vector<std::filesystem::path> docFolders;     // each holding one folder per program
  // /usr/local/share/man and /usr/share/man; /usr/share/doc.
  static HelpPlaces system();
};

// "name.1", "name.8.gz", "name.3pm": the file name of a manual page.
bool isManualPage(const std::filesystem::path& file);

// The full path (UTF-8) of the program that the entry's Exec starts, a bare name searched on
// PATH ("env NAME=value program" looks through to the program). Empty when there is none.
std::string entryProgram(const DesktopEntry& entry);

// The help documents of the program named `programName` (its file name) in `folder`: HTML
// documents, its own manual pages and text documents named "help" or "manual" in the folder (only
// its own manual pages when the folder holds the system's programs, such as /usr/bin); its manual
// pages in the manual folders; HTML documents in its documentation folder (and in "html" there).
// In that order, each folder's files by name.
std::vector<std::filesystem::path> helpDocuments(const std::filesystem::path& folder,
                                                 std::string_view programName, const HelpPlaces& places);

}  // namespace win
