// Exchange of first and second person in an English sentence ("I love you" -> "YOU LOVE ME").
#pragma once

#include <string>
#include <string_view>

namespace brain {

// The text in upper case with I/me/my/mine/myself and you/your/yours/yourself exchanged, the forms
// of "to be" next to them agreeing ("I am" -> "YOU ARE", "are you" -> "AM I"). "You" becomes "I"
// where it is the subject and "ME" where it is an object. Everything between the words (blanks,
// punctuation, digits, tags) stays as it was, so positions of non-word text are kept.
std::string switchPerson(std::string_view text);

// The same exchange with the letter case of the text kept: each replaced word takes the case of
// the word it replaces ("My" -> "Your", "ME" -> "YOU"), and the pronoun "I" is always a capital.
std::string switchPersonKeepCase(std::string_view text);

}  // namespace brain
