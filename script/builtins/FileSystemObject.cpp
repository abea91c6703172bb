// Scripting.FileSystemObject and its File object.
#include "script/builtins/FileSystemObject.h"

#include <sys/stat.h>

#include <ctime>

#include "base/Encoding.h"
#include "base/Files.h"
#include "base/Paths.h"
#include "base/VelError.h"
#include "script/ObjectHelpers.h"
#include "script/ScriptError.h"
#include "script/builtins/DateMath.h"

namespace script {

namespace fs = std::filesystem;

namespace {

// Member ids that memberId hands out and invoke switches on; they count up from 1 in the order
// listed.
enum Member : MemberId {
  kFileExists = 1,
  kFolderExists,
  kOpenTextFile,
  kCreateTextFile,
  kGetFile,
  kDeleteFile,
  kCopyFile,
  kBuildPath
};
// Path takes the default member's id and the other File members follow it.
enum FileMember : MemberId {
  kPath = kDefaultMember,
  kName,
  kSize,
  kDateCreated,
  kDateLastModified,
  kDateLastAccessed
};

// The error_code overload turns a missing or unreadable path into false instead of an exception,
// and a folder is false here too.
bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// Local date serial of a file time.
double serialOf(const timespec& t) {
  // localtime_r gives local calendar fields with tm_year counted from 1900 and tm_mon from 0,
  // hence the +1900 and +1. For example, tm_year 124 and tm_mon 0 become 2024 and 1. Nanoseconds
  // are dropped.
  std::tm local{};
  localtime_r(&t.tv_sec, &local);
  const double day =
      static_cast<double>(datemath::dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday));
  // Whole day number plus the fraction of the day from the hour, minute and second.
  return day + datemath::timeFraction(local.tm_hour, local.tm_min, local.tm_sec);
}

// An optional boolean argument that is absent, Empty or of the Error type takes `fallback`. Any
// other value is converted with toBool.
bool optionalBool(Args a, size_t i, bool fallback) {
  return i < a.size() && !a[i].isEmpty() && a[i].type() != VarType::Error ? a[i].toBool() : fallback;
}

}  // namespace

// Every path member goes through here, so an empty or NUL-bearing script path raises bad file name
// before the disk is touched.
fs::path FileSystemObject::resolve(std::string_view scriptPath) {
  // A NUL would silently cut the name short at the system call: such a name is refused.
  if (scriptPath.empty() || scriptPath.find('\0') != std::string_view::npos) raise(vel::kErrBadFileName);
  // A script's text is Windows-1252; the files are named in UTF-8, as the program names them.
  return vel::resolveCaseBlind(fs::current_path(), vel::nameOnDisk(scriptPath));
}

// An empty path answers False rather than the bad-file-name error that resolve would raise.
bool FileSystemObject::fileExists(std::string_view path) const {
  return !path.empty() && isFile(resolve(path));
}

bool FileSystemObject::folderExists(std::string_view path) const {
  return !path.empty() && isFolder(resolve(path));
}

// The mode is checked before the path is resolved, so a bad mode raises invalid call even for a
// bad name.
Ref<TextStream> FileSystemObject::openTextFile(std::string_view path, int ioMode, bool create) {
  if (ioMode != 1 && ioMode != 2 && ioMode != 8) raise(kErrInvalidCall);
  const fs::path p = resolve(path);
  if (!isFile(p)) {
    // Reading a missing file, or writing to one without `create`, raises file-not-found when its
    // folder exists and path-not-found otherwise.
    if (ioMode == 1 || !create) raise(isFolder(p.parent_path()) ? kErrFileNotFound : kErrPathNotFound);
    // Creation is allowed here, but the folder it would go in must exist.
    if (!isFolder(p.parent_path())) raise(kErrPathNotFound);
  }
  // The cast relies on the check above having limited ioMode to 1, 2 or 8.
  return makeRef<TextStream>(p, static_cast<TextStream::Mode>(ioMode));
}

Ref<TextStream> FileSystemObject::createTextFile(std::string_view path, bool overwrite) {
  const fs::path p = resolve(path);
  // An existing file without `overwrite` is refused before the folder check.
  if (isFile(p) && !overwrite) raise(kErrFileExists);
  if (!isFolder(p.parent_path())) raise(kErrPathNotFound);
  return makeRef<TextStream>(p, TextStream::Mode::Writing);
}

Ref<Object> FileSystemObject::getFile(std::string_view path) {
  const fs::path p = resolve(path);
  // A folder is not a file here, so naming one also gives file-not-found.
  if (!isFile(p)) raise(kErrFileNotFound);
  return makeRef<FileObject>(p);
}

void FileSystemObject::deleteFile(std::string_view path) {
  const fs::path p = resolve(path);
  if (!isFile(p)) raise(kErrFileNotFound);
  std::error_code ec;
  // A false return covers both a failure reported in `ec` and nothing removed, and both raise
  // permission denied.
  if (!fs::remove(p, ec)) raise(kErrPermissionDenied);
}

void FileSystemObject::copyFile(std::string_view source, std::string_view destination, bool overwrite) {
  const fs::path from = resolve(source);
  if (!isFile(from)) raise(kErrFileNotFound);
  fs::path to = resolve(destination);
  // The separator test uses the script's own text. For example, source "a.txt" with destination
  // "out\" makes `to` the path out/a.txt.
  const char last = destination.empty() ? '\0' : destination.back();
  if (last == '\\' || last == '/' || isFolder(to)) to /= from.filename();
  // The existing-file check comes after a folder destination has been extended with the source
  // name.
  if (isFile(to) && !overwrite) raise(kErrFileExists);
  if (!isFolder(to.parent_path())) raise(kErrPathNotFound);
  try {
    // The whole source is read into memory, then written with writeFileAtomic, and a VelError from
    // either step is raised with its own number.
    vel::writeFileAtomic(to, vel::readWholeFile(from));
  } catch (const vel::VelError& e) {
    raise(e.number());
  }
}

// Joins with one '\' unless either side already has a separator. "dir"+"f" gives "dir\f",
// "dir\"+"f" gives "dir\f", and an empty path gives the name unchanged.
std::string FileSystemObject::buildPath(std::string_view path, std::string_view name) {
  std::string out(path);
  const bool endsWithSeparator =
      !out.empty() && (out.back() == '\\' || out.back() == '/' || out.back() == ':');
  const bool startsWithSeparator = !name.empty() && (name.front() == '\\' || name.front() == '/');
  if (!out.empty() && !endsWithSeparator && !startsWithSeparator) out += '\\';
  // When both sides carry a separator, the name's first one is dropped. A ':' counts as a
  // separator here, so "C:"+"\x" gives "C:x".
  if (endsWithSeparator && startsWithSeparator) name.remove_prefix(1);
  return out.append(name);
}

MemberId FileSystemObject::memberId(std::string_view name) const {
  return script::findMember({{"FileExists", kFileExists},
                             {"FolderExists", kFolderExists},
                             {"OpenTextFile", kOpenTextFile},
                             {"CreateTextFile", kCreateTextFile},
                             {"GetFile", kGetFile},
                             {"DeleteFile", kDeleteFile},
                             {"CopyFile", kCopyFile},
                             {"BuildPath", kBuildPath}},
                            name);
}

Value FileSystemObject::invoke(Context&, MemberId id, CallKind kind, Args a) {
  // No member of FileSystemObject can be assigned.
  if (kind == CallKind::Let || kind == CallKind::Set) script::noSuchMember();
  switch (id) {
    case kFileExists:
      script::expectArgs(a, 1, 1);
      return Value::boolean(fileExists(a[0].toString()));
    case kFolderExists:
      script::expectArgs(a, 1, 1);
      return Value::boolean(folderExists(a[0].toString()));
    case kOpenTextFile: {
      script::expectArgs(a, 1, 4);
      // Mode 1 (reading) is used when the argument is absent, Empty or of the Error type.
      const int mode = a.size() > 1 && !a[1].isEmpty() && a[1].type() != VarType::Error ? a[1].toLong() : 1;
      return Value::object(openTextFile(a[0].toString(), mode, optionalBool(a, 2, false)));
    }
    case kCreateTextFile:
      script::expectArgs(a, 1, 3);
      return Value::object(createTextFile(a[0].toString(), optionalBool(a, 1, true)));
    case kGetFile:
      script::expectArgs(a, 1, 1);
      return Value::object(getFile(a[0].toString()));
    case kDeleteFile:
      script::expectArgs(a, 1, 2);
      deleteFile(a[0].toString());
      return Value();
    case kCopyFile:
      script::expectArgs(a, 2, 3);
      // CopyFile overwrites unless told otherwise.
      copyFile(a[0].toString(), a[1].toString(), optionalBool(a, 2, true));
      return Value();
    case kBuildPath:
      script::expectArgs(a, 2, 2);
      return Value::string(buildPath(a[0].toString(), a[1].toString()));
    default:
      script::noSuchMember();
  }
}

FileObject::FileObject(fs::path path) : m_path(std::move(path)) {}

MemberId FileObject::memberId(std::string_view name) const {
  return script::findMember({{"Path", kPath},
                             {"Name", kName},
                             {"Size", kSize},
                             {"DateCreated", kDateCreated},
                             {"DateLastModified", kDateLastModified},
                             {"DateLastAccessed", kDateLastAccessed}},
                            name);
}

// Path and Name come from the stored path without touching the disk. The other members stat the
// file on each call, so a file removed after GetFile raises file-not-found only for them.
Value FileObject::invoke(Context&, MemberId id, CallKind kind, Args a) {
  if (kind == CallKind::Let || kind == CallKind::Set) script::noSuchMember();
  script::expectArgs(a, 0, 0);
  if (id == kPath) return Value::string(m_path.string());
  if (id == kName) return Value::string(m_path.filename().string());
  struct stat st {};
  if (::stat(m_path.c_str(), &st) != 0) raise(kErrFileNotFound);
  switch (id) {
    case kSize:
      // The size is widened to 64 bits before it becomes a script number.
      return Value::number(static_cast<int64_t>(st.st_size));
    case kDateCreated:
      // Each date is the local serial that serialOf builds from the stat time.
      return Value::date(serialOf(st.st_ctim));
    case kDateLastModified:
      return Value::date(serialOf(st.st_mtim));
    case kDateLastAccessed:
      return Value::date(serialOf(st.st_atim));
    default:
      script::noSuchMember();
  }
}

}  // namespace script
