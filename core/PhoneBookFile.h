// The two phone books of the program folder: "phonebook.dat", the name and number pairs the dial
// skill looks names up in, and "userphone.dat", the user's phone book of keyword records that the
// phone book editor edits, the learning skill fills and the calling skill reads.
#pragma once

#include <filesystem>
#include <vector>

#include "core/KeywordRecord.h"

namespace core {

class App;

// The one line of the dialling template: a name and a number to replace.
inline constexpr const char* kPhoneBookTemplate =
    "\"Enter a persons name here\",\"Enter their phone number here and click accept.\"\r\n";

// "phonebook.dat" of the program folder, found without regard to letter case.
std::filesystem::path phoneBookPath(const App& app);

// Creates "phonebook.dat" with the template line when there is none; an existing file is never
// touched. Returns true when it was created; throws vel::VelError when it cannot be written.
bool createPhoneBook(const App& app);

// "userphone.dat" of the program folder, found without regard to letter case.
std::filesystem::path userPhonePath(const App& app);

// The record a new user phone book starts with: a name, phrase and number to replace.
KeywordRecord userPhoneTemplate();

// The records of the user phone book `file`; a missing file, or one that holds no record, is first
// written (atomically) with the template record alone. Throws vel::VelError when the file cannot be
// read, holds a damaged record or cannot be written.
std::vector<KeywordRecord> readUserPhone(const std::filesystem::path& file);

// Gives the user phone book its template record when it is missing or holds no record, holding the
// file's lock; a book with records is never touched. Returns true when the template was written.
bool createUserPhone(const App& app);

}  // namespace core
