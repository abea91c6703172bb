// Sequential reader of a brain data file: reads the file in chunks into one reused buffer and
// hands out whole lines (without their line ends) or the raw bytes ahead. A carriage return before
// a line feed is dropped, so CR LF and LF files read the same.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace matcher {

class DataFile {
 public:
  enum class LineEnds {
    stripped,  // lines are handed out without their CR LF or LF
    joined,    // every CR LF in the bytes ahead is turned into LF (for readers of raw bytes)
  };

  explicit DataFile(LineEnds lineEnds = LineEnds::stripped) : m_lineEnds(lineEnds) {}
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Opens the file for reading; false when it cannot be opened (or is a folder).
  bool open(const char* path);

  // The bytes read but not yet consumed.
  std::string_view window() const { return {m_buffer.get() + m_pos, m_ready - m_pos}; }
  void consume(std::size_t count) { m_pos += count; }
  // Reads more of the file into the window (growing the buffer when the window fills it); false
  // at the end of the file, when nothing more can come.
  bool more();
  // The end of the bytes read, and a number that changes whenever the bytes move in memory
  // (views and pointers into the window stay good while it stays the same).
  const char* dataEnd() const { return m_buffer.get() + m_ready; }
  unsigned generation() const { return m_generation; }
  // True once the end of the file has been reached (the window may still hold bytes).
  bool atEnd() const { return m_eof; }

  // Reads up to `count` (at most kMaxLines) whole lines, however long; gives how many were read
  // (fewer only at the end of the file, where a last line without a line feed counts). The views
  // last until the next call.
  std::size_t nextLines(std::string_view* lines, std::size_t count);
  bool nextLine(std::string_view& line) { return nextLines(&line, 1) == 1; }

  static constexpr std::size_t kMaxLines = 4;

 private:
  void compact();
  void joinLineEnds(std::size_t from);

  LineEnds m_lineEnds;
  int m_fd = -1;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_capacity = 0;
  std::size_t m_pos = 0;    // start of the unconsumed bytes
  std::size_t m_ready = 0;  // end of the bytes handed out (a CR at the very end waits for its LF)
  std::size_t m_end = 0;    // end of the bytes read
  bool m_eof = false;
  unsigned m_generation = 0;
};

}  // namespace matcher
