// The fields of comma-separated record files (keyword records, pair and topic-focus files): the
// reader that takes them one after another, and the quoted text field as written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Reads the fields of a record text one after another. Fields are counted, not lines: a quoted
// text runs to the next double quote, an unquoted field to the next comma or line end; blanks
// around fields are passed over.
class RecordFieldReader {
 public:
  explicit RecordFieldReader(std::string_view text) : m_text(text) {}

  // Passes over blanks and line ends; true when a record follows.
  bool atRecord();
  // Where reading stands (0-based).
  std::size_t position() const { return m_pos; }
  // The line (from 1) that holds the byte at `pos`; CR LF, LF and a lone CR end a line.
  int lineAt(std::size_t pos) const;
  // Goes on at the line after the one holding `from`: the record that began there is given up.
  void resumeAfterLine(std::size_t from);
  // The next field's text. Throws vel::VelError 62 when the text has ended.
  std::string next();
  // Whether every field since the last call took its text whole: no text between a closing quote
  // and the delimiter was passed over, and no quoted text ran over a line end (as an unclosed
  // quote does, into the next line). Fields are read the same either way; this only tells.
  bool tookWhole();

 private:
  void skipBlanks();
  std::string quoted();
  std::string unquoted();
  void endField();

  std::string_view m_text;
  std::size_t m_pos = 0;
  bool m_endedByDelimiter = false;  // a comma ended the last field, so one more (maybe empty) follows
  bool m_lost = false;              // a field since the last tookWhole() was not taken whole
};

// A text field as written: in double quotes, a double quote inside written as two apostrophes and
// a line end as a blank, so that the field always reads back as one.
std::string quotedField(std::string_view text);

}  // namespace core
