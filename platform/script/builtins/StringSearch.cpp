// Searching, replacing and splitting on plain texts, exact or case-blind.
#include "platform/script/builtins/StringSearch.h"

#include <algorithm>

#include "base/Text.h"

namespace script::strsearch {

namespace {

// Text mode compares byte by byte through vel::lowerChar.
bool sameChar(char a, char b, Compare mode) {
  return a == b || (mode == Compare::Text && vel::lowerChar(a) == vel::lowerChar(b));
}

bool matchesAt(std::string_view text, size_t pos, std::string_view what, Compare mode) {
  // Checked first so that the loop never reads past the end of text.
  if (pos + what.size() > text.size()) return false;
  for (size_t i = 0; i < what.size(); ++i)
    if (!sameChar(text[pos + i], what[i], mode)) return false;
  return true;
}

// 0-based index of `what` at or after `from`, or npos.
size_t findFrom(std::string_view text, std::string_view what, size_t from, Compare mode) {
  // Binary mode uses std::string_view::find; text mode tries each start position in turn.
  if (mode == Compare::Binary) return text.find(what, from);
  if (what.size() > text.size()) return std::string_view::npos;
  for (size_t i = from; i + what.size() <= text.size(); ++i)
    if (matchesAt(text, i, what, mode)) return i;
  return std::string_view::npos;
}

}  // namespace

// start is 1-based. A start beyond the text gives 0, and an empty `what` returns start itself.
// Example: inStr(2, "abcabc", "c") searches from index 1, finds index 2 and returns 3.
int64_t inStr(int64_t start, std::string_view text, std::string_view what, Compare mode) {
  if (start > static_cast<int64_t>(text.size())) return 0;
  if (what.empty()) return start;
  const size_t at = findFrom(text, what, static_cast<size_t>(start - 1), mode);
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

// start -1 means the whole text, and a match must end at or before position start, so the first
// candidate begins at start - size of what. Example: "abcabc", "bc", start 4 tries pos 2 ("ca"),
// then pos 1 ("bc"), and returns 2.
int64_t inStrRev(std::string_view text, std::string_view what, int64_t start, Compare mode) {
  const auto len = static_cast<int64_t>(text.size());
  if (text.empty()) return 0;
  if (start == -1) start = len;
  if (start > len) return 0;
  if (what.empty()) return start;
  for (int64_t pos = start - static_cast<int64_t>(what.size()); pos >= 0; --pos)
    if (matchesAt(text, static_cast<size_t>(pos), what, mode)) return pos + 1;
  return 0;
}

std::string replace(std::string_view text, std::string_view what, std::string_view with, int64_t start,
                    int64_t count, Compare mode) {
  // The result holds only the text from start on; the part before start is dropped.
  if (start > static_cast<int64_t>(text.size())) return {};
  const std::string_view rest = text.substr(static_cast<size_t>(start - 1));
  // An empty `what` or a count of 0 returns that rest unchanged.
  if (what.empty() || count == 0) return std::string(rest);
  std::string out;
  out.reserve(rest.size());
  size_t pos = 0;
  // A negative count replaces every match: replace("aXbXc", "X", "-", 1, 1) gives "a-bXc", while
  // count -1 gives "a-b-c".
  for (int64_t done = 0; count < 0 || done < count; ++done) {
    const size_t at = findFrom(rest, what, pos, mode);
    if (at == std::string_view::npos) break;
    out.append(rest.substr(pos, at - pos)).append(with);
    // The search resumes after the match, so replaced text is never searched again and overlapping
    // matches are skipped: "aaa" with "aa" replaced gives one replacement.
    pos = at + what.size();
  }
  out.append(rest.substr(pos));
  return out;
}

// Empty text or a count of 0 gives no parts, and an empty delimiter gives the whole text as one
// part. A positive count stops after count - 1 splits and keeps the rest whole: split("a,b,c",
// ",", 2) gives "a" and "b,c". Adjacent delimiters give empty parts.
std::vector<std::string> split(std::string_view text, std::string_view delimiter, int64_t count, Compare mode) {
  std::vector<std::string> parts;
  if (text.empty() || count == 0) return parts;
  if (delimiter.empty()) return {std::string(text)};
  size_t pos = 0;
  while (count < 0 || static_cast<int64_t>(parts.size()) < count - 1) {
    const size_t at = findFrom(text, delimiter, pos, mode);
    if (at == std::string_view::npos) break;
    parts.emplace_back(text.substr(pos, at - pos));
    pos = at + delimiter.size();
  }
  parts.emplace_back(text.substr(pos));
  return parts;
}

std::vector<std::string> filter(const std::vector<std::string>& items, std::string_view value, bool include,
                                Compare mode) {
  std::vector<std::string> out;
  for (const std::string& item : items) {
    // An empty value is found in every item; include picks the matches or the rest.
    const bool found = value.empty() || findFrom(item, value, 0, mode) != std::string_view::npos;
    if (found == include) out.push_back(item);
  }
  return out;
}

// Bytes compare as unsigned, so bytes from 0x80 up sort after ASCII. When one text is a prefix of
// the other, the shorter sorts first: "ab" against "abc" gives -1.
int strComp(std::string_view a, std::string_view b, Compare mode) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(mode == Compare::Text ? vel::lowerChar(a[i]) : a[i]);
    auto cb = static_cast<unsigned char>(mode == Compare::Text ? vel::lowerChar(b[i]) : b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace script::strsearch
