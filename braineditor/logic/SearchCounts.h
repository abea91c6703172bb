// The Search menu's counts of the script text: words, characters and lines, and their messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace braineditor {

// The parts of the text split at single blanks; an empty text counts 0 ("a  b" counts 3).
std::size_t wordCount(std::string_view text);

struct CountMessage {
  std::string text;
  std::string title;
};

CountMessage wordCountMessage(std::string_view text);
CountMessage characterCountMessage(std::string_view text);
CountMessage lineCountMessage(int lines);
CountMessage countAllMessage(std::string_view text, int lines);

}  // namespace braineditor
