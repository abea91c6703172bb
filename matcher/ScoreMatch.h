// The word-overlap scorer shared by question-and-answer and conversation matching.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace matcher {

// Word-overlap score of `candidate` (a text with a blank before and after its words) against the
// words of a sentence: higher the more of the sentence's words the candidate holds, whole and in
// order, and the more of the candidate they cover. 0 when nothing is found; may exceed 100.
int ScoreMatch(std::string_view candidate, const std::vector<std::string>& words);

// The same score from each word's FindAfter(0, candidate, word) position, given in `positions`.
int ScoreFromPositions(std::string_view candidate, const std::vector<std::string>& words,
                       const std::size_t* positions);

// FindAfter(0, text, word) for every word (1-based, from the second character on; 0 when none),
// found in one pass over the text, sixteen places at a time.
void FirstPositions(std::string_view text, const std::vector<std::string>& words, std::size_t* positions);

}  // namespace matcher
