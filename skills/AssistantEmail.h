// E-mail addresses: learning them from sentences into the user's learned brain file.
#pragma once

#include <string>

namespace Assistant {

// "Anna's email address is anna@example.org": teaches the brain to start a mail to that address
// when asked to mail Anna. Returns the reply, or the empty text when the sentence is not for it.
std::string LearnEmail(std::string sentence);

// Appends a keyword record (keyword, response) to the user's learned brain file
// ("<user>user.brn" in the program folder), through a brain object made anew for it.
void AppendUserBrain(const std::string& keyword, const std::string& response, const std::string& usersName);

}  // namespace Assistant
