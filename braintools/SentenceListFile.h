// Sentence-list files: plain text, one sentence a line, edited as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace braintools {

// The file's text as it stands, line ends included. Throws vel::VelError (53 when missing) for a
// file it cannot read, in UTF-16 (with or without its byte-order mark) or beyond the limits; with
// `problem` given, a line beyond the limit ends the text before it and the message (naming the
// file and line) goes there instead.
std::string readSentenceListFile(const std::filesystem::path& file, std::string* problem = nullptr);

// Whether the text is UTF-8 with letters beyond ASCII (or its byte-order mark): a sentence list is
// ANSI text (Windows-1252), so each such letter reads as two or three characters.
bool looksLikeUtf8(std::string_view text);

// The text's lines as an editor shows them: cut at every line end (CR LF, LF or a lone CR), each
// without its end. A text that ends with a line end has an empty last line; an empty text has one
// empty line.
std::vector<std::string_view> sentenceListLines(std::string_view text);

// The text to write when a text read as `original` is edited into the lines `edited` (as
// sentenceListLines gives them). Every line the author left as it was keeps its bytes and its line
// end; a changed or new line ends as the original's first line does (CR LF when it had none); the
// last line gets no end. Unedited lines give `original` byte for byte.
std::string editedSentenceList(std::string_view original, const std::vector<std::string>& edited);

// Replaces the file's content with the text exactly as given (no line end added), atomically.
void writeSentenceListFile(const std::filesystem::path& file, std::string_view text);

}  // namespace braintools
