// Reading and writing the fields of comma-separated record files.
#include "core/RecordFields.h"

#include "base/Text.h"
#include "base/VelError.h"

namespace core {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
  return c == '\r' || c == '\n';
}

[[noreturn]] void pastEnd() {
  throw vel::VelError(vel::kErrInputPastEnd, "Input past end of file");
}

}  // namespace

bool RecordFieldReader::atRecord() {
  while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos]))) ++m_pos;
  return m_pos < m_text.size();
}

int RecordFieldReader::lineAt(std::size_t pos) const {
  int line = 1;
  for (std::size_t i = 0; i < pos && i < m_text.size(); ++i) {
    if (m_text[i] == '\n' || (m_text[i] == '\r' && (i + 1 >= m_text.size() || m_text[i + 1] != '\n'))) ++line;
  }
  return line;
}

void RecordFieldReader::resumeAfterLine(std::size_t from) {
  std::size_t end = from;
  while (end < m_text.size() && !isLineEnd(m_text[end])) ++end;
  m_pos = end;
  // Clearing the flag keeps a comma on the abandoned line from producing an extra empty field at
  // the end of the text.
  m_endedByDelimiter = false;
}

std::string RecordFieldReader::next() {
  skipBlanks();
  if (m_pos >= m_text.size()) {
    // A text that ends just after a comma gives one last empty field; for example, "a," reads "a",
    // then "", and the next call throws.
    if (m_endedByDelimiter) {
      m_endedByDelimiter = false;
      return {};
    }
    pastEnd();
  }
  std::string field = m_text[m_pos] == '"' ? quoted() : unquoted();
  endField();
  return field;
}

bool RecordFieldReader::tookWhole() {
  const bool whole = !m_lost;
  m_lost = false;
  return whole;
}

void RecordFieldReader::skipBlanks() {
  while (m_pos < m_text.size() && isBlank(m_text[m_pos])) ++m_pos;
}

std::string RecordFieldReader::quoted() {
  // The closing quote may lie on a later line, and no quote inside a field can be escaped.
  std::size_t close = m_text.find('"', m_pos + 1);
  if (close == std::string_view::npos) pastEnd();
  std::string field(m_text.substr(m_pos + 1, close - m_pos - 1));
  if (field.find_first_of("\r\n") != std::string::npos) m_lost = true;
  m_pos = close + 1;
  return field;
}

std::string RecordFieldReader::unquoted() {
  std::size_t end = m_pos;
  while (end < m_text.size() && m_text[end] != ',' && !isLineEnd(m_text[end])) ++end;
  // The delimiter is left in place for endField to consume.
  std::string field = vel::trim(m_text.substr(m_pos, end - m_pos));
  m_pos = end;
  return field;
}

// Passes over whatever stands before the delimiter, then the comma or line end itself.
void RecordFieldReader::endField() {
  while (m_pos < m_text.size() && m_text[m_pos] != ',' && !isLineEnd(m_text[m_pos])) {
    // For example, in `"ab"cd,` the field reads "ab", and the skipped "cd" marks it as not taken
    // whole.
    if (!isBlank(m_text[m_pos])) m_lost = true;
    ++m_pos;
  }
  m_endedByDelimiter = false;
  if (m_pos >= m_text.size()) return;
  if (m_text[m_pos] == ',') {
    // The flag makes next() return one empty field if the text ends right after this comma.
    m_endedByDelimiter = true;
  } else if (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') {
    // CR LF is taken as one line end; a lone CR or LF is passed by the single step below.
    ++m_pos;
  }
  ++m_pos;
}

std::string quotedField(std::string_view text) {
  // No quote is left inside the field to close it early; for example, say "hi" becomes "say
  // ''hi''".
  std::string safe = vel::replaceAll(text, "\"", "''");
  for (char& c : safe) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return "\"" + safe + "\"";
}

}  // namespace core
