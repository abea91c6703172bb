// Sequential reader of a brain data file: reads the file in chunks into one reused buffer that
// grows when a line or record does not fit, and shows the bytes read but not yet used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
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
  // Reads a part of `whole`'s file as if it were a file of its own: the lines that begin at or after
  // `begin` and before `end` (byte offsets), whole, up to the size the file had when `whole` opened
  // it; without the first `skip` of them and with the `extra` lines that follow them (so that a
  // part can hold whole records). Parts cut at neighbouring offsets hold every line once. The
  // descriptor stays `whole`'s, which must stay open; parts may be read on several threads at once.
  void openPart(const DataFile& whole, std::uint64_t begin, std::uint64_t end, std::size_t skip = 0,
                std::size_t extra = 0);
  // Asks a part, before it is read, to count the lines that begin in its range (at or after
  // `begin`, before `end`) from the bytes as they are read: rangeLines(), known once rangeCounted()
  // holds. Parts that are not asked do not count.
  void countRangeLines() { m_counting = m_part; }
  std::uint64_t rangeLines() const { return m_rangeFeeds + (m_rangeFirstLine ? 1 : 0); }
  bool rangeCounted() const { return m_counting && m_next >= m_countTo; }
  // The line of the file that begins at `start`, read straight from the file (not through the
  // window), as stored without its line end and cut to `limit` bytes. A CR is dropped only before
  // a line feed.
  std::string lineAt(std::uint64_t start, std::size_t limit) const;
  // Reads up to `count` bytes at `offset` straight from the file; fewer only at its end.
  std::size_t readAt(std::uint64_t offset, char* into, std::size_t count) const;
  // The file's size when it was opened.
  std::uint64_t size() const { return m_size; }
  // The file offset of a byte of the window (not once line ends are joined).
  std::uint64_t offsetOf(const char* at) const {
    return m_base + static_cast<std::uint64_t>(at - m_buffer.get());
  }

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

  // Reads in chunks of `size` bytes (0: the usual size) from now on, in the whole process; lets
  // tests cut lines and records at every place.
  static void setChunkSizeForTesting(std::size_t size);

 private:
  // A read buffer and its size, kept on the thread between files.
  struct Buffer {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
  };

  void takeBuffer();
  void compact();
  std::size_t readSome();
  void cutPart(std::size_t from);
  void countRange(std::size_t from);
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
  std::uint64_t m_size = 0;
  std::uint64_t m_base = 0;  // the file offset of the buffer's first byte
  // A part: the bytes come from m_next on; those up to the m_skipFeeds-th line feed are dropped,
  // and the reading stops at m_stop once the line feed that ends the part is found (the
  // m_stopFeeds-th at or after m_partEnd - 1).
  bool m_part = false;
  bool m_ownsFd = true;
  std::size_t m_skipFeeds = 0;
  std::size_t m_stopFeeds = 0;
  bool m_stopFound = false;
  std::uint64_t m_next = 0;  // the file offset of the next read
  std::uint64_t m_partEnd = 0;
  std::uint64_t m_stop = 0;
  // The line feeds read at file offsets from m_countFrom up to m_countTo: one for each line that
  // begins in the part's range after its first byte.
  std::uint64_t m_countFrom = 0;
  std::uint64_t m_countTo = 0;
  std::uint64_t m_rangeFeeds = 0;
  bool m_rangeFirstLine = false;  // the range begins where the file does, with a line
  bool m_counting = false;
};

}  // namespace matcher
