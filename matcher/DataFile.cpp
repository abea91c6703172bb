// Sequential chunked reader of a brain data file.
#include "matcher/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace matcher {
namespace {

// Small enough to stay in the cache and to be reused by the allocator from call to call.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

DataFile::~DataFile() {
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
  m_capacity = kChunk;
  m_buffer.reset(new char[m_capacity]);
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

bool DataFile::more() {
  if (m_eof || m_fd < 0) return false;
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
  dropCarriageReturns(m_ready);
  return true;
}

// Turns each CR LF from `from` on into LF, in place. A CR that is the last byte read is held back
// until the next read shows what follows it.
void DataFile::dropCarriageReturns(std::size_t from) {
  char* data = m_buffer.get();
  std::size_t read = from;
  std::size_t write = from;
  while (read < m_end) {
    const void* found = std::memchr(data + read, '\r', m_end - read);
    const std::size_t cr = found ? static_cast<const char*>(found) - data : m_end;
    if (write != read) std::memmove(data + write, data + read, cr - read);
    write += cr - read;
    read = cr;
    if (cr == m_end) break;
    if (cr + 1 == m_end) break;  // wait for the next byte
    if (data[cr + 1] != '\n') data[write++] = '\r';
    read = cr + 1;
  }
  // Bytes from `read` to m_end (at most a held-back CR) move down behind the written ones.
  const std::size_t rest = m_end - read;
  if (write != read) std::memmove(data + write, data + read, rest);
  m_ready = write;
  m_end = write + rest;
}

bool DataFile::nextLine(std::string_view& line) {
  for (;;) {
    const std::string_view ahead = window();
    const std::size_t from = m_scanned < ahead.size() ? m_scanned : ahead.size();
    const void* found = std::memchr(ahead.data() + from, '\n', ahead.size() - from);
    if (found) {
      const std::size_t length = static_cast<const char*>(found) - ahead.data();
      line = ahead.substr(0, length);
      consume(length + 1);
      m_scanned = 0;
      return true;
    }
    m_scanned = ahead.size();
    if (!more()) {
      m_scanned = 0;
      if (window().empty()) return false;
      line = window();
      consume(line.size());
      return true;
    }
  }
}

}  // namespace matcher
