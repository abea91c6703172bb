// What one matching call gives: the number it returns and the text for the caller's buffer.
#pragma once

#include <string>

namespace matcher {

struct MatchReply {
  int result = 0;       // score, or 0 for the functions without a score
  std::string text;     // the chosen reply or line (already within its limit)
  bool matched = true;  // false only for fragmatch when no line matched: the buffer stays as it was
};

}  // namespace matcher
