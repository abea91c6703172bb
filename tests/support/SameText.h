// Compares two texts that may be large (whole files of many thousand lines): a difference is told
// by the first line that differs and the sizes, never by printing or diffing the texts, so one
// failing comparison stays a few lines long. Use it as
//   EXPECT_PRED_FORMAT2(testing_support::SameText, actual, expected);
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace testing_support {

// At most this many bytes of each differing line are shown.
inline constexpr std::size_t kShownLineBytes = 120;

// A piece of a line as it is shown: control characters and bytes beyond ASCII escaped, cut short.
inline std::string shownLine(std::string_view line) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < line.size() && i < kShownLineBytes; ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      shown += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  shown += "\"";
  if (line.size() > kShownLineBytes) shown += "... (" + std::to_string(line.size()) + " bytes)";
  return shown;
}

inline testing::AssertionResult SameText(const char* actualExpr, const char* expectedExpr,
                                         std::string_view actual, std::string_view expected) {
  if (actual == expected) return testing::AssertionSuccess();
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end()).first - actual.begin());
  // The line (from 1) holding the first differing byte, each line shown with its line end.
  const std::size_t lineStart =
      actual.substr(0, at).rfind('\n') == std::string_view::npos ? 0 : actual.substr(0, at).rfind('\n') + 1;
  const std::size_t line =
      static_cast<std::size_t>(std::count(actual.begin(), actual.begin() + at, '\n')) + 1;
  const auto lineOf = [lineStart](std::string_view text) {
    if (lineStart >= text.size()) return std::string("(the text has ended)");
    const std::size_t end = text.find('\n', lineStart);
    return shownLine(
        text.substr(lineStart, end == std::string_view::npos ? std::string_view::npos : end + 1 - lineStart));
  };
  return testing::AssertionFailure() << actualExpr << " and " << expectedExpr << " differ first at byte "
                                     << at << ", in line " << line << ":\n  " << actualExpr << ": "
                                     << lineOf(actual) << "\n  " << expectedExpr << ": " << lineOf(expected)
                                     << "\n  sizes " << actual.size() << " and " << expected.size()
                                     << " bytes";
}

}  // namespace testing_support
