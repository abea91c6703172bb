// The text parts of compiled question-and-answer files in unnamed temporary files.
#include "platform/brain/QaTextParts.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "base/VelError.h"
#include "platform/brain/QaIndex.h"

namespace brain {
namespace {

bool writeWhole(int fd, std::string_view text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// An unnamed file holding the text, in the temporary folder (read as fast as the data file itself
// from the file cache) or else in memory; its path opens it as long as the descriptor stays open,
// and it is gone with the descriptor.
std::shared_ptr<const QaTextParts::Source> unnamedFile(std::string_view text, const std::string& from) {
  std::error_code ec;
  const auto folder = std::filesystem::temp_directory_path(ec);
  int fd = ec ? -1 : ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 && !writeWhole(fd, text)) {
    ::close(fd);
    fd = -1;
  }
  if (fd < 0) {
    fd = ::memfd_create("qa-text-part", MFD_CLOEXEC);
    if (fd >= 0 && !writeWhole(fd, text)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) throw vel::VelError(vel::kErrOutOfMemory, "Cannot hold the text of " + from);
  return std::make_shared<const QaTextParts::Source>("/proc/self/fd/" + std::to_string(fd), fd);
}

}  // namespace

QaTextParts::Source::~Source() {
  if (m_fd >= 0) ::close(m_fd);
}

std::shared_ptr<const QaTextParts::Source> QaTextParts::sourceFor(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return std::make_shared<const Source>(path, -1);
  }
  const Stamp stamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                    static_cast<std::uint64_t>(info.st_size),
                    info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec,
                    info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec};
  std::lock_guard lock(m_mutex);
  if (auto it = m_entries.find(path); it != m_entries.end() && it->second.stamp == stamp) {
    return it->second.source;
  }
  m_entries.erase(path);
  std::optional<QaIndex> index;
  try {
    index = readQaIndex(path);
  } catch (const QaFileError&) {
    throw;
  } catch (const vel::VelError&) {
    return std::make_shared<const Source>(path, -1);  // gone or unreadable since: the library says so
  }
  auto source = index ? unnamedFile(index->textPart(), path) : std::make_shared<const Source>(path, -1);
  if (m_entries.size() >= kKept) m_entries.erase(m_entries.begin());
  m_entries[path] = {stamp, source};
  return source;
}

}  // namespace brain
