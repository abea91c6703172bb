// Keeping keyword-record lines whole.
#include "platform/brain/KeywordRecordLine.h"

#include "base/Text.h"

namespace brain {
namespace {

// Offsets into the line that findFrame fills in once readMiddle has accepted the middle part of
// the record.
struct Frame {
  size_t textsEnd;  // offset of the quote that closes field 6
  std::string priority, repeatFlag, learnFlag;
  size_t lastStart;  // offset of field 10's first character
};

// Reads `",<priority>,#flag#,#flag#,"` at offset p; the offset after it, or npos.
size_t readMiddle(std::string_view line, size_t p, Frame& f) {
  // Consumes `c` when it is the next character; on any mismatch the whole middle part is rejected.
  auto expect = [&](char c) { return p < line.size() && line[p] == c ? (++p, true) : false; };
  if (!expect('"') || !expect(',')) return std::string_view::npos;
  const size_t digits = p;
  if (p < line.size() && line[p] == '-') ++p;
  while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
  // The priority needs at least one digit: an empty priority or a lone "-" is rejected, while "-3"
  // is accepted.
  if (p == digits || (p == digits + 1 && line[digits] == '-')) return std::string_view::npos;
  f.priority = std::string(line.substr(digits, p - digits));
  for (std::string* flag : {&f.repeatFlag, &f.learnFlag}) {
    if (!expect(',') || !expect('#')) return std::string_view::npos;
    // The flag is taken from its opening "#", so it keeps both signs, for example "#1#".
    const size_t start = p - 1;
    while (p < line.size() && line[p] != '#' && line[p] != '"' && line[p] != ',') ++p;
    if (!expect('#')) return std::string_view::npos;
    *flag = std::string(line.substr(start, p - start));
  }
  if (!expect(',') || !expect('"')) return std::string_view::npos;
  return p;
}

// The frame of a record line: the last place where the priority and flags stand between the
// first six texts and the tenth.
std::optional<Frame> findFrame(std::string_view line) {
  // The line must open and close with a quote. The search runs from the right, so the rightmost
  // `",` that begins a valid middle part wins. It stops before offset 0, the quote that opens
  // field 1.
  if (line.size() < 2 || line.front() != '"' || line.back() != '"') return std::nullopt;
  for (size_t p = line.rfind("\",", line.size() - 1); p != std::string_view::npos && p > 0;
       p = line.rfind("\",", p - 1)) {
    Frame f;
    const size_t after = readMiddle(line, p, f);
    // If field 10's opening quote were the line's last character, the line would have no closing
    // quote; that candidate is skipped. When `after` is that last quote, field 10 is empty.
    if (after != std::string_view::npos && after <= line.size() - 1) {
      f.textsEnd = p;
      f.lastStart = after;
      return f;
    }
  }
  return std::nullopt;
}

std::string cleanField(std::string_view field) {
  // Quotes are written as two apostrophes and not removed, so the text keeps its length in spirit
  // and no field boundary appears inside it.
  std::string out = vel::replaceAll(field, "\"", "''");
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> splitKeywordRecord(std::string_view line) {
  const auto frame = findFrame(line);
  if (!frame) return std::nullopt;
  // Everything between the first quote and the frame's quote is cut at each `","`; a text holding
  // `","` of its own yields extra pieces.
  std::vector<std::string> texts = vel::split(line.substr(1, frame->textsEnd - 1), "\",\"");
  if (texts.size() < 6) return std::nullopt;
  if (texts.size() > 6) {
    const size_t surplus = texts.size() - 6;
    // Example: with 7 pieces, surplus is 1, and pieces 3 and 4 are joined back with `","` into
    // field 4, so that text comes back as it was written.
    std::vector<std::string> response(texts.begin() + 3, texts.begin() + 4 + surplus);
    texts.erase(texts.begin() + 3, texts.begin() + 4 + surplus);
    texts.insert(texts.begin() + 3, vel::join(response, "\",\""));
  }
  texts.push_back(frame->priority);
  texts.push_back(frame->repeatFlag);
  texts.push_back(frame->learnFlag);
  // Field 10 runs to just before the line's closing quote.
  texts.push_back(std::string(line.substr(frame->lastStart, line.size() - 1 - frame->lastStart)));
  return texts;
}

std::string mendKeywordRecordLine(std::string_view line) {
  const auto fields = splitKeywordRecord(line);
  // A line without a frame is written unchanged.
  if (!fields) return std::string(line);
  std::string out;
  for (size_t i = 0; i < 6; ++i) out += (i ? ",\"" : "\"") + cleanField((*fields)[i]) + "\"";
  // The priority and flags go back bare, as they were read; only the ten text fields are cleaned.
  out += "," + (*fields)[6] + "," + (*fields)[7] + "," + (*fields)[8];
  out += ",\"" + cleanField((*fields)[9]) + "\"";
  return out;
}

}  // namespace brain
