// Scripting.FileSystemObject, the subset scripts use for their data files: existence checks,
// text streams, file facts, delete, copy and BuildPath. Paths may use '\' and any letter case;
// relative paths start from the current folder.
#pragma once

#include <filesystem>
#include <string>

#include "script/Object.h"
#include "script/builtins/TextStream.h"

namespace script {

class FileSystemObject : public Object {
 public:
  // The file-system path a script's path names (case-blind, '\' as separator, the script's
  // Windows-1252 text as the UTF-8 name on disk).
  static std::filesystem::path resolve(std::string_view scriptPath);

  bool fileExists(std::string_view path) const;
  bool folderExists(std::string_view path) const;
  // iomode 1 reading, 2 writing, 8 appending; `create` makes a missing file (writing and
  // appending), else error 53. Error 5 for another mode.
  Ref<TextStream> openTextFile(std::string_view path, int ioMode, bool create);
  // Error 58 when the file exists and `overwrite` is false.
  Ref<TextStream> createTextFile(std::string_view path, bool overwrite);
  // Error 53 when the file does not exist.
  Ref<Object> getFile(std::string_view path);
  void deleteFile(std::string_view path);
  // A destination ending in '\' or naming a folder receives the file under its own name.
  void copyFile(std::string_view source, std::string_view destination, bool overwrite);
  static std::string buildPath(std::string_view path, std::string_view name);

  std::string typeName() const override { return "FileSystemObject"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;
};

// The File object of GetFile: Name, Path, Size and the three dates.
class FileObject : public Object {
 public:
  explicit FileObject(std::filesystem::path path);

  std::string typeName() const override { return "File"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

 private:
  std::filesystem::path m_path;
};

}  // namespace script
