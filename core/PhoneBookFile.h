// The phone book file of the program folder, "phonebook.dat", and the template line it starts with.
#pragma once

#include <filesystem>

namespace core {

class App;

// The one line of the phone book template: a name and a number to replace.
inline constexpr const char* kPhoneBookTemplate =
    "\"Enter a persons name here\",\"Enter their phone number here and click accept.\"\r\n";

// "phonebook.dat" of the program folder, found without regard to letter case.
std::filesystem::path phoneBookPath(const App& app);

// Creates the phone book with the template line when there is none; an existing file is never
// touched. Returns true when it was created; throws vel::VelError when it cannot be written.
bool createPhoneBook(const App& app);

}  // namespace core
