// Sequential chunked reader of a brain data file.
#include "matcher/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "matcher/FastSearch.h"
#include "matcher/ThreadSpare.h"

namespace matcher {
namespace {

// Large enough that the reads cost few system calls, small enough to stay in the processor's cache.
constexpr std::size_t kChunk = 256 * 1024;

thread_local std::size_t t_chunkForTesting = 0;

std::size_t chunkSize() { return t_chunkForTesting ? t_chunkForTesting : kChunk; }

}  // namespace

// A buffer of the usual size is kept for the thread's next file.
DataFile::~DataFile() {
  if (m_fd >= 0) ::close(m_fd);
  if (m_buffer && m_capacity == chunkSize()) ThreadSpare<Buffer>::keep({std::move(m_buffer), m_capacity});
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
  m_capacity = chunkSize();
  Buffer spare = ThreadSpare<Buffer>::take();
  m_buffer = spare.size == m_capacity ? std::move(spare.bytes) : std::unique_ptr<char[]>(new char[m_capacity]);
  return true;
}

// Moves the unconsumed bytes to the front; doubles the buffer when they fill it.
void DataFile::compact() {
  if (m_pos > 0) {
    std::memmove(m_buffer.get(), m_buffer.get() + m_pos, m_end - m_pos);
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

void DataFile::setChunkSizeForTesting(std::size_t size) { t_chunkForTesting = size; }

bool DataFile::more() {
  if (m_eof || m_fd < 0) return false;
  ++m_generation;
  compact();
  ssize_t got;
  do {
    got = ::read(m_fd, m_buffer.get() + m_end, m_capacity - m_end);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    m_eof = true;  // a read error ends the file like its end does
    m_ready = m_end;
    return false;
  }
  m_end += static_cast<std::size_t>(got);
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
