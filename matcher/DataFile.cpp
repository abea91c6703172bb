// Sequential chunked reader of a brain data file.
#include "matcher/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "matcher/FastSearch.h"
#include "matcher/ThreadSpare.h"

namespace matcher {
namespace {

// Large enough that the reads cost few system calls, small enough to stay in the processor's cache.
constexpr std::size_t kChunk = 256 * 1024;

// Set by tests for the whole process, so that the threads reading parts read alike.
std::atomic<std::size_t> g_chunkForTesting{0};

std::size_t chunkSize() {
  const std::size_t forTesting = g_chunkForTesting.load(std::memory_order_relaxed);
  return forTesting ? forTesting : kChunk;
}

}  // namespace

// A buffer of the usual size is kept for the thread's next file.
DataFile::~DataFile() {
  if (m_fd >= 0 && m_ownsFd) ::close(m_fd);
  if (m_buffer && m_capacity == chunkSize()) ThreadSpare<Buffer>::keep({std::move(m_buffer), m_capacity});
}

void DataFile::takeBuffer() {
  m_capacity = chunkSize();
  Buffer spare = ThreadSpare<Buffer>::take();
  m_buffer =
      spare.size == m_capacity ? std::move(spare.bytes) : std::unique_ptr<char[]>(new char[m_capacity]);
}

bool DataFile::open(const char* path) {
  if (path == nullptr) return false;
  // Without blocking: a FIFO or device in the data folder would otherwise wait for a writer.
  // Only a regular file is read.
  m_fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (m_fd < 0) return false;
  struct stat info {};
  if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(m_fd);
    m_fd = -1;
    return false;
  }
  ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
  m_size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

void DataFile::openPart(const DataFile& whole, std::uint64_t begin, std::uint64_t end, std::size_t skip,
                        std::size_t extra) {
  m_fd = whole.m_fd;
  m_ownsFd = false;
  m_size = whole.m_size;
  m_part = true;
  // The part's first line starts after the first line feed at or after begin - 1.
  m_skipFeeds = (begin > 0 ? 1 : 0) + skip;
  m_next = begin > 0 ? begin - 1 : 0;
  m_base = m_next;
  m_partEnd = end;
  m_stopFeeds = 1 + extra;
  m_stop = m_size;
  m_eof = end <= begin;  // no line can begin in it
  m_countFrom = m_next;
  m_countTo = m_eof ? m_next : std::max(m_next, std::min(end, m_size) - 1);
  m_rangeFeeds = 0;
  m_rangeFirstLine = begin == 0 && end > 0 && m_size > 0;
  m_counting = false;
}

// Moves the unconsumed bytes to the front; doubles the buffer when they fill it.
void DataFile::compact() {
  if (m_pos > 0) {
    std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_end - m_pos);
    m_base += m_pos;
    m_ready -= m_pos;
    m_end -= m_pos;
    m_pos = 0;
  }
  if (m_end == m_capacity) {
    std::unique_ptr<char[]> bigger(new char[m_capacity * 2]);
    std::memcpy(bigger.get(), m_buffer.get(), m_end);
    m_buffer = std::move(bigger);
    m_capacity *= 2;
  }
}

void DataFile::setChunkSizeForTesting(std::size_t size) {
  g_chunkForTesting = size;
}

// Reads into the free end of the buffer; 0 at the end of the file (or of the part), or on an error.
std::size_t DataFile::readSome() {
  std::size_t room = m_capacity - m_end;
  ssize_t got;
  if (m_part) {
    if (m_next >= m_stop) return 0;
    room = static_cast<std::size_t>(std::min<std::uint64_t>(room, m_stop - m_next));
    do {
      got = ::pread(m_fd, m_buffer.get() + m_end, room, static_cast<off_t>(m_next));
    } while (got < 0 && errno == EINTR);
  } else {
    do {
      got = ::read(m_fd, m_buffer.get() + m_end, room);
    } while (got < 0 && errno == EINTR);
  }
  if (got <= 0) return 0;
  m_next += static_cast<std::uint64_t>(got);
  return static_cast<std::size_t>(got);
}

// Reads up to `count` bytes at `offset`; fewer only at the end of the file.
std::size_t DataFile::readAt(std::uint64_t offset, char* into, std::size_t count) const {
  std::size_t got = 0;
  while (got < count) {
    const ssize_t step = ::pread(m_fd, into + got, count - got, static_cast<off_t>(offset + got));
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    got += static_cast<std::size_t>(step);
  }
  return got;
}

std::string DataFile::lineAt(std::uint64_t start, std::size_t limit) const {
  std::string line(limit + 2, '\0');  // room to see the line end that follows a line of `limit` bytes
  line.resize(readAt(start, line.data(), line.size()));
  const std::size_t feed = line.find('\n');
  if (feed != std::string::npos) {
    line.resize(feed);
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  if (line.size() > limit) line.resize(limit);
  return line;
}

// Applies the part's bounds to the bytes just read from buffer index `from` on (before any joining
// of line ends): drops those before the first line start and those after the last line feed.
void DataFile::cutPart(std::size_t from) {
  char* data = m_buffer.get();
  const std::uint64_t fromOffset = m_next - (m_end - from);
  std::size_t at = from;  // where the search for the part's end goes on
  if (m_skipFeeds > 0) {
    for (; m_skipFeeds > 0; --m_skipFeeds) {
      const char* feed = findByte(data + at, data + m_end, '\n');
      if (feed == nullptr) {
        m_pos = m_end;
        return;
      }
      at = static_cast<std::size_t>(feed - data) + 1;
    }
    m_pos = at;
    --at;  // the last line feed passed over may already end the part
  }
  if (m_stopFound || m_partEnd > m_size) return;
  if (m_partEnd - 1 >= m_next) return;  // not read so far yet
  if (m_partEnd - 1 > fromOffset)
    at = std::max(at, from + static_cast<std::size_t>(m_partEnd - 1 - fromOffset));
  for (; m_stopFeeds > 0; --m_stopFeeds) {
    const char* feed = findByte(data + at, data + m_end, '\n');
    if (feed == nullptr) return;
    at = static_cast<std::size_t>(feed - data) + 1;
  }
  m_stopFound = true;
  m_stop = m_next - (m_end - at);
  m_next = m_stop;
  m_end = at;
}

bool DataFile::more() {
  if (m_eof || m_fd < 0) return false;
  // The buffer is taken at the first read: a file read in parts, or only by its lines at known
  // offsets, leaves the thread's spare buffer to its first part.
  if (!m_buffer) takeBuffer();
  ++m_generation;
  for (;;) {
    compact();
    const std::size_t from = m_end;
    const std::size_t got = readSome();
    if (got == 0) {
      m_eof = true;  // a read error ends the file like its end does
      if (m_skipFeeds > 0) m_pos = m_end;
      m_ready = m_end;
      return false;
    }
    m_end += got;
    if (m_counting) countRange(from);
    if (m_part) cutPart(from);
    if (m_skipFeeds == 0) {
      if (m_lineEnds == LineEnds::joined) {
        joinLineEnds(std::max(m_ready, m_pos));
      } else {
        m_ready = m_end;
      }
      return true;
    }
    m_ready = m_end;  // nothing of the part yet
  }
}

// Counts the line feeds of the bytes just read from buffer index `from` on that lie in the counted
// range.
void DataFile::countRange(std::size_t from) {
  const std::uint64_t fromOffset = m_next - (m_end - from);
  const std::uint64_t first = std::max(fromOffset, m_countFrom);
  const std::uint64_t last = std::min(m_next, m_countTo);
  if (first >= last) return;
  const char* data = m_buffer.get() + from;
  m_rangeFeeds += countByte(data + (first - fromOffset), data + (last - fromOffset), '\n');
}

void DataFile::joinLineEndsFromHere() {
  if (m_lineEnds == LineEnds::joined) return;
  m_lineEnds = LineEnds::joined;
  ++m_generation;
  joinLineEnds(m_pos);
  if (m_eof) m_ready = m_end;  // nothing follows a CR at the very end
}

// Turns each CR LF from `from` on into LF, in place. A CR that is the last byte read is held back
// until the next read shows what follows it.
void DataFile::joinLineEnds(std::size_t from) {
  char* data = m_buffer.get();
  std::size_t read = from;
  std::size_t write = from;
  while (read < m_end) {
    const char* found = findByte(data + read, data + m_end, '\r');
    const std::size_t cr = found ? static_cast<std::size_t>(found - data) : m_end;
    if (write != read) std::memmove(data + write, data + read, cr - read);
    write += cr - read;
    read = cr;
    if (cr + 1 >= m_end) break;  // no CR, or a CR whose next byte is not read yet
    if (data[cr + 1] != '\n') data[write++] = '\r';
    read = cr + 1;
  }
  // What is left (at most a held-back CR) moves down behind the written bytes.
  const std::size_t rest = m_end - read;
  if (write != read) std::memmove(data + write, data + read, rest);
  m_ready = write;
  m_end = write + rest;
}

}  // namespace matcher
