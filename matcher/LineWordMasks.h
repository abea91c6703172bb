// Which of up to 64 words occur in a line, found in one pass over the line's blank-separated
// words: each distinct line word is looked at once and remembered, so a file of ordinary text costs
// one table look-up a word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace matcher {

class LineWordMasks {
 public:
  static constexpr std::size_t kMaxWords = 64;

  struct Masks {
    std::uint64_t whole = 0;   // bit i: words[i] is one of the line's blank-separated words
    std::uint64_t inside = 0;  // bit i: words[i] occurs somewhere in the line
    std::size_t blanks = 0;    // the blanks in the line
  };

  // At most kMaxWords words; empty ones are never found.
  explicit LineWordMasks(const std::vector<std::string>& words);
  ~LineWordMasks();
  LineWordMasks(const LineWordMasks&) = delete;
  LineWordMasks& operator=(const LineWordMasks&) = delete;

  // The bytes from the line up to `readableEnd` (nullptr: none past the line) may be read.
  Masks scan(std::string_view line, const char* readableEnd);

 private:
  struct Entry {
    std::uint64_t head = 0;    // the line word's first eight bytes, zeros after a shorter word
    std::uint32_t offset = 0;  // of the line word in m_pool
    std::uint32_t length = 0;  // 0: a free slot
    std::uint64_t whole = 0;
    std::uint64_t inside = 0;
  };

  void addWord(const char* at, std::size_t length, Masks& masks);
  void learnWord(const char* at, std::size_t length, std::size_t slot, Masks& masks);
  Entry masksOf(std::string_view lineWord) const;

  std::vector<std::string> m_words;
  std::vector<Entry> m_table;
  std::vector<char> m_line;  // the line being scanned, followed by zeros
  std::string m_pool;  // the remembered line words, one after the other
  std::size_t m_used = 0;
};

}  // namespace matcher
