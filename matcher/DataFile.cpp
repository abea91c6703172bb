// Sequential chunked reader of a brain data file.
#include "matcher/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "matcher/FastSearch.h"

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

std::size_t DataFile::nextLines(std::string_view* lines, std::size_t count) {
  count = std::min(count, kMaxLines);
  std::size_t ends[kMaxLines];  // offsets of the line ends in the window
  std::size_t found = 0;
  std::size_t scanFrom = 0;
  while (found < count) {
    const std::string_view ahead = window();
    const char* end = ahead.data() + ahead.size();
    const char* feed = findByte(ahead.data() + scanFrom, end, '\n');
    if (feed) {
      ends[found++] = static_cast<std::size_t>(feed - ahead.data());
      scanFrom = ends[found - 1] + 1;
      continue;
    }
    const std::size_t lineStart = found ? ends[found - 1] + 1 : 0;
    scanFrom = ahead.size();
    if (!more()) {
      if (window().size() > lineStart) ends[found++] = window().size();  // a last line without LF
      break;
    }
  }
  const std::string_view ahead = window();
  std::size_t start = 0;
  for (std::size_t k = 0; k < found; ++k) {
    std::string_view line = ahead.substr(start, ends[k] - start);
    const bool fedLine = ends[k] < ahead.size();
    if (fedLine && m_lineEnds == LineEnds::stripped && !line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines[k] = line;
    start = ends[k] + 1;
  }
  consume(std::min(start, ahead.size()));
  return found;
}

}  // namespace matcher
