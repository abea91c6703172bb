// Question-and-answer files read from disk in either form: the form told from the first bytes, a
// compiled file read as its index or for answering, a text file as its records.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "base/Files.h"
#include "platform/brain/QaFormat.h"
#include "platform/brain/QaIndex.h"

namespace brain {

namespace fs = std::filesystem;

namespace qa {

std::string readChecked(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (!ec) checkSize(size, file.string());
  std::string bytes = vel::readWholeFile(file);
  checkSize(bytes.size(), file.string());
  return bytes;
}

}  // namespace qa

using namespace qa;

namespace {

// The first bytes of a file and its form, without reading a text file whole.
QaForm formOfFile(const fs::path& file, std::uint64_t& size) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) throw vel::VelError(vel::kErrFileNotFound, "File not found: " + file.string());
    throw vel::VelError(vel::kErrPathFileAccess, "Cannot open " + file.string());
  }
  char head[4] = {};
  char atLength = 0;
  std::error_code ec;
  size = fs::file_size(file, ec);
  const ssize_t got = ec ? -1 : ::pread(fd, head, sizeof head, 0);
  if (got == 4) {
    const std::uint32_t length = readU32(std::string_view(head, 4), 0);
    if (length < size && ::pread(fd, &atLength, 1, length) != 1) atLength = 0;
  }
  ::close(fd);
  if (got < 0) throw vel::VelError(vel::kErrPathFileAccess, "Cannot read " + file.string());
  return qaFormOf(std::string_view(head, static_cast<std::size_t>(got)), size, atLength);
}

template <typename Index>
std::optional<Index> readCompiled(const fs::path& file) {
  std::uint64_t size = 0;
  if (formOfFile(file, size) == QaForm::Text) return std::nullopt;
  return indexOf<Index>(readChecked(file), file.string());
}

}  // namespace

std::optional<QaIndex> readQaIndex(const fs::path& file) {
  return readCompiled<QaIndex>(file);
}

std::optional<QaLookup> readQaLookup(const fs::path& file) {
  std::uint64_t size = 0;
  if (formOfFile(file, size) == QaForm::Text) return std::nullopt;
  checkSize(size, file.string());
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) throw vel::VelError(vel::kErrFileNotFound, "File not found: " + file.string());
    throw vel::VelError(vel::kErrPathFileAccess, "Cannot open " + file.string());
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  try {
    return QaLookup::read(fd, size, file.string());
  } catch (const QaFileError&) {
    // A file that begins with "@" and fails as compiled is a text file.
    char first = 0;
    if (::pread(fd, &first, 1, 0) == 1 && first == '@') return std::nullopt;
    throw;
  }
}

QaFileContents readQaFile(const fs::path& file) {
  const std::string bytes = readChecked(file);
  if (qaFormOf(bytes) == QaForm::Compiled) {
    if (auto index = indexOf(bytes, file.string())) return {index->records(), true};
  }
  return {readQaText(bytes, file.string()), false};
}

}  // namespace brain
