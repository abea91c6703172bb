// The compilation of a question-and-answer file written out step by step as plainly as possible:
// a word list searched from its start for every word, record lists kept as text, the node array
// scanned forward for every character of every keyword and again for every node's next sibling.
// Slow on purpose; the differential test holds the real compilation to its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Files.h"
#include "base/Text.h"

namespace qa_reference {

struct WordEntry {
  std::string Word;
  std::string Records;  // " 0 13": every offset after a blank
};

struct WordIndexNode {
  char Char = 0;
  int Depth = 0;
  int IsWord = 0;
  int RecordCount = 0;
  std::string Records;
  long Offset = 0;
  long NextSibling = 0;
};

inline int CountInstances(const std::string& sentence) {
  int blanks = 0;
  for (char c : sentence) blanks += c == ' ';
  return blanks + 1;
}

inline bool listHolds(const std::string& records, long offset) {
  for (const auto& field : vel::split(records, " "))
    if (!field.empty() && std::stol(field) == offset) return true;
  return false;
}

inline long nodeSize(const WordIndexNode& n) {
  return n.IsWord ? 5 + 4L * n.RecordCount : 7;
}

inline void AddWordToIndex(const std::string& word, const std::string& records,
                           std::vector<WordIndexNode>& nodes) {
  if (word.empty()) return;
  std::size_t from = 0;
  std::size_t found = 0;
  for (std::size_t b = 1; b <= word.size(); ++b) {
    bool hit = false;
    for (std::size_t i = from; i < nodes.size(); ++i) {
      if (nodes[i].Char == word[b - 1] && nodes[i].Depth == static_cast<int>(b)) {
        from = i;
        hit = true;
        break;
      }
    }
    if (!hit) break;
    found = b;
  }
  for (std::size_t d = found + 1; d <= word.size(); ++d) {
    WordIndexNode n;
    n.Char = word[d - 1];
    n.Depth = static_cast<int>(d);
    if (!nodes.empty()) n.Offset = nodes.back().Offset + nodeSize(nodes.back());
    nodes.push_back(n);
  }
  nodes.back().Records = records;
  nodes.back().RecordCount = CountInstances(records);
  nodes.back().IsWord = 1;
}

inline void putLong(std::string& out, long v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((static_cast<unsigned long>(v) >> (8 * i)) & 0xff);
}

// The compiled bytes of a text form that holds whole records.
inline std::string compile(const std::string& source) {
  const auto lines = vel::splitLines(source);
  // Record offsets and the word list.
  std::vector<long> offsets;
  long offset = 0;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    offsets.push_back(offset);
    offset += static_cast<long>(lines[i].size()) + 2 + static_cast<long>(lines[i + 1].size()) + 2;
  }
  std::vector<WordEntry> words;
  for (std::size_t k = 0; k < offsets.size(); ++k) {
    const std::string& line = lines[2 * k + 1];
    const std::size_t firstBlank = line.find(' ');
    if (firstBlank == std::string::npos) continue;
    for (const auto& word : vel::split(line.substr(firstBlank + 1), " ")) {
      if (word.empty()) continue;
      std::size_t w = 0;
      while (w < words.size() && words[w].Word != word) ++w;
      const std::string entry = " " + std::to_string(offsets[k]);
      if (w == words.size()) {
        words.push_back({word, entry});
      } else if (!listHolds(words[w].Records, offsets[k])) {
        words[w].Records += entry;
      }
    }
  }
  // Sorting, keyed on the keyword alone.
  for (std::size_t i = 1; i < words.size(); ++i)
    for (std::size_t j = i; j > 0 && vel::compareBinary(words[j - 1].Word, words[j].Word) > 0; --j)
      std::swap(words[j - 1], words[j]);
  // The node array, the sibling links and the bytes.
  std::vector<WordIndexNode> nodes;
  for (const auto& w : words) AddWordToIndex(w.Word, w.Records, nodes);
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    for (std::size_t j = i + 1; j < nodes.size(); ++j) {
      if (nodes[j].Depth < nodes[i].Depth) break;
      if (nodes[j].Depth == nodes[i].Depth) {
        nodes[i].NextSibling = nodes[j].Offset;
        break;
      }
    }
  }
  std::string out;
  putLong(out, nodes.empty() ? 4 : nodes.back().Offset + nodeSize(nodes.back()) + 4, 4);
  for (const auto& n : nodes) {
    out += n.Char;
    putLong(out, n.NextSibling + 5, 4);
    putLong(out, n.IsWord, 2);
    if (n.IsWord) {
      putLong(out, n.RecordCount, 2);
      for (const auto& field : vel::split(n.Records, " "))
        if (!field.empty()) putLong(out, std::stol(field), 4);
    }
  }
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

}  // namespace qa_reference
