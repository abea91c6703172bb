// Windows-1252 <-> UTF-8 conversion.
#include "base/Encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace vel {

namespace {

// Unicode code points of the bytes 0x80..0x9F; the others equal their byte value.
constexpr std::array<char32_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Three bytes at most are enough here, because its only caller passes byte values or kHigh
// entries, all below 0x10000.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

char toCp1252(char32_t cp) {
  // ASCII and 0xA0..0xFF equal their byte. Anything else is searched in kHigh, whose five
  // unassigned slots hold their own values, so U+0081 gives byte 0x81 while U+0085 becomes '?'.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == cp) return static_cast<char>(0x80 + i);
  return '?';
}

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 when it is malformed.
size_t decodeUtf8(std::string_view text, size_t i, char32_t& cp) {
  auto b = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = b(i);
  // Lead bytes 0x80..0xC1 are continuation bytes or would start an overlong two-byte form, so they
  // give length 0.
  size_t len = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (len == 0 || i + len > text.size()) return 0;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. C3
  // A9 gives 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  cp = lead & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms, which decode below the smallest value of their length, and values past
  // U+10FFFF.
  return cp >= kMin[len] && cp <= 0x10FFFF ? len : 0;
}

}  // namespace

char16_t cp1252CodeUnit(char c) {
  auto b = static_cast<uint8_t>(c);
  return (b >= 0x80 && b < 0xA0) ? static_cast<char16_t>(kHigh[b - 0x80]) : static_cast<char16_t>(b);
}

std::string cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    auto b = static_cast<uint8_t>(c);
    appendUtf8(out, b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char32_t{b});
  }
  return out;
}

std::string utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<uint8_t>(text[i]);
    char32_t cp = 0;
    // ASCII skips decoding. A malformed lead byte is copied and only that one byte is consumed, so
    // the byte after it is tried afresh.
    size_t len = b < 0x80 ? 0 : decodeUtf8(text, i, cp);
    if (len == 0) {
      out.push_back(text[i]);
      ++i;
    } else {
      out.push_back(toCp1252(cp));
      i += len;
    }
  }
  return out;
}

bool isUtf8(std::string_view text) {
  char32_t cp = 0;
  for (size_t i = 0; i < text.size();) {
    const size_t len = static_cast<uint8_t>(text[i]) < 0x80 ? 1 : decodeUtf8(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

std::string nameOnDisk(std::string_view scriptText) {
  std::string out;
  out.reserve(scriptText.size() + scriptText.size() / 8);
  size_t start = 0;
  // The <= lets the loop handle the part after the last separator, even an empty one; it stops
  // when start passes the end.
  while (start <= scriptText.size()) {
    const size_t end = std::min(scriptText.find_first_of("/\\", start), scriptText.size());
    const std::string_view part = scriptText.substr(start, end - start);
    // A Windows-1252 part whose bytes happen to form valid UTF-8 is kept unchanged.
    out += isUtf8(part) ? std::string(part) : cp1252ToUtf8(part);
    if (end < scriptText.size()) out.push_back(scriptText[end]);
    start = end + 1;
  }
  return out;
}

}  // namespace vel
