// Sequential chunked reader of a brain data file.
#include "matcher/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "matcher/FastSearch.h"

namespace matcher {
namespace {

// Large enough that the reads cost few system calls, small enough to stay in the processor's cache.
constexpr std::size_t kChunk = 256 * 1024;

// Files from this size on are read ahead on a second thread: below it, starting the thread costs
// more than the overlap of reading and scanning gains.
constexpr std::size_t kReadAheadFrom = 4 * 1024 * 1024;

thread_local std::size_t t_chunkForTesting = 0;
thread_local bool t_readAheadForTesting = false;

}  // namespace

DataFile::~DataFile() {
  m_readAhead.reset();  // the reader stops before its file closes
  if (m_fd >= 0) ::close(m_fd);
}

bool DataFile::open(const char* path) {
  if (path == nullptr) return false;
  m_fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) return false;
  struct stat info {};
  if (::fstat(m_fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(m_fd);
    m_fd = -1;
    return false;
  }
  m_capacity = t_chunkForTesting ? t_chunkForTesting : kChunk;
  m_buffer.reset(new char[m_capacity]);
  m_data = m_buffer.get();
  startReadAhead(static_cast<std::size_t>(info.st_size), m_capacity);
  return true;
}

// Reads a large regular file ahead in chunks of `chunk` bytes, each with room for as much before it;
// when the thread cannot start, the file is read on this thread.
void DataFile::startReadAhead(std::size_t fileSize, std::size_t chunk) {
  if (fileSize < kReadAheadFrom && !t_readAheadForTesting) return;
  try {
    m_readAhead = std::make_unique<ReadAhead>(m_fd, chunk, chunk);
  } catch (const std::system_error&) {
    m_readAhead.reset();
  }
}

// Moves the unconsumed bytes to the front of our own buffer with at least `room` bytes free after
// them, doubling the buffer as often as needed.
void DataFile::keepTail(std::size_t room) {
  const std::size_t tail = m_end - m_pos;
  const char* from = m_data + m_pos;
  if (tail + room > m_capacity) {
    std::size_t capacity = m_capacity * 2;
    while (tail + room > capacity) capacity *= 2;
    std::unique_ptr<char[]> bigger(new char[capacity]);
    std::memcpy(bigger.get(), from, tail);
    m_buffer = std::move(bigger);
    m_capacity = capacity;
  } else if (from != m_buffer.get()) {
    std::memmove(m_buffer.get(), from, tail);
  }
  m_data = m_buffer.get();
  m_ready -= m_pos;
  m_end -= m_pos;
  m_pos = 0;
}

void DataFile::setChunkSizeForTesting(std::size_t size) { t_chunkForTesting = size; }

void DataFile::setReadAheadForTesting(bool always) { t_readAheadForTesting = always; }

bool DataFile::more() {
  if (m_eof || m_fd < 0) return false;
  ++m_generation;
  if (m_readAhead) return moreAhead();
  keepTail(1);
  ssize_t got;
  do {
    got = ::read(m_fd, m_data + m_end, m_capacity - m_end);
  } while (got < 0 && errno == EINTR);
  return appended(got > 0 ? static_cast<std::size_t>(got) : 0);
}

// Takes the next block read ahead: the unconsumed bytes go into the room in front of it, or, when
// they do not fit, the block's bytes are copied behind them in our own buffer.
bool DataFile::moreAhead() {
  const ReadAhead::Block block = m_readAhead->take();
  const std::optional<ReadAhead::Block> before = std::exchange(m_held, std::nullopt);
  const std::size_t tail = m_end - m_pos;
  if (tail <= block.room) {
    std::memcpy(block.data - tail, m_data + m_pos, tail);
    m_data = block.data - tail;
    m_ready -= m_pos;
    m_end -= m_pos;
    m_pos = 0;
    m_held = block;
  } else {
    keepTail(block.size);
    std::memcpy(m_data + m_end, block.data, block.size);
    m_readAhead->giveBack(block);
  }
  if (before) m_readAhead->giveBack(*before);
  return appended(block.size);
}

// Adds `got` bytes just read behind the window; none is the end of the file (a read error ends the
// file like its end does).
bool DataFile::appended(std::size_t got) {
  if (got == 0) {
    m_eof = true;
    m_ready = m_end;
    return false;
  }
  m_end += got;
  if (m_lineEnds == LineEnds::joined) {
    joinLineEnds(m_ready);
  } else {
    m_ready = m_end;
  }
  return true;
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
  char* data = m_data;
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
