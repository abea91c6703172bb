// TextStream: line reading over a loaded file, buffered writing flushed on Close.
#include "script/builtins/TextStream.h"

#include "base/Files.h"
#include "base/VelError.h"
#include "script/ObjectHelpers.h"
#include "script/ScriptError.h"

namespace script {

namespace {

// Ids that memberId hands out and invoke switches on; they start at 1 and follow the declaration
// order.
enum Member : MemberId {
  kReadLine = 1,
  kReadAll,
  kRead,
  kSkipLine,
  kAtEndOfStream,
  kAtEndOfLine,
  kLine,
  kWrite,
  kWriteLine,
  kWriteBlankLines,
  kClose
};

// Runs a file operation, turning the file helpers' failures into script errors.
template <class F>
void fileStep(F f) {
  // A ScriptError raised inside f passes through unchanged, keeping its number and message; only a
  // vel::VelError is turned into a script error that carries the same number.
  try {
    f();
  } catch (const ScriptError&) {
    throw;
  } catch (const vel::VelError& e) {
    raise(e.number());
  }
}

}  // namespace

TextStream::TextStream(std::filesystem::path path, Mode mode) : m_path(std::move(path)), m_mode(mode) {
  if (mode == Mode::Reading) {
    // Reading loads the whole file into m_data at once; m_pos then walks it, and nothing touches
    // the file again.
    fileStep([&] { m_data = vel::readWholeFile(m_path); });
    return;
  }
  // The error_code overload keeps exists from throwing, so a failed check counts as a missing
  // file.
  std::error_code ec;
  // Appending an empty string creates a missing file without changing an existing one. In Writing
  // mode the file is created now and replaced later by flush.
  if (!std::filesystem::exists(m_path, ec)) fileStep([&] { vel::appendToFile(m_path, ""); });
}

TextStream::~TextStream() {
  try {
    flush();
  } catch (...) {
    // A stream released without Close has no one to report to; Close reports failures.
  }
}

void TextStream::requireReading() const {
  // A closed stream and the wrong mode both raise kErrBadFileMode. For requireWriting, Appending
  // counts as writing.
  if (!m_open || m_mode != Mode::Reading) raise(kErrBadFileMode);
}

void TextStream::requireWriting() const {
  if (!m_open || m_mode == Mode::Reading) raise(kErrBadFileMode);
}

bool TextStream::atEndOfStream() const {
  requireReading();
  return m_pos >= m_data.size();
}

bool TextStream::atEndOfLine() const {
  requireReading();
  return m_pos >= m_data.size() || m_data[m_pos] == '\r' || m_data[m_pos] == '\n';
}

std::string TextStream::readLine() {
  requireReading();
  // The end check comes before the search, so the last line is still returned even when it has no
  // line end.
  if (m_pos >= m_data.size()) raise(kErrInputPastEnd);
  size_t end = m_data.find_first_of("\r\n", m_pos);
  if (end == std::string::npos) end = m_data.size();
  std::string text = m_data.substr(m_pos, end - m_pos);
  m_pos = end;
  // CR LF, a lone CR or a lone LF each end one line. For "a\r\nb\nc", the calls return "a" with
  // m_pos at 3, then "b" at 5, then "c" at 6 (the end). Because CR is tested first, "\n\r" counts
  // as two line ends.
  if (m_pos < m_data.size() && m_data[m_pos] == '\r') ++m_pos;
  if (m_pos < m_data.size() && m_data[m_pos] == '\n') ++m_pos;
  // m_line counts the lines readLine has consumed, starting at 1. readAll and read leave it
  // unchanged even when they pass line ends.
  ++m_line;
  return text;
}

void TextStream::skipLine() {
  readLine();
}

std::string TextStream::readAll() {
  requireReading();
  if (m_pos >= m_data.size()) raise(kErrInputPastEnd);
  std::string text = m_data.substr(m_pos);
  m_pos = m_data.size();
  return text;
}

std::string TextStream::read(size_t count) {
  requireReading();
  if (m_pos >= m_data.size()) raise(kErrInputPastEnd);
  // substr clamps count to the bytes that remain, and m_pos moves by the length actually taken.
  // Read(0) before the end returns "".
  std::string text = m_data.substr(m_pos, count);
  m_pos += text.size();
  return text;
}

void TextStream::write(std::string_view text) {
  requireWriting();
  m_data.append(text);
}

void TextStream::writeLine(std::string_view text) {
  requireWriting();
  // CR LF is the same line end that readLine accepts.
  m_data.append(text).append("\r\n");
}

void TextStream::flush() {
  // A reading stream, or one already flushed, does nothing here, so close and the destructor
  // together write at most once.
  if (!m_open || m_mode == Mode::Reading) return;
  // m_open is cleared before the write, so a write that raises is not tried again by the
  // destructor, and the stream stays closed.
  m_open = false;
  // Writing replaces the file with the whole buffer, even when it is empty. Appending writes only
  // when something is pending.
  if (m_mode == Mode::Writing)
    fileStep([&] { vel::writeFileAtomic(m_path, m_data); });
  else if (!m_data.empty())
    fileStep([&] { vel::appendToFile(m_path, m_data); });
  m_data.clear();
}

void TextStream::close() {
  // Closing a reading stream drops the loaded bytes. Later reads raise kErrBadFileMode, and a
  // second Close does nothing.
  if (m_mode == Mode::Reading) {
    m_open = false;
    m_data.clear();
    return;
  }
  flush();
}

MemberId TextStream::memberId(std::string_view name) const {
  return script::findMember({{"ReadLine", kReadLine},
                             {"ReadAll", kReadAll},
                             {"Read", kRead},
                             {"SkipLine", kSkipLine},
                             {"AtEndOfStream", kAtEndOfStream},
                             {"AtEndOfLine", kAtEndOfLine},
                             {"Line", kLine},
                             {"Write", kWrite},
                             {"WriteLine", kWriteLine},
                             {"WriteBlankLines", kWriteBlankLines},
                             {"Close", kClose}},
                            name);
}

Value TextStream::invoke(Context&, MemberId id, CallKind kind, Args a) {
  // No member can be assigned to.
  if (kind == CallKind::Let || kind == CallKind::Set) script::noSuchMember();
  switch (id) {
    case kReadLine:
      script::expectArgs(a, 0, 0);
      return Value::string(readLine());
    case kReadAll:
      script::expectArgs(a, 0, 0);
      return Value::string(readAll());
    case kRead: {
      script::expectArgs(a, 1, 1);
      const int32_t n = a[0].toLong();
      // toLong yields an int32_t; a negative count is refused before the cast to size_t.
      if (n < 0) raise(kErrInvalidCall);
      return Value::string(read(static_cast<size_t>(n)));
    }
    case kSkipLine:
      script::expectArgs(a, 0, 0);
      skipLine();
      return Value();
    case kAtEndOfStream:
      script::expectArgs(a, 0, 0);
      return Value::boolean(atEndOfStream());
    case kAtEndOfLine:
      script::expectArgs(a, 0, 0);
      return Value::boolean(atEndOfLine());
    case kLine:
      script::expectArgs(a, 0, 0);
      // Line has no mode check: it answers on a closed or writing stream too, and gives 1 on a
      // writing stream.
      return Value::longValue(m_line);
    case kWrite:
      script::expectArgs(a, 1, 1);
      write(a[0].toString());
      return Value();
    case kWriteLine:
      script::expectArgs(a, 0, 1);
      // WriteLine with no argument writes only CR LF.
      writeLine(a.empty() ? std::string() : a[0].toString());
      return Value();
    case kWriteBlankLines: {
      script::expectArgs(a, 1, 1);
      const int32_t n = a[0].toLong();
      if (n < 0) raise(kErrInvalidCall);
      // Each blank line is a CR LF, so n = 3 appends 6 bytes.
      for (int32_t i = 0; i < n; ++i) writeLine("");
      return Value();
    }
    case kClose:
      script::expectArgs(a, 0, 0);
      close();
      return Value();
    default:
      script::noSuchMember();
  }
}

}  // namespace script
