// The TextStream of the file-system object: a text file read or written line by line. Files
// are Windows-1252 bytes with CR LF line ends; what is written reaches the disk on Close (or
// when the stream is released), replacing the file in one step or appending in one write.
#pragma once

#include <filesystem>
#include <string>

#include "script/Object.h"

namespace script {

class TextStream : public Object {
 public:
  enum class Mode { Reading = 1, Writing = 2, Appending = 8 };
  // Opens `path`: reading loads the file (error 53 when missing); writing and appending start
  // with nothing to write and create a missing file at once.
  TextStream(std::filesystem::path path, Mode mode);
  ~TextStream() override;

  // Reading; error 54 on a stream opened for writing, 62 past the end.
  std::string readLine();
  std::string readAll();
  std::string read(size_t count);
  void skipLine();
  bool atEndOfStream() const;
  bool atEndOfLine() const;
  int line() const { return m_line; }
  // Writing; error 54 on a stream opened for reading.
  void write(std::string_view text);
  void writeLine(std::string_view text);
  // Writes what is pending; further use is error 54 (the stream is closed).
  void close();

  std::string typeName() const override { return "TextStream"; }
  MemberId memberId(std::string_view name) const override;
  Value invoke(Context& ctx, MemberId id, CallKind kind, Args args) override;

 private:
  void requireReading() const;
  void requireWriting() const;
  void flush();

  std::filesystem::path m_path;
  Mode m_mode;
  bool m_open = true;
  std::string m_data;  // the file's bytes (reading) or the bytes to write
  size_t m_pos = 0;
  int m_line = 1;
};

}  // namespace script
