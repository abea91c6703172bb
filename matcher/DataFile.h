// Sequential reader of a brain data file: reads the file in chunks into one reused buffer that
// grows when a line or record does not fit, and shows the bytes read but not yet used.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace matcher {

class DataFile {
 public:
  enum class LineEnds {
    kept,    // the bytes as stored; line readers drop the CR of a CR LF themselves
    joined,  // every CR LF is turned into LF, as a text-mode read does
  };

  explicit DataFile(LineEnds lineEnds = LineEnds::kept) : m_lineEnds(lineEnds) {}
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

  // Turns every CR LF from the window's start on into LF, and those of all later reads too.
  void joinLineEndsFromHere();
  bool joinsLineEnds() const { return m_lineEnds == LineEnds::joined; }

  // Reads in chunks of `size` bytes (0: the usual size) on this thread; lets tests cut lines and
  // records at every place.
  static void setChunkSizeForTesting(std::size_t size);

 private:
  // A read buffer and its size, kept on the thread between files.
  struct Buffer {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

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
