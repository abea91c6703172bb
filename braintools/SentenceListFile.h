// Sentence-list files: plain text, one sentence a line, edited as a whole.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace braintools {

// The file's text as it stands, line ends included. Throws vel::VelError (53 when missing) for a
// file it cannot read, in UTF-16 or beyond the limits; with `problem` given, a line beyond the limit ends the
// text before it and the message (naming the file and line) goes there instead.
std::string readSentenceListFile(const std::filesystem::path& file, std::string* problem = nullptr);

// Replaces the file's content with the text exactly as given (no line end added), atomically.
void writeSentenceListFile(const std::filesystem::path& file, std::string_view text);

}  // namespace braintools
