// The HelpAPI module: help look-up for a program's questions and for questions about the
// desktop itself, and the help database "HelpData.Dat" built from the shortcut list.
#pragma once

#include <string>

#include "platform/win/HelpDocuments.h"
#include "platform/win/Launcher.h"

namespace HelpAPI {

// The search key for keyword text: the help stop list applied (the entry HOW skipped when
// `howApplied`), blanks reduced and trimmed, lower case, at most 10 characters.
std::string MakeHelpKey(std::string keywords, bool howApplied = false);

// Opens `helpFile` at the best topic for the question's key. Returns false when the key comes
// out empty or the help call fails (no such document, no matching topic).
bool GetHelp(win::Launcher& launcher, std::string& helpFile, const std::string& question);

// The Windows-help skill: for a sentence that mentions "WINDOWS", "WIN 95" or "WIN NT" (any case),
// opens the desktop's own help at the key's best topic and returns "I will help you find an answer
// for your Windows Question". The empty text when the sentence is not such a question, its key
// comes out empty, or the help call fails.
std::string WindowsHelp(win::Launcher& launcher, const std::string& sentence);

// Rebuilds "HelpData.Dat" in `folder` from the shortcut list `listFile` there: for each listed
// desktop entry, the largest help document of the program it starts.
void MakeDataBase(std::string& folder, std::string& listFile);
// The same with the help places and the configuration ("Windows") folder given; an empty
// `windowsFolder` rejects every program.
void MakeDataBase(std::string& folder, std::string& listFile, const win::HelpPlaces& places,
                  const std::string& windowsFolder);

}  // namespace HelpAPI
