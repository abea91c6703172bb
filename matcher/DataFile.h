// Sequential reader of a brain data file: reads the file in chunks into one reused buffer, drops
// the carriage return of each CR LF pair, and hands out lines or the raw bytes ahead.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace matcher {

class DataFile {
 public:
  DataFile() = default;
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Opens the file for reading; false when it cannot be opened (or is a folder).
  bool open(const char* path);

  // The bytes read but not yet consumed (CR LF already turned into LF).
  std::string_view window() const { return {m_buffer.get() + m_pos, m_ready - m_pos}; }
  void consume(std::size_t count) { m_pos += count; }
  // Reads more of the file into the window (growing the buffer when the window fills it); false
  // at the end of the file, when nothing more can come.
  bool more();
  // True once the end of the file has been reached (the window may still hold bytes).
  bool atEnd() const { return m_eof; }

  // The next line without its line end, read whole however long it is; false at the end of the
  // file. A last line without a line feed counts. The view lasts until the next call.
  bool nextLine(std::string_view& line);

 private:
  void compact();
  void dropCarriageReturns(std::size_t from);

  int m_fd = -1;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_capacity = 0;
  std::size_t m_pos = 0;    // start of the unconsumed bytes
  std::size_t m_ready = 0;  // end of the bytes handed out (a CR at the very end waits for its LF)
  std::size_t m_end = 0;    // end of the bytes read
  std::size_t m_scanned = 0;  // bytes of the window already searched for a line feed
  bool m_eof = false;
};

}  // namespace matcher
