// Question-and-answer data files in text form: records of an "@" answer line and a keyword line,
// read, checked and written; the limits every reader of either form keeps to; telling the two forms
// apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/VelError.h"

namespace brain {

// Line and size limits every reader of these files keeps to: an answer line ("@" and the answer)
// fits a reader's 4096-character buffer, a keyword line (a blank and the keywords) its
// 1024-character one with a blank added.
inline constexpr std::size_t kQaAnswerLineLimit = 4095;
inline constexpr std::size_t kQaKeywordLineLimit = 1022;
inline constexpr std::uint64_t kQaFileLimit = std::uint64_t{512} << 20;
// The record count field of a keyword is a 16-bit number holding the count plus one.
inline constexpr std::size_t kQaRecordsPerKeyword = 32766;
// The run time's "Invalid file format".
inline constexpr int kErrQaFileFormat = 321;

// A file that cannot be read as a question-and-answer file; the message names the file, and the
// line when there is one.
class QaFileError : public vel::VelError {
 public:
  explicit QaFileError(const std::string& message) : vel::VelError(kErrQaFileFormat, message) {}
};

// One record of the text form: the answer (after "@") and the keyword list (after the blank).
struct QaRecord {
  std::string answer;
  std::string keywords;
  bool operator==(const QaRecord&) const = default;
};

// The records of a text form. Each record is two lines; the answer is its first line without the
// first character, the keywords its second line, both trimmed of blanks. CR LF, LF and a lone CR
// end lines. Throws QaFileError naming `fileName` and the line for a line over its limit, a last
// record without its keyword line, or a text over the size limit. An empty text has no records.
std::vector<QaRecord> readQaText(std::string_view text, std::string_view fileName);
// How much of a text reads as whole records, by the check the compiler makes before it compiles:
// every record an answer line beginning with "@" within its limit, then a keyword line within its
// limit. `wholeRecords` records of `wholeBytes` bytes (their line ends included) come before the
// first that fails; `problem` names `fileName` and that record's damaged line, and stays empty when
// the whole text is records. An empty text is no damage.
struct QaTextCheck {
  std::size_t wholeRecords = 0;
  std::size_t wholeBytes = 0;
  std::string problem;
};
QaTextCheck checkQaText(std::string_view text, std::string_view fileName);
// The text form of the records: "@" and the answer, a blank and the keywords, each line ended by
// CR LF. Throws QaFileError for a text holding a line break or a line over its limit.
std::string writeQaText(const std::vector<QaRecord>& records);

enum class QaForm { Text, Compiled };

// The form a file's bytes show. A file shorter than 10 bytes is text. A file whose first four
// bytes name an index length inside the file, at which an "@" stands, is compiled, and so is any
// file of 10 bytes or more that does not begin with "@" and is no plain text (a byte below the
// blank other than tab, CR or LF among its first four). Everything else is text.
// `head` is the file's first four bytes, `atLength` the byte at the offset they name when that
// lies inside the file (0 otherwise).
QaForm qaFormOf(std::string_view head, std::uint64_t size, char atLength);
QaForm qaFormOf(std::string_view bytes);

}  // namespace brain
