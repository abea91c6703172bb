// The Search menu's counts.
#include "braineditor/logic/SearchCounts.h"

#include <algorithm>

namespace braineditor {

// Only the blank character splits parts; tabs and line breaks do not, so "a\nb" counts 1, while a
// leading or trailing blank adds a part (" a" counts 2).
std::size_t wordCount(std::string_view text) {
  if (text.empty()) return 0;
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
}

CountMessage wordCountMessage(std::string_view text) {
  return {"Words: " + std::to_string(wordCount(text)), "Word Count"};
}

CountMessage characterCountMessage(std::string_view text) {
  // The size of the view counts chars, so a character stored in several bytes counts once for each
  // byte.
  return {"Characters: " + std::to_string(text.size()), "Character Count"};
}

CountMessage lineCountMessage(int lines) {
  return {"Lines: " + std::to_string(lines), "Line Count"};
}

CountMessage countAllMessage(std::string_view text, int lines) {
  return {"Words: " + std::to_string(wordCount(text)) + "\nCharacters:" + std::to_string(text.size()) +
              "\nLines: " + std::to_string(lines),
          "Count All"};
}

}  // namespace braineditor
