// Reading and writing sentence-list files.
#include "braintools/SentenceListFile.h"

#include <algorithm>
#include <cstdint>

#include "base/Files.h"
#include "base/VelError.h"
#include "braintools/DataFile.h"

namespace braintools {

namespace {

// UTF-16 text: its byte-order mark, a zero byte in its first character's two, or (a first
// character without a zero byte, as in Chinese or Japanese text) a line end of two bytes, CR or LF
// beside a zero byte in one character. ANSI text holds no zero byte.
bool isUtf16(std::string_view bytes) {
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return true;
  if (bytes.size() < 2) return false;
  if ((bytes[0] == '\0') != (bytes[1] == '\0')) return true;
  if (bytes.size() % 2 != 0) return false;
  const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    if ((lineEnd(bytes[i]) && bytes[i + 1] == '\0') || (bytes[i] == '\0' && lineEnd(bytes[i + 1])))
      return true;
  }
  return false;
}

// The length of the line end at `at` (0 when none stands there).
std::size_t lineEndAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

struct Line {
  std::string_view content;
  std::string_view end;  // empty for the last line
};

std::vector<Line> linesWithEnds(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = lineEndAt(text, at);
    if (end == 0) {
      ++at;
      continue;
    }
    lines.push_back({text.substr(start, at - start), text.substr(at, end)});
    at += end;
    start = at;
  }
  lines.push_back({text.substr(start), {}});
  return lines;
}

// Which original line each edited line is (or -1 for a changed or new one): the lines alike at
// both ends, and between them the longest common run of lines when it can be found cheaply.
std::vector<long> matchLines(const std::vector<Line>& original, const std::vector<std::string>& edited) {
  std::vector<long> match(edited.size(), -1);
  const std::size_t n = original.size();
  const std::size_t m = edited.size();
  std::size_t head = 0;
  while (head < n && head < m && original[head].content == edited[head]) {
    match[head] = static_cast<long>(head);
    ++head;
  }
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && original[n - 1 - tail].content == edited[m - 1 - tail]) {
    match[m - 1 - tail] = static_cast<long>(n - 1 - tail);
    ++tail;
  }
  const std::size_t rows = n - head - tail;
  const std::size_t columns = m - head - tail;
  if (rows == 0 || columns == 0 || rows * columns > (std::size_t{1} << 24)) return match;
  // lengths[i][j]: the longest common run of original lines from head + i and edited from head + j.
  std::vector<std::uint32_t> lengths((rows + 1) * (columns + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> std::uint32_t& {
    return lengths[i * (columns + 1) + j];
  };
  for (std::size_t i = rows; i-- > 0;) {
    for (std::size_t j = columns; j-- > 0;) {
      at(i, j) = original[head + i].content == edited[head + j] ? at(i + 1, j + 1) + 1
                                                                : std::max(at(i + 1, j), at(i, j + 1));
    }
  }
  for (std::size_t i = 0, j = 0; i < rows && j < columns;) {
    if (original[head + i].content == edited[head + j]) {
      match[head + j] = static_cast<long>(head + i);
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return match;
}

}  // namespace

std::string readSentenceListFile(const std::filesystem::path& file, std::string* problem) {
  DataFileText read = readDataFileText(file);
  // Its line ends could not be written back in its own encoding.
  if (isUtf16(read.text))
    throw vel::VelError(vel::kErrPathFileAccess,
                        file.string() + " is UTF-16 text; sentence lists are ANSI text (Windows-1252)");
  if (!read.problem.empty()) reportDamage(vel::kErrPathFileAccess, read.problem, problem);
  return std::move(read.text);
}

bool looksLikeUtf8(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) return true;
  bool beyondAscii = false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t follow = 0;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      follow = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      follow = 2;
    } else if (c >= 0xF0 && c <= 0xF4) {
      follow = 3;
    } else {
      return false;
    }
    for (std::size_t k = 1; k <= follow; ++k) {
      if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    beyondAscii = true;
    i += follow + 1;
  }
  return beyondAscii;
}

std::vector<std::string_view> sentenceListLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (const Line& line : linesWithEnds(text)) lines.push_back(line.content);
  return lines;
}

std::string editedSentenceList(std::string_view original, const std::vector<std::string>& edited) {
  const std::vector<Line> lines = linesWithEnds(original);
  const std::vector<long> match = matchLines(lines, edited);
  const std::string_view usualEnd = lines.front().end.empty() ? std::string_view("\r\n") : lines.front().end;
  std::string text;
  text.reserve(original.size() + 64);
  for (std::size_t i = 0; i < edited.size(); ++i) {
    const bool last = i + 1 == edited.size();
    if (match[i] >= 0) {
      const Line& kept = lines[static_cast<std::size_t>(match[i])];
      text += kept.content;
      if (!last) text += kept.end.empty() ? usualEnd : kept.end;
    } else {
      text += edited[i];
      if (!last) text += usualEnd;
    }
  }
  return text;
}

void writeSentenceListFile(const std::filesystem::path& file, std::string_view text) {
  vel::writeFileAtomic(file, text);
}

}  // namespace braintools
