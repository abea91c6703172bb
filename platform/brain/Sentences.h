// Where English sentences end: full stops, question and exclamation marks, line breaks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brain {

// True when the full stop at `dot` belongs to an ellipsis or closes an abbreviation such as
// "e.g.", "Mr." or "etc.", so it ends no sentence by itself.
bool dotEndsNoSentence(std::string_view text, size_t dot);

// True when the mark at `pos` (".", "!" or "?") ends a sentence: it is the last of a run of
// marks, is no abbreviation or ellipsis dot, and is followed (after closing quotes and brackets)
// by a blank, a line break, a tag or the end of the text.
bool endsSentenceAt(std::string_view text, size_t pos);

// The sentences of a text in order, each trimmed of blanks and tabs and keeping its closing
// marks; a line break also ends a sentence. Empty sentences are left out.
std::vector<std::string> splitSentences(std::string_view text);

}  // namespace brain
