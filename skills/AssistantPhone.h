// Phone numbers: learning them from sentences, calling people from the user phone file, and
// dialing spoken numbers or names from the phone book.
#pragma once

#include <string>

namespace Assistant {

// "Anna's mobile phone number is 555 1234": appends the number to "userphone.dat" (the program
// folder, then `prefix`). Returns the reply, or the empty text when the sentence is not for it.
std::string LearnPhone(std::string sentence, std::string prefix);

// True when a record of the user phone file has exactly this name (trimmed, any case).
bool PhoneUserExists(std::string prefix, std::string name);

// "Call Anna at home", "What is Anna's phone number?": a reply with the number in dial markup,
// with a yes/no follow-up for questions; the empty text when the sentence is not for it.
std::string CallPerson(std::string sentence, std::string prefix);

// "Dial 555-1234", "Call Mom": dials the number, or the first phone book entry whose name holds
// the words, through the dialer window. The empty text when there is nothing to dial.
std::string VelDialer(std::string sentence);

// The number in groups as it is read and written: 555-1234, 555-833-1019, 1-555-833-1019. A number
// of another length, or one written with more than digits, stays as it is.
std::string readableNumber(const std::string& number);

}  // namespace Assistant
