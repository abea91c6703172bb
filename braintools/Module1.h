// The brain tools' text utilities: the stored-variable reader, the header look-up, the field
// splitter, the blank-pair remover, the window test, the pronoun reversal, the keyword extractor
// and the punctuation cleaner. The brain editor and the chat bot share them. They follow their
// own rules, which differ from the brain object's helpers of similar names (platform/brain):
// RemoveExtraSpaces here halves blank pairs once, SwitchPerson here works on whole words between
// blanks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Module1 {

// The value of `Key` in a stored-variable tail ("<storevars>Hate=2&Swear=0..."): the text after
// the first "Key=" found in any letter case, up to the next "&" or the end, without CR and LF,
// through RemoveExtraSpaces. "" when the key does not occur.
std::string GetStoredVar(std::string_view StoredText, std::string_view Key);

// The value of the Occurrence-th "Key" (with its "=") found in any letter case anywhere in
// `Text`: the rest of its line, blanks trimmed. An occurrence below 1 counts as 1; "" when there
// are fewer matches.
std::string GetHeaderValue(std::string_view Text, std::string_view Key, int16_t Occurrence = 1);

// The N-th field (from 1) of `Text` split at `Separator` (exact); "" for N below 1 or past the
// last field. An empty text has one empty field.
std::string GetNthField(std::string_view Text, int16_t N, char Separator);

// One left-to-right pass turns each pair of blanks into one blank (four blanks become two), then
// blanks at both ends go.
std::string RemoveExtraSpaces(std::string_view Text);

// True when one of `loadedWindows` (the names of the program's open windows, in order) is
// exactly `FormName`.
bool IsFormLoaded(std::string_view FormName, const std::vector<std::string>& loadedWindows);

// The sentence in upper case with first and second person swapped word by word ("i love you" ->
// "YOU LOVE ME"); a passage between the first two pairs of apostrophes stays as it was, upper
// cased. SwitchPerson forwards to SwitchPersonCore.
std::string SwitchPerson(std::string_view Sentence);
std::string SwitchPersonCore(std::string_view Sentence);

// The text without contraction endings and stop words, each matched as a word between blanks in
// any letter case (the caller pads the text with a blank at each end to test its first and last
// words); blank pairs halved and trimmed.
std::string RemoveStopWords(std::string_view Text);

// The text without control characters and most punctuation: kept are letters, digits, blanks,
// the apostrophe, "/", ":", "\" and every character from code 128 up; ";t" becomes "'t" first.
// Blank pairs halved and trimmed.
std::string RemovePunctuation(std::string_view Text);

}  // namespace Module1
